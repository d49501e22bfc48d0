#pragma once
// Element distance and direction-angle dimensions (commands 5 and 6): the length of a line, arc or
// circle, or the direction angle of a line, written as a bare text along it; two clicks or one
// pick make the dimension at once. The text can be turned by half a turn ("反転配置").

#include "VDimCmd.h"

#include <memory>

class VShape;

class VCadOpsMeasElm : public VDimCmd {
public:
    VCadOpsMeasElm(VDocMgr* manager, UINT cmdId);
    ~VCadOpsMeasElm() override;

    int m_CmdId;
    int m_IsTurn180 = 0;

    // The measured line or arc in paper coordinates.
    const VShape* GetMeasured() const { return m_ElmBuff.get(); }

protected:
    CString GetRequest() override;
    int RunDialog(int autoPos) override;
    void OnLButtonDown(const VPt& paper, const VPt& user) override;
    void ComputeText() override;
    std::vector<VPt> GetPreviewPoints() override;
    std::unique_ptr<VCParts> Build(const std::vector<VPt>& pts, bool paperOnly) override;
    UINT GetItem1Id() override { return VDIM_ID_TURN180; }
    CString GetItem1Title() override;
    bool RunOwn(UINT id) override;

private:
    // The nearest measurable element: into m_ElmBuff, with its value in current user units.
    int Search(const VPt& paper, double* value);
    void CommitElement();

    std::unique_ptr<VShape> m_ElmBuff;
};
