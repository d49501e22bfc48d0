#pragma once
// Placing raster image files: the file is read into a new image record, its size, rotation and
// display set in the parameter dialog, its outline follows the cursor and a click places it as one
// undo job. Without a file from the caller the next file is asked for after each placement.

#include "ImgPrmDlg.h"
#include "VImgCmd.h"

#include <memory>

class VCImage;

constexpr UINT VADDIMAGE_ID_READ = 3;
constexpr UINT VADDIMAGE_ID_PARAM = 4;

class VCadOpsAddImage1 : public VImgCmd {
public:
    VCadOpsAddImage1(VDocMgr* manager, const CString* path);
    ~VCadOpsAddImage1() override;

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    VCImage* GetPending() const { return m_pending.get(); }
    VImgPrmBlock& GetBlock() { return m_block; }

private:
    // The outline with its first corner at the paper point.
    std::unique_ptr<VShape> Outline(const VPt& at) const;
    void ReadNext();
    void Place(const VPt& paper);

    CString m_path;
    bool m_hasPath = false;
    std::unique_ptr<VCImage> m_pending;
    VPt m_rubber{-1000000.0, 0.0};
    DWORD m_idx2 = 0;
    VImgPrmBlock m_block;
};
