/*
 * Keeps the working state that commands, the view and the frame share: the bound document, the
 * pane flags, the selection, the lock bits and the rounding rules. Page-related getters go through
 * GetCadPage, where -1 means the document's current page, and a missing document or page comes
 * back as null or a neutral value. Calls to the view go through one table of functions; until both
 * the table and a view are set, the drawing and command methods do nothing. Conditions and
 * rounding fall back to objects held here while none are bound. Bound pointers are borrowed, so
 * they must stay valid while they are set.
 */
#include "VDocMgr.h"

#include "CRect.h"
#include "CWnd.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VCadPage.h"
#include "VCadRnd.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VCmdCalcPrintJkn.h"
#include "VDms.h"
#include "VDocMgrView.h"
#include "VGMatrix.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VPaper.h"
#include "VRect.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

// Selected records are drawn in the renderer's highlight colour 16.
constexpr DWORD kSelectFlag = 0x100000;
// The calculation group's type number: it never receives drawing records.
constexpr int kCalcGrpType = 20;

// One starting row of the pane table; the id becomes the key in Data::panes, and locked is only
// the initial lock state.
struct PaneSlot {
    int id;
    const char* title;
    int locked;
};

// The main window's pane table: every pane a command may attach a window to.
const PaneSlot kPaneSlots[] = {
    {300, "計算コマンド", 0}, {301, "計算ワーク", 0},     {313, "計算表示", 0},   {303, "全体図", 0},
    {304, "ルーペ", 0},       {306, "レイヤ", 0},         {307, "ペン", 0},       {308, "色", 0},
    {309, "面色", 0},         {310, "表示順", 0},         {311, "線種", 0},       {312, "フォント", 0},
    {340, "コマンド１", 1},   {341, "コマンド２", 1},     {342, "コマンド３", 1}, {343, "コマンド４", 1},
    {316, "汎用コマンド", 0}, {314, "始点矢印", 0},       {315, "終点矢印", 0},   {317, "文字", 0},
    {318, "ハッチング", 0},   {319, "グラデーション", 0}, {320, "面色２", 0},     {321, "ユーザーコマンド", 0},
};

// State of one pane. slot is true just for ids from kPaneSlots; an entry made later for another id
// can have a title and be shown, but takes no window and no lock.
struct Pane {
    bool slot = false;
    CWnd* wnd = nullptr;
    CString title;
    int shown = 0;
    int locked = 0;
};

// A number that is not finite never becomes a text.
CString NumText(const VRound& rule, const double& v)
{
    if (!std::isfinite(v)) return CString();
    CString out;
    rule.ToText(v, &out);
    return out;
}

// Converts radians to degrees, minutes and seconds before the rule formats them; a value that is
// not finite gives an empty text.
CString AngText(const VRound& rule, const double& radians, BYTE style)
{
    if (!std::isfinite(radians)) return CString();
    VDms a;
    a.SetRad(radians);
    CString out;
    rule.ToText(a, &out, style);
    return out;
}

// Reads a text through the rule and turns a result that is not finite into 0, so that it cannot
// spread through a calculation.
double NumValue(const VRound& rule, const CString& text)
{
    const double v = rule.Todouble(text);
    return std::isfinite(v) ? v : 0.0;
}

} // namespace

struct VDocMgr::Data {
    VCanvas* view = nullptr;
    VCadDoc* doc = nullptr;
    VCadJkn* jkn = nullptr;
    VSurvCompWork* calcWork = nullptr;
    CWnd* frame = nullptr;
    VGdbRec* selCalcWork = nullptr;

    // The own objects answer while the document or the caller has supplied none, which lets the
    // getters return a usable pointer before anything is bound.
    VCadJkn ownJkn;
    VCadRnd ownRnd;
    VCmdCalcJkn calcJkn;
    VCmdCalcPrintElmJkn ownElmJkn;
    VCmdCalcPrintListJkn ownListJkn;
    VDOCMGR_EXEMSGID_GetLBDInfoDef lbd;
    VDOCMGR_EXEMSGID_GetStatusBarInfoDef status;
    CString message;
    CString mail;
    UINT lock = 0;
    VCBuff sel;
    // Keyed by pane id. Lookups that must not create an entry use find, because operator[] adds
    // one.
    std::map<int, Pane> panes;
    // For each layout name, the ids of the panes that were shown when it was saved.
    std::map<CString, std::set<int>> layouts;

    Data()
    {
        VCmdCalcPrintElmJknInit(&ownElmJkn);
        VCmdCalcPrintListJknInit(&ownListJkn);
        for (const PaneSlot& s : kPaneSlots) {
            Pane& p = panes[s.id];
            p.slot = true;
            p.title = s.title;
            p.locked = s.locked;
        }
    }
};

VDocMgr::VDocMgr() : d(std::make_unique<Data>()) {}

VDocMgr::~VDocMgr() = default;

// ---- binding

namespace {

// Shared by all managers, not held per object, and not owned.
const VDocMgrViewOps* g_viewOps = nullptr;

} // namespace

// Returns the previous table so that a caller can put it back afterwards; null disconnects the
// view.
const VDocMgrViewOps* VDocMgrSetViewOps(const VDocMgrViewOps* ops)
{
    const VDocMgrViewOps* old = g_viewOps;
    g_viewOps = ops;
    return old;
}

const VDocMgrViewOps* VDocMgrGetViewOps() { return g_viewOps; }

void VDocMgr::Init(VCanvas* view) { d->view = view; }
void VDocMgr::SetCadData(VCadDoc* doc) { d->doc = doc; }
void VDocMgr::SetCadJkn(VCadJkn* jkn) { d->jkn = jkn; }
void VDocMgr::SetCalcWork(VSurvCompWork* work) { d->calcWork = work; }
void VDocMgr::SetFrameWnd(CWnd* frame) { d->frame = frame; }

// ---- document, page and its parts

VCanvas* VDocMgr::GetView() { return d->view; }

// The one gate for calls to the view: a result that is not null also proves that g_viewOps is set,
// so callers use the table without checking it again.
VCanvas* VDocMgr::ViewWithOps() { return g_viewOps ? GetView() : nullptr; }
VCadDoc* VDocMgr::GetCadData() { return d->doc; }

// With curPage at 2, page -1 asks the document for page 2; other numbers are passed on as they
// are.
VCadPage* VDocMgr::GetCadPage(int page)
{
    VCadDoc* doc = GetCadData();
    if (!doc) return nullptr;
    return doc->GetPage(page == -1 ? doc->curPage : page);
}

VCCdb* VDocMgr::GetCdb(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->cdb.get() : nullptr;
}

VGdbAttr* VDocMgr::GetAttr(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->attr.get() : nullptr;
}

// Points into the page itself, as the next getters do: writing through it changes the page's
// current settings, and the pointer is good only as long as the page.
VCElmAttr* VDocMgr::GetEAttr(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? &p->curAttr : nullptr;
}

VCElmFace* VDocMgr::GetFAttr(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? &p->curFace : nullptr;
}

VCElmFace* VDocMgr::GetHAttr(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? &p->curHatch : nullptr;
}

VStringPrm* VDocMgr::GetSPrm(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? &p->curStrPrm : nullptr;
}

VCadDraw* VDocMgr::GetDraw(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->draw.get() : nullptr;
}

VCadSrch* VDocMgr::GetSrch(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->srch.get() : nullptr;
}

VCadSw* VDocMgr::GetCadSw(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->sw.get() : nullptr;
}

VPaper* VDocMgr::GetPaper(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->paper.get() : nullptr;
}

// Returns the first valid group in database order that may receive drawing records, or null if
// there is none.
VCGrp* VDocMgr::GetGrp(int page)
{
    VCCdb* cdb = GetCdb(page);
    if (!cdb) return nullptr;
    for (VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r)) {
        // The id test must come before the cast, since the database list can hold records that are
        // not groups.
        if (r->GetID() != VGDBID_GRP || !r->IsOKRec()) continue;
        if (r->TypeNo() == kCalcGrpType) continue;
        return static_cast<VCGrp*>(r);
    }
    return nullptr;
}

VCMat* VDocMgr::GetMat(int page, int matNo)
{
    VCadPage* p = GetCadPage(page);
    if (!p || !p->cdb) return nullptr;
    // -2 stands for the page's current number: with curMatNo 3 it fetches slot 3. Other negative
    // numbers, or a negative current number, give null.
    const int slot = matNo == -2 ? p->curMatNo : matNo;
    if (slot < 0) return nullptr;
    return p->cdb->GetVCMat(slot);
}

// ---- current numbers

int VDocMgr::GetNowMatNo()
{
    VCadPage* p = GetCadPage(-1);
    return p ? p->curMatNo : -1;
}

void VDocMgr::SetNowMatNo(int matNo)
{
    VCadPage* p = GetCadPage(-1);
    // Choosing the number already in use returns early, which spares the view a needless update.
    if (!p || p->curMatNo == matNo) return;
    // Must be stored before the view is updated, because GetMat with -2 reads it back.
    p->curMatNo = matNo;
    if (VCanvas* view = ViewWithOps()) {
        VCMat* mat = GetMat(-1, -2);
        // A number without a matrix gives the view a default VGMatrix, so the previous one does
        // not stay in force.
        g_viewOps->setUPMat(view, mat ? mat->GetVGMat() : VGMatrix());
        g_viewOps->invalidateRuler(view);
    }
}

int VDocMgr::GetNowLayerNo()
{
    VCadPage* p = GetCadPage(-1);
    return p ? p->curLayerNo : -1;
}

void VDocMgr::SetNowLayerNo(int layerNo)
{
    if (VCadPage* p = GetCadPage(-1)) p->curLayerNo = layerNo;
}

int VDocMgr::GetFaceType(int page)
{
    VCadPage* p = GetCadPage(page);
    return p ? p->curFaceType : 0;
}

int VDocMgr::GetNowFaceType() { return GetFaceType(-1); }

void VDocMgr::SetNowFaceType(int type)
{
    // Only the low byte is kept: 257 becomes 1 and -1 becomes 255.
    if (VCadPage* p = GetCadPage(-1)) p->curFaceType = static_cast<BYTE>(type & 0xFF);
}

// ---- conditions and rounding

VCadJkn* VDocMgr::GetCadJkn() { return d->jkn ? d->jkn : &d->ownJkn; }

// Not null even without a document. The result changes when another document is bound, so fetch it
// for each use.
VCadRnd* VDocMgr::GetRnd()
{
    VCadDoc* doc = GetCadData();
    return doc ? &doc->rnd : &d->ownRnd;
}

VCmdCalcJkn* VDocMgr::GetCalcJkn() { return &d->calcJkn; }

// The text methods use the disp rules, while the methods that read a text use the calc rules, so a
// value can be shown and calculated with different rounding. The int argument is ignored.
CString VDocMgr::DRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_DIST], v); }
CString VDocMgr::ZRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_COORD], v); }
CString VDocMgr::HRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_HEIGHT], v); }
CString VDocMgr::MRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_AREA], v); }
CString VDocMgr::TRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_CHISEKI], v); }
CString VDocMgr::BMRndText(const double& v, int) { return NumText(GetRnd()->disp[VCADRND_AREA2], v); }

CString VDocMgr::ARndText(const double& radians, int mode)
{
    const VCadRnd* rnd = GetRnd();
    // Modes 10 to 13 force styles 0 to 3, so 12 gives style 2; another mode, such as 0, uses the
    // style from the rounding settings.
    const BYTE style = mode >= 10 && mode <= 13 ? static_cast<BYTE>(mode - 10) : rnd->angTextMode;
    return AngText(rnd->disp[VCADRND_ANGLE], radians, style);
}

// Fixed to style 1, the same result as ARndText with mode 11.
CString VDocMgr::ARndText2(const double& radians, int) { return AngText(GetRnd()->disp[VCADRND_ANGLE], radians, 1); }

double VDocMgr::DRnd(const CString& text, int) { return NumValue(GetRnd()->calc[VCADRND_DIST], text); }
double VDocMgr::ZRnd(const CString& text, int) { return NumValue(GetRnd()->calc[VCADRND_COORD], text); }
double VDocMgr::HRnd(const CString& text, int) { return NumValue(GetRnd()->calc[VCADRND_HEIGHT], text); }
double VDocMgr::MRnd(const CString& text, int) { return NumValue(GetRnd()->calc[VCADRND_AREA], text); }

// The text is read as an angle by the calc rule and returned in radians, with 0 for a result that
// is not finite.
double VDocMgr::ARnd(const CString& text, int)
{
    const VDms a = GetRnd()->calc[VCADRND_ANGLE].ToDms(text);
    const double r = a.GetRad();
    return std::isfinite(r) ? r : 0.0;
}

// Unlike the overload that reads a text, this rounds with the disp rule, the one MRndText prints
// with.
double VDocMgr::MRnd(const double& v, int)
{
    if (!std::isfinite(v)) return 0.0;
    return GetRnd()->disp[VCADRND_AREA].Round(v);
}

double VDocMgr::BMRnd(const double& v, int)
{
    if (!std::isfinite(v)) return 0.0;
    return GetRnd()->disp[VCADRND_AREA2].Round(v);
}

// ---- status bar and prompt

CString VDocMgr::GetMessageText() { return d->message; }
void VDocMgr::SetMessageText(const CString& text) { d->message = text; }

void VDocMgr::SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info)
{
    // Null leaves the last information in place.
    if (info) d->status = *info;
}

VDOCMGR_EXEMSGID_GetStatusBarInfoDef VDocMgr::GetStatusBarInfo() { return d->status; }

// ---- panes

void VDocMgr::SetPanelText(int id, const CString& text) { d->panes[id].title = text; }

// Returns the window that was attached before, so that a caller can restore it. Null means either
// that there was none or that the id is not in the pane table; passing null detaches.
CWnd* VDocMgr::AttachPanel(int id, CWnd* wnd)
{
    auto it = d->panes.find(id);
    if (it == d->panes.end() || !it->second.slot) return nullptr;
    CWnd* old = it->second.wnd;
    it->second.wnd = wnd;
    return old;
}

// An id outside the table gets an entry here, so it can be shown and saved in a layout even though
// no window can be attached to it.
void VDocMgr::ShowPanel(int id) { d->panes[id].shown = 1; }
void VDocMgr::ClosePanel(int id) { d->panes[id].shown = 0; }

// Sets a flag only: ShowPanel and ClosePanel do not consult it. Ids outside the table are ignored.
void VDocMgr::LockPanel(int id)
{
    auto it = d->panes.find(id);
    if (it != d->panes.end() && it->second.slot) it->second.locked = 1;
}

void VDocMgr::UnLockPanel(int id)
{
    auto it = d->panes.find(id);
    if (it != d->panes.end() && it->second.slot) it->second.locked = 0;
}

int VDocMgr::SaveRegLayout(const CString& name)
{
    if (name.IsEmpty()) return 0;
    std::set<int>& shown = d->layouts[name];
    // Saving under a used name returns the old set; without the clear, panes closed since then
    // would still count as shown.
    shown.clear();
    for (const auto& [id, pane] : d->panes) {
        if (pane.shown) shown.insert(id);
    }
    return 1;
}

int VDocMgr::LoadRegLayout(const CString& name, const CString&)
{
    if (name.IsEmpty()) return 0;
    auto it = d->layouts.find(name);
    if (it == d->layouts.end()) return 0;
    // Sets both ways: with 300 and 306 saved and 300 and 308 shown now, 306 opens and 308 closes.
    // Titles, windows and locks stay as they are.
    for (auto& [id, pane] : d->panes) pane.shown = it->second.count(id) ? 1 : 0;
    return 1;
}

int VDocMgr::IsShowPanel(int id)
{
    auto it = d->panes.find(id);
    return it != d->panes.end() ? it->second.shown : 0;
}

int VDocMgr::IsLockPanel(int id)
{
    auto it = d->panes.find(id);
    return it != d->panes.end() && it->second.slot ? it->second.locked : 0;
}

CString VDocMgr::GetPanelText(int id)
{
    auto it = d->panes.find(id);
    return it != d->panes.end() ? it->second.title : CString();
}

CWnd* VDocMgr::GetPanel(int id)
{
    auto it = d->panes.find(id);
    return it != d->panes.end() ? it->second.wnd : nullptr;
}

// ---- redraw

namespace {

// The client rectangle of a paper rectangle, a pixel wider on each side for pens that reach out.
CRect PaperToClientRect(VCanvas* view, const VRect& paper, int margin = 2)
{
    // Needs the view table, so callers check ViewWithOps first.
    VRect r = paper * g_viewOps->pcMat(view);
    // The mapping may turn an axis round; the corners must be in order before the lower side is
    // rounded down and the upper side up.
    r.Sort();
    // Rounding goes outwards before the margin is added: x from 10.4 to 20.2 with margin 2 becomes
    // 8 to 23.
    return CRect(static_cast<int>(std::floor(r.x1)) - margin, static_cast<int>(std::floor(r.y1)) - margin,
                 static_cast<int>(std::ceil(r.x2)) + margin, static_cast<int>(std::ceil(r.y2)) + margin);
}

} // namespace

void VDocMgr::InvalidateEdit(const VRect& paper)
{
    VCanvas* view = ViewWithOps();
    if (!view) return;
    // The selection's grip squares stand out of its records by half their size: an edit that
    // moves a selected record repaints them whole at both places.
    const VCadPage* page = GetCadPage(-1);
    // A grip size of 8 gives 8 / 2 + 2 = 6, hence a margin of 8 pixels in all. The extra 2 also
    // covers the half lost when an odd size is divided; a negative size counts as 0.
    const int grip = page && page->srch ? std::max(0, page->srch->GetPosAreaSize()) / 2 + 2 : 0;
    g_viewOps->invalidate(view, PaperToClientRect(view, paper, 2 + grip), 1);
}

void VDocMgr::InvalidateRect(const VRect& paper)
{
    VCanvas* view = ViewWithOps();
    if (!view) return;
    g_viewOps->invalidate(view, PaperToClientRect(view, paper), 0);
}

// Pushes part of the current page to the view: 5 the matrix and the paper, 6 the display area, 20
// just the ruler, which needs no page. Other kinds do nothing.
void VDocMgr::ResetData(int kind)
{
    VCanvas* view = ViewWithOps();
    VCadPage* page = GetCadPage(-1);
    if (!view) return;
    switch (kind) {
    case 5:
        if (!page) return;
        {
            VCMat* mat = GetMat(-1, -2);
            g_viewOps->setUPMat(view, mat ? mat->GetVGMat() : VGMatrix());
        }
        if (page->paper) g_viewOps->setPaper(view, *page->paper);
        g_viewOps->invalidateRuler(view);
        break;
    case 6:
        if (!page) return;
        // The page's stored area counts only while this flag is set; otherwise the view gets an
        // offset of 10.
        if (page->flags & VCADPAGE_FLAG_DISPAREA)
            g_viewOps->setNormalDispAreaRect(view, page->dispArea);
        else
            g_viewOps->setNormalDispAreaOffset(view, 10);
        break;
    case 20: g_viewOps->invalidateRuler(view); break;
    default: break;
    }
}

// ---- selection and pick information

VCBuff* VDocMgr::GetSelBuff() { return &d->sel; }

// Takes one record out of the selection, or all of them when rec is null, and returns how many
// were removed. Entries are removed first and repainted afterwards, so the selection is already up
// to date when the view is told.
int VDocMgr::DelSelBuff(VGdbRec* rec, int redraw, VGdbAttr*, const VMatrix*)
{
    VCBuff* sel = GetSelBuff();
    if (!sel) return 0;
    std::vector<VGdbRec*> gone;
    // Runs backwards because removing an entry moves the later ones down; going forwards would
    // skip the one after it.
    for (int i = sel->GetNum() - 1; i >= 0; --i) {
        VGdbRec* r = sel->Get(i);
        if (rec && r != rec) continue;
        sel->Del(i, 0);
        if (r) gone.push_back(r);
    }
    VRect box;
    bool any = false;
    for (VGdbRec* r : gone) {
        // A record that is no longer valid still counts as removed, but is neither flagged nor
        // repainted.
        if (!r->IsOKRec()) continue;
        r->SetFlag(kSelectFlag, 3);
        VRect b;
        if (!r->GetRect().Get(&b)) continue;
        // The first rectangle is taken alone, so that the default VRect does not stretch the
        // repainted area.
        box = any ? (box | b) : b;
        any = true;
    }
    if (redraw && any) InvalidateEdit(box);
    return static_cast<int>(gone.size());
}

VDOCMGR_EXEMSGID_GetLBDInfoDef* VDocMgr::GetLBDInfo() { return &d->lbd; }

// ---- commands

void VDocMgr::CmdRun(UINT id, WPARAM w, LPARAM l, BYTE flags)
{
    VCanvas* view = ViewWithOps();
    if (!view) return;
    if ((flags & VDOCMGR_CMDRUN_KEEP) && g_viewOps->isCmdBusy(view)) {
        // Ends the nested commands from the top down to index 1 and leaves index 0: with three
        // running it quits 2, then 1. Downward order keeps the remaining indices valid.
        for (int i = g_viewOps->getCmdEventNum(view) - 1; i >= 1; --i) g_viewOps->cmdQuit(view, i);
    }
    // Only the keep bit reaches the view; other flag bits are dropped.
    g_viewOps->cmdRun(view, id, w, l, flags & VDOCMGR_CMDRUN_KEEP);
}

// Starting from 0x5, adding 0x2 gives 0x7 and removing 0x4 then gives 0x3; an unknown mode changes
// nothing.
void VDocMgr::SetLock(UINT bits, int mode)
{
    switch (mode) {
    case VDOCMGR_LOCK_SET: d->lock = bits; break;
    case VDOCMGR_LOCK_ADD: d->lock |= bits; break;
    case VDOCMGR_LOCK_REMOVE: d->lock &= ~bits; break;
    default: break;
    }
}

// Gives out the live word, so a write through the pointer takes effect at once without SetLock.
UINT* VDocMgr::GetLock() { return &d->lock; }

// ---- calculation lists and conditions

VSurvCompWork* VDocMgr::GetCalcWork() { return d->calcWork; }
void VDocMgr::ResetCalcWorkList() {}
// Only the pointer is kept: set null or another record before this one is deleted.
void VDocMgr::SetSelCalcWork(VGdbRec* rec) { d->selCalcWork = rec; }
VGdbRec* VDocMgr::GetSelCalcWork() { return d->selCalcWork; }

// The document's print conditions come first, then the set initialised in Data's constructor, so
// the result is not null.
VCmdCalcPrintElmJkn* VDocMgr::GetCalcPrintElmJkn(UINT)
{
    VCadDoc* doc = GetCadData();
    if (doc && doc->elmJkn) return doc->elmJkn.get();
    return &d->ownElmJkn;
}

VCmdCalcPrintListJkn* VDocMgr::GetCalcPrintListJkn()
{
    VCadDoc* doc = GetCadData();
    if (doc && doc->listJkn) return doc->listJkn.get();
    return &d->ownListJkn;
}

// ---- main window

CWnd* VDocMgr::GetFrameWnd()
{
    // A frame that was set wins; otherwise the view serves as the window, and without a usable
    // view the result is null.
    if (d->frame) return d->frame;
    VCanvas* view = ViewWithOps();
    return view ? g_viewOps->asWnd(view) : nullptr;
}

// Only stores the text for GetMailTo to return; nothing is sent from here.
void VDocMgr::MailTo(const CString& paths) { d->mail = paths; }
CString VDocMgr::GetMailTo() const { return d->mail; }
int VDocMgr::FrameService(UINT, LPARAM) { return 0; }
