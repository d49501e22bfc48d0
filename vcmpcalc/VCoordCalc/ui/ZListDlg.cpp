/*
 * Runs the coordinate list panel, whose rows live in the element and are exchanged with the point
 * table, a total station, a SIMA file and picks in the drawing. Button commands arrive in one
 * switch, and what it does not know goes to the base panel. Checking compares the rows with the
 * point table, taking copies stored points into the rows, and registering writes rows to the
 * table, reloads it and checks again. Operations that move points also refresh the figure, since
 * its marks follow the rows.
 */
#include "ZListDlg.h"

#include "VCCdb.h"
#include "VCadCalcGrp.h"
#include "VCadRnd.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VCanvas.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcNearestRow.h"
#include "VCmdCalcPickRow.h"
#include "VCmdCalcPopupMenu.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VSurvCompFile.h"
#include "VUndoJob.h"
#include "ZRS232C.h"

#include <QAbstractButton>

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Two buttons share the caption 座標 and differ only by id: one marks differences from the point
// table, the other overwrites the rows from it.
const VCmdCalcButton kButtons[] = {
    {VCMDCALC_BTN_OK, "確定"},   {VCMDCALC_BTN_CANCEL, "取消"}, {VCMDCALC_BTN_CSV, "CSV"},
    {VCMDCALC_BTN_HTML, "HTML"}, {ZLISTDLG_BTN_REGIST, "登録"}, {ZLISTDLG_BTN_CHECK, "座標"},
    {ZLISTDLG_BTN_TAKE, "座標"}, {ZLISTDLG_BTN_TS, "光波"},     {VCMDCALC_BTN_PRINT, "印刷"},
};
constexpr DWORD kCheck = VDS_TABSTOP;
const std::array<VDlgItem, 7> kOwn = {{
    {ZLISTDLG_ID_NOSAME, VDlgKind::CheckBox, 189, 28, 142, 10, "座標管理登録時、同一点名は登録しない", kCheck},
    {VDLG_NOID, VDlgKind::Static, 11, 42, 63, 8, "図化作成時の設定：", 0},
    {ZLISTDLG_ID_XY, VDlgKind::CheckBox, 80, 41, 49, 10, "座標値(XY)", kCheck},
    {ZLISTDLG_ID_Z, VDlgKind::CheckBox, 131, 41, 47, 10, "標高値(Z)", kCheck},
    {VDLG_NOID, VDlgKind::Static, 177, 42, 63, 8, "帳票作成時の設定：", 0},
    {ZLISTDLG_ID_REMARK, VDlgKind::CheckBox, 247, 41, 79, 10, "帳票に備考欄を追加", kCheck},
    {ZLISTDLG_ID_GRID, VDlgKind::Custom, 7, 53, 216, 276, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
}};
const auto kItems = VCmdCalcPanelItems(kButtons, kOwn);
const VDlgTemplate kTemplate = VCmdCalcPanelTemplate(377, 345, kItems);

struct FlagBox {
    int id;
    BYTE bit;
};
// Each check box stands for one bit of the element's flag byte; the constructor binds them, so a
// new option needs a control, a bit and a row here.
const FlagBox kFlagBoxes[] = {
    {ZLISTDLG_ID_XY, VCZWORK_FLAG_XY},
    {ZLISTDLG_ID_Z, VCZWORK_FLAG_Z},
    {ZLISTDLG_ID_REMARK, VCZWORK_FLAG_REMARK},
    {ZLISTDLG_ID_NOSAME, VCZWORK_FLAG_NOSAME},
};

constexpr const char* kListCaption = "座標ﾘｽﾄ";
// The marks left by a comparison with the point table, removed together when a row is taken anew.
constexpr BYTE kCheckBits = VCZWORK_REC_NONAME | VCZWORK_REC_DIFFX | VCZWORK_REC_DIFFY | VCZWORK_REC_DIFFH;

} // namespace

CmdZListDlg::CmdZListDlg() : VCmdCalcPanelDlg(kTemplate, std::make_unique<VCZWorkData>())
{
    SetButtons(kButtons);
    // The list prints under the report's title, not the calculation's name "座標ﾘｽﾄ".
    SetPrintName(Elm().GetPrintListTitle());
    for (const FlagBox& f : kFlagBoxes) BindCheck(f.id, Elm().ZWFlag(), f.bit);
}

CString CmdZListDlg::GetBtnHintText(UINT id)
{
    if (id == ZLISTDLG_BTN_REGIST) return "座標管理に登録を行います";
    return VCmdCalcPanelDlg::GetBtnHintText(id);
}

QWidget* CmdZListDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != ZLISTDLG_ID_GRID) return nullptr;
    m_pList = AddGrid(new CmdZListList(this, parent));
    return m_pList.data();
}

void CmdZListDlg::InitGrids()
{
    if (m_pList) {
        m_pList->InitList();
        // The cursor starts in the name column of the first row, the same column a pick falls back
        // to.
        m_pList->SetCurPos(0, ZLIST_COL_NAME);
    }
}

void CmdZListDlg::OnVCCDBaseCommand(UINT id)
{
    switch (id) {
    case VCMDCALC_BTN_CALC: break; // the list computes nothing
    case ZLISTDLG_BTN_CHECK: OnCheckZahyo(); break;
    case ZLISTDLG_BTN_TAKE: OnTakeZahyo(); break;
    case ZLISTDLG_BTN_REGIST: OnRegist(); break;
    case ZLISTDLG_BTN_TS: OnTotalStation(); break;
    default: VCmdCalcPanelDlg::OnVCCDBaseCommand(id); break;
    }
}

void CmdZListDlg::Repaint()
{
    // The list is a scroll area and paints in its viewport, so the update goes there; it only
    // schedules the drawing.
    if (m_pList) m_pList->viewport()->update();
}

void CmdZListDlg::OnCheckZahyo()
{
    Elm().CheckZahyo();
    Repaint();
}

void CmdZListDlg::OnTakeZahyo()
{
    VCZWorkData& e = Elm();
    VCadZahyo* table = e.GetZahyo();
    int found = 0;
    for (int i = 0; i < e.GetNum(); ++i) {
        VCZWorkRec* r = e.Rec(i);
        if (!(r->flags & VCZWORK_REC_PT) || r->name.IsEmpty()) continue;
        // Old comparison marks go before the lookup, so they disappear even from a row whose name
        // is not found.
        r->flags &= static_cast<BYTE>(~kCheckBits);
        // Without a point table the index is -1, as for no match. Only rows that really took a
        // point are counted.
        if (ZListTakePoint(r, table, table ? table->NameToIdx(r->name) : -1)) ++found;
    }
    Repaint();
    // The taken positions move the figure's marks too.
    UpdateCalcFigure(-1);
    // One match is enough for the success box: with five named rows and one found, found is 1 and
    // the other four pass without a message.
    if (found == 0)
        VMessageBox(this, "座標管理に同じ点名のデータはありません。", kListCaption, MB_OK | MB_ICONERROR);
    else
        VMessageBox(this, "座標管理からデータ情報が更新されました。", kListCaption, MB_OK);
}

void CmdZListDlg::OnRegist()
{
    TakeName();
    VCZWorkData& e = Elm();
    VDocMgr* man = GetDocMgr();
    // Each step yields null when the one before did, so the single test below covers a missing
    // document, database, group or block before anything is written.
    VCCdb* cdb = man ? man->GetCdb(-1) : nullptr;
    VCGrp* grp = cdb ? VCadGetCalcGrp(cdb) : nullptr;
    VCBlk* blk = grp ? VCadGetCalcBlk(grp) : nullptr;
    VCadZahyo* table = e.GetZahyo();
    if (!blk || !table) {
        VMessageBox(this, "座標管理に登録するデータはありません。", kListCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // With 同一点名は登録しない a name the point table has, or one registered before in the list,
    // is left alone; the list's rows keep their point numbers.
    const bool skipSame = e.GetZWFlag() & VCZWORK_FLAG_NOSAME;
    // Filled only when same names are to be skipped; the loop condition ends it at once otherwise.
    std::unordered_set<std::string> present;
    for (int i = 0; skipSame && i < table->GetNum(); ++i)
        if (table->GetRec(i)) present.insert(table->GetName(i).str());
    // Sized in full beforehand because the rows below keep addresses of its elements; growing it
    // later would leave them dangling. It is indexed by list row, while the rows to put are
    // packed.
    std::vector<std::int32_t> numbers(static_cast<size_t>(e.GetNum()));
    std::vector<PutRow> rows;
    for (int i = 0; i < e.GetNum(); ++i) {
        const VCZWorkRec* r = e.Rec(i);
        if (!(r->flags & VCZWORK_REC_PT) || r->name.IsEmpty()) continue;
        // Inserting tests and remembers the name in one step. With A in the table and A, B, B in
        // the list, only the first B is put; with the option off nothing is inserted and all three
        // go.
        if (skipSame && !present.insert(r->name.str()).second) continue;
        // A row without a height passes a null pointer and a true last field, so its stale h value
        // is not handed on as a height.
        const bool height = r->flags & VCZWORK_REC_H;
        rows.push_back(
            PutRow{&numbers[static_cast<size_t>(i)], r->name, r->x, r->y, nullptr, height ? &r->h : nullptr, !height});
    }
    {
        // The undo job lives only in this block and so ends before the table is reloaded.
        VUndoJob job(blk->GetUndo(), "座標管理登録");
        PutPoints(rows);
    }
    const size_t counted = rows.size();
    // Reloaded before the check, so that the comparison can see the points just put.
    table->Init(cdb);
    OnCheckZahyo();
    if (counted > 0)
        VMessageBox(this, "座標管理に登録されました。", kListCaption, MB_OK);
    else
        VMessageBox(this, "座標管理に登録するデータはありません。", kListCaption, MB_OK | MB_ICONERROR);
}

void CmdZListDlg::OnTotalStation()
{
    const UINT id = VCmdCalcButtonMenu(
        this, ZLISTDLG_BTN_TS, {{ZLIST_TS_RECEIVE, "光波から座標リスト"}, {ZLIST_TS_SEND, "座標リストから光波"}});
    // An id of 0 means that the menu gave no choice, and nothing is started.
    if (id) RunTotalStation(static_cast<int>(id));
}

void CmdZListDlg::RunTotalStation(int item)
{
    VDocMgr* man = GetDocMgr();
    const bool send = item == ZLIST_TS_SEND;
    // Only sending needs rows; receiving may start from an empty list.
    if (send && Elm().GetNum() == 0) {
        VMessageBox(this, "転送するデータがありません。", kListCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (man) man->SetMessageText("[座標管理] ESCキーで強制終了。");
    QWidget* parent = this;
    if (man && man->GetView()) parent = man->GetView();
    // Both results outlive the block, while the link object is destroyed at its end, before any
    // message box opens. The closing state must therefore be read inside.
    int ok = 0;
    bool closing = false;
    {
        CmdZRS232C link;
        ok = link.Run(send ? ZRS232C_SEND : ZRS232C_RECEIVE, man, &Elm(), m_pList, parent);
        closing = link.IsClosing();
    }
    // A close of the window or the program waits for nothing: no box may run its own event loop,
    // in which the close would free this panel.
    if (closing) return;
    // A run that did not succeed shows no box here, but still gets the command's status text back
    // below.
    if (ok) {
        if (!send) UpdateCalcFigure(-1);
        VMessageBox(this, send ? "送信終了しました。" : "受信終了しました。",
                    send ? "座標リストから光波" : "光波から座標リスト", MB_OK);
    }
    if (man && GetCmd()) man->SetMessageText(GetCmd()->GetStatusText());
}

void CmdZListDlg::SaveSima()
{
    CString chosen;
    // A cancelled file choice leaves before the name is taken or anything is written.
    if (!VCmdCalcJknChooseFile(this, 0, CString(), "sim", "sima (*.sim)|*.sim||", &chosen)) return;
    VDocMgr* man = GetDocMgr();
    VCadRnd* rnd = man ? man->GetRnd() : nullptr;
    VRound xy, h;
    // Without rounding settings both objects keep their default state, and the writer still
    // receives valid addresses.
    if (rnd) {
        xy = rnd->disp[VCADRND_COORD];
        h = rnd->disp[VCADRND_HEIGHT];
    }
    TakeName();
    const int ok = VSurvCompWriteKeptFile(VFileChgExt(chosen, ".sim"),
                                          [&](CFile* f) { return VCadWriteSIMA(f, &Elm(), &xy, &h); });
    if (!ok) VMessageBox(this, "書き込みに失敗しました。", "SIMA保存", MB_OK | MB_ICONERROR);
}

// A pick goes into the cursor row: a stored point (SHIFT) with its name, position and height, or the
// clicked position (CTRL) with the snapped point's number and name; then the cursor goes down.
void CmdZListDlg::FillPickedRow(const VCmdCalcPick& pick)
{
    CmdZListList* grid = m_pList.data();
    if (!grid) return;
    // With no cursor the pick goes to row 0, so the row asked for is never negative.
    const int row = grid->GetCurRec() >= 0 ? grid->GetCurRec() : 0;
    const int col = grid->GetCurCol() >= 0 ? grid->GetCurCol() : ZLIST_COL_NAME;
    VCZWorkRec* r = grid->RowAt(row);
    r->name = pick.name;
    r->x = pick.pos.x;
    r->y = pick.pos.y;
    r->flags |= VCZWORK_REC_PT;
    if (pick.stored) {
        VCadZahyo* table = Elm().GetZahyo();
        // A stored point is looked up by its number, not by its name as in OnTakeZahyo. If that
        // fails, the row keeps the picked name and position but loses its height mark, which could
        // belong to the point it held before.
        if (!ZListTakePoint(r, table, table ? table->PtNoToIdx(static_cast<unsigned int>(pick.ptNo)) : -1))
            r->flags &= static_cast<BYTE>(~VCZWORK_REC_H);
    } else {
        r->ptNo = pick.ptNo;
    }
    VCmdCalcShowPickedRow(this, grid, row, col);
}

int CmdZListDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    *grid = m_pList.data();
    // Rows without a point answer with the no-point value instead of being left out, so the index
    // found is still the list's row number.
    return VCmdCalcNearestRow(Elm().GetNum(), [&](int i) {
        const VCZWorkRec* r = Elm().Rec(i);
        return (r->flags & VCZWORK_REC_PT) ? VGGetDist(VPt{r->x, r->y}, user) : kVCmdCalcNoPoint;
    });
}
