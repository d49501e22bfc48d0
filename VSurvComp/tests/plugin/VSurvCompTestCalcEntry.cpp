// The test plug-in on the calculation frame: the panel with its one grid of points, and the
// command table. A new or reopened command also leaves in the manager's message text what it was
// given, so that the tests see the operation arrive.

#include "CmdCalcBaseList.h"
#include "VCmdCalcCmd.h"
#include "VDocMgr.h"
#include "VMessageBox.h"
#include "VSurvCompTestCalc.h"

#include <cstdlib>
#include <memory>

namespace {

class VSurvCompTestCalcDlg;

// The points: 点名, X座標, Y座標 typed; 累加距離 computed.
class VSurvCompTestCalcList : public CmdCalcBaseList {
public:
    VSurvCompTestCalcList(VSurvCompTestCalcDlg* dlg, QWidget* parent);
    int GetItemDrawMode(int, int column) override { return column > 0 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override
    {
        return CmdCalcBaseList::GetItemEditMode(row, column) && column >= 1 && column <= 3 ? 1 : 0;
    }
    void GetItemText(int row, int column, CString& text) override;
    int SetItemText(int row, int column, const CString& text) override;
    void ChgItemFocus(int row, int column) override;
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }

private:
    VSurvCompTestCalcDlg* m_pDlg;
    VSurvCompTestCalc& Elm() const;
    void Changed();
};

const VDlgItem kItems[] = {
    {VCMDCALC_BTN_OK, VDlgKind::Button, 7, 3, 38, 22, "確定", VDS_TABSTOP},
    {VCMDCALC_BTN_CANCEL, VDlgKind::Button, 46, 3, 38, 22, "取消", VDS_TABSTOP},
    {VCMDCALC_BTN_CALC, VDlgKind::Button, 85, 3, 38, 22, "計算", VDS_TABSTOP},
    {VCMDCALC_BTN_CSV, VDlgKind::Button, 124, 3, 38, 22, "CSV", VDS_TABSTOP},
    {VCMDCALC_BTN_HTML, VDlgKind::Button, 163, 3, 38, 22, "HTML", VDS_TABSTOP},
    {VCMDCALC_BTN_PRINT, VDlgKind::Button, 202, 3, 38, 22, "印刷", VDS_TABSTOP},
    {VCMDCALC_ID_NAME, VDlgKind::Edit, 7, 27, 173, 12, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_AUTOHSCROLL},
    {3000, VDlgKind::Custom, 7, 42, 266, 290, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(280, 345, nullptr, "MS UI Gothic", 10, 0, kItems);

class VSurvCompTestCalcDlg : public VCmdCalcPanelDlg {
public:
    VSurvCompTestCalcDlg() : VCmdCalcPanelDlg(kTemplate, std::make_unique<VSurvCompTestCalc>()) {}
    VSurvCompTestCalc& Elm() const { return static_cast<VSurvCompTestCalc&>(CalcElm()); }

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
    {
        return item.id == 3000 ? AddGrid(new VSurvCompTestCalcList(this, parent)) : nullptr;
    }
    void InitGrids() override
    {
        CmdCalcBaseList* grid = GetGrid(0);
        auto* cols = new CCBaseListColPrm[5];
        const char* const titles[] = {"", "点名", "X座標", "Y座標", "累加距離"};
        for (int c = 0; c < 5; ++c) cols[c].title = titles[c];
        grid->Init(GetDocMgr(), Elm().GetZahyo(), "試験計算", 5, cols);
        grid->SetMaxCnt(static_cast<int>(Elm().pts.size()), 10000);
    }
    int OnCompute() override
    {
        // A point named NG stands for input that no computation takes.
        for (const VSurvCompTestCalc::Pt& p : Elm().pts)
            if (p.name == "NG") {
                Elm().along.clear();
                GetGrid(0)->viewport()->update();
                Elm().CalcMessageBox("NGの点は計算できません。", MB_OK | MB_ICONWARNING);
                return 0;
            }
        Elm().along = VSurvCompTestCalc::Along(Elm().pts);
        GetGrid(0)->viewport()->update();
        UpdateCalcFigure(-1);
        return 1;
    }
    void CommitPoints() override
    {
        for (VSurvCompTestCalc::Pt& p : Elm().pts) {
            std::int32_t no = 0;
            PutPoint(&no, p.name, p.x, p.y);
        }
    }
    void FillPickedRow(const VCmdCalcPick& pick) override
    {
        CmdCalcBaseList* grid = GetGrid(0);
        const int row = std::max(grid->GetCurRec(), 0);
        if (row >= static_cast<int>(Elm().pts.size())) grid->AddRec(row + 1 - static_cast<int>(Elm().pts.size()));
        Elm().pts[static_cast<size_t>(row)] = {pick.name, pick.pos.x, pick.pos.y};
        Elm().along.clear();
        grid->SetCurPos(row + 1, 1);
        UpdateCalcFigure(-1);
    }
    int NearestRow(const VPt& user, CmdCalcBaseList**) override
    {
        int best = -1;
        double bestDist = 0.0;
        for (size_t i = 0; i < Elm().pts.size(); ++i) {
            const double d = std::hypot(Elm().pts[i].x - user.x, Elm().pts[i].y - user.y);
            if (best < 0 || d < bestDist) {
                best = static_cast<int>(i);
                bestDist = d;
            }
        }
        return best;
    }
};

VSurvCompTestCalcList::VSurvCompTestCalcList(VSurvCompTestCalcDlg* dlg, QWidget* parent)
    : CmdCalcBaseList(parent), m_pDlg(dlg)
{
}

VSurvCompTestCalc& VSurvCompTestCalcList::Elm() const { return m_pDlg->Elm(); }

void VSurvCompTestCalcList::GetItemText(int row, int column, CString& text)
{
    text.Empty();
    if (row < 0 || row >= static_cast<int>(Elm().pts.size())) return;
    const VSurvCompTestCalc::Pt& p = Elm().pts[static_cast<size_t>(row)];
    switch (column) {
    case 0: text.Format("%d", row + 1); break;
    case 1: text = p.name; break;
    case 2: text.Format("%.3f", p.x); break;
    case 3: text.Format("%.3f", p.y); break;
    case 4:
        if (row < static_cast<int>(Elm().along.size())) text.Format("%.3f", Elm().along[static_cast<size_t>(row)]);
        break;
    default: break;
    }
}

int VSurvCompTestCalcList::SetItemText(int row, int column, const CString& text)
{
    CmdCalcBaseList::SetItemText(row, column, text);
    if (row >= static_cast<int>(Elm().pts.size())) Elm().pts.resize(static_cast<size_t>(row) + 1);
    VSurvCompTestCalc::Pt& p = Elm().pts[static_cast<size_t>(row)];
    if (column == 1) p.name = text;
    if (column == 2) p.x = std::atof(text.GetString());
    if (column == 3) p.y = std::atof(text.GetString());
    Changed();
    return 1;
}

void VSurvCompTestCalcList::ChgItemFocus(int row, int)
{
    m_pDlg->SetActiveGrid(this);
    m_pDlg->UpdateCalcFigure(row);
}

int VSurvCompTestCalcList::AddRec(int count)
{
    Elm().pts.resize(Elm().pts.size() + static_cast<size_t>(std::max(count, 0)));
    Changed();
    return VEditList::AddRec(count);
}

int VSurvCompTestCalcList::InsRec(int row, int count)
{
    const size_t at = static_cast<size_t>(std::clamp(row, 0, static_cast<int>(Elm().pts.size())));
    Elm().pts.insert(Elm().pts.begin() + static_cast<std::ptrdiff_t>(at), static_cast<size_t>(std::max(count, 0)),
                     VSurvCompTestCalc::Pt());
    Changed();
    return VEditList::InsRec(row, count);
}

int VSurvCompTestCalcList::DelRec(int row, int count)
{
    for (int i = 0; i < count && row >= 0 && row < static_cast<int>(Elm().pts.size()); ++i)
        Elm().pts.erase(Elm().pts.begin() + row);
    Changed();
    return VEditList::DelRec(row, count);
}

// Any change of the points leaves the computed lengths behind.
void VSurvCompTestCalcList::Changed()
{
    Elm().along.clear();
    m_pDlg->UpdateCalcFigure(-1);
}

class VSurvCompTestCalcCmd : public VCmdCalcCmd {
public:
    VSurvCompTestCalcCmd(VDocMgr* manager, VGdbRec* stored)
        : VCmdCalcCmd(manager, std::make_unique<VSurvCompTestCalcDlg>(), stored, "CmdTestCalc1")
    {
        CString text = "new";
        if (stored) {
            VSurvCompTestCalc probe;
            const int loaded = probe.Init(manager, nullptr) && probe.GetVGdbRecCalcData(stored);
            text.Format("edit %d", loaded ? static_cast<int>(probe.pts.size()) : -1);
        }
        manager->SetMessageText(text);
    }
};

const VCmdCalcEntryDef kCommands[] = {
    {1, VCmdCalcMakeCmd<VSurvCompTestCalcCmd>, VCmdCalcMakeElm<VSurvCompTestCalc>},
};

} // namespace

extern "C" __attribute__((visibility("default"))) VCadOpsEvent* VCadExtCmdEntry(VDocMgr* manager, UINT subId,
                                                                                 WPARAM op, LPARAM l)
{
    return VCmdCalcEntry(kCommands, manager, subId, op, l);
}
