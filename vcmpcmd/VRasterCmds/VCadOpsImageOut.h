#pragma once
// Writing a raster image file: the whole paper, a rectangle given by two clicks, or the bitmap of
// a picked image record, as BMP, TIFF, JPEG, GIF or PNG by the file's extension, or as a
// georeferenced TIFF with one or four tie points in the document's coordinate system. The
// command writes one file and ends.

#include "CSize.h"
#include "VImgCmd.h"
#include "VImgGeoTiffWrite.h"
#include "VRect.h"

class VCImage;

constexpr UINT VIMAGEOUT_ID_MODE = 3;
constexpr UINT VIMAGEOUT_ID_MODE_CHANGE = 4;
constexpr UINT VIMAGEOUT_ID_AREA = VIMGCMD_ID_PICKED;
constexpr UINT VIMAGEOUT_ID_IMAGE = VIMGCMD_ID_SELECTED;

constexpr int VIMAGEOUT_MODE_PAPER = 0;
constexpr int VIMAGEOUT_MODE_RECT = 1;
constexpr int VIMAGEOUT_MODE_IMAGE = 2;

// File types by the save dialog's filter, counting from 1; 0 is a plain image by its extension.
constexpr int VIMAGEOUT_TYPE_GEOTIFF4 = 6;
constexpr int VIMAGEOUT_TYPE_GEOTIFF1 = 7;

// The resolutions a paper area is tried at, best first.
constexpr int kVImageOutDpi[] = {400, 300, 200, 150, 72, 32, 16};

class VCadOpsImageOut : public VImgCmd {
public:
    VCadOpsImageOut(VDocMgr* manager, const CString* path);
    ~VCadOpsImageOut() override;

    void Begin() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    int GetMode() const { return static_cast<int>(m_mode); }
    const VRect& GetArea() const { return m_area; }
    // The corners of the last file written (pixels and drawing coordinates).
    const VImgCorners& GetCorners() const { return m_corners; }

private:
    void ChooseMode(int change);
    void ShowModePrompt();
    void Write(int image);
    // The target path and the type; 0 when the user gave none.
    int AskTarget(CString* path, int* type);

    CString m_path;
    bool m_hasPath = false;
    DWORD m_mode = VIMAGEOUT_MODE_PAPER;
    VRect m_area;
    VCImage* m_picked = nullptr;
    VImgCorners m_corners;
};

// The paper area drawn into a file at the first resolution of the list that works; the pixel size
// in *size. 0 when none does.
int VImageOutDrawArea(VDocMgr* manager, const VRect& area, const CString& path, CSize* size);
