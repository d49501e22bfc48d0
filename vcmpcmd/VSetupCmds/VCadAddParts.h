#pragma once
// Parts placement: a parts file put into the drawing again and again, by one point with a scale and
// a rotation, or by two points that give its place and direction (and, automatically, its size).
// The last file and the layer switch are kept per user.

#include "AddPartsDlg.h"
#include "VCadParts.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VSetupCmd.h"

#include <memory>

class VGdbRec;
class VGdbTbl;

class VCadAddPartsBase : public VSetupCmd {
public:
    ~VCadAddPartsBase() override;

    void Begin() override;
    void End() override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    void ButtonMouseMoveRun(UINT id) override;

    // The placed record: the parts moved by place (none: at the origin), taken to user coordinates
    // by pu (none: stays on the paper) with matrix number matNo.
    virtual std::unique_ptr<VGdbTbl> CreatePartsRec(const VMatrix* place, const VGMatrix* pu, int matNo) = 0;

    AddPartsDlgPrm& Prm() { return m_prm; }
    const CString& GetPartsPath() const { return m_PartsPath; }
    const VGdbRec* GetPreview() const { return m_preview.get(); }
    int IsReady() const { return m_ready; }

protected:
    VCadAddPartsBase(VDocMgr* manager, const CString& title, const char* section, const CString* handed,
                     AddPartsDlgKind kind);

    // code 4 ("パーツ選択"), 90 (a fresh choice) or 0 (Begin).
    void LoadParts(UINT code);
    // One copy placed by place on the paper as one undo job with the command's title.
    void Place(const VMatrix& place);
    virtual void UpdatePreviewMatrix(const VPt& cursor) = 0;
    virtual CString PlacePrompt() = 0;
    void RebuildPreview();
    // The parts' reference point i on the paper of its base user matrix.
    VPt RefPt(int i) const;
    void FinishRec(VGdbTbl* rec, int matNo);

    const CString* m_handed;
    AddPartsDlgPrm m_prm;
    CString m_PartsPath;
    std::unique_ptr<VCadParts> m_parts = std::make_unique<VCadParts>();
    VMatrix m_previewMat;
    std::unique_ptr<VGdbTbl> m_preview;

private:
    void RunPrmDlg();

    const char* m_section;
    AddPartsDlgKind m_kind;
};

class VCadAddPartsPt1 : public VCadAddPartsBase {
public:
    VCadAddPartsPt1(VDocMgr* manager, const CString* handed);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    std::unique_ptr<VGdbTbl> CreatePartsRec(const VMatrix* place, const VGMatrix* pu, int matNo) override;

protected:
    void UpdatePreviewMatrix(const VPt& cursor) override;
    CString PlacePrompt() override { return "[パーツ１点配置] 配置位置を入力してください。"; }
};

class VCadAddPartsPt2 : public VCadAddPartsBase {
public:
    VCadAddPartsPt2(VDocMgr* manager, const CString* handed);

    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    std::unique_ptr<VGdbTbl> CreatePartsRec(const VMatrix* place, const VGMatrix* pu, int matNo) override;
    VMatrix GetPlaceMatrix(const VPt& a, const VPt* b) const;

protected:
    void UpdatePreviewMatrix(const VPt& cursor) override;
    CString PlacePrompt() override;
};
