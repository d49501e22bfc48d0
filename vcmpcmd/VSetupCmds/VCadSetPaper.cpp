/*
 * Changes the page's paper and the scale, origin and rotation of its coordinate system. Begin
 * finds the matrix object, loads m_prm from it and runs the dialog, whose result OnDialogResult
 * turns into Apply, alignment or the end of the command. During alignment OnRubber writes the
 * cursor's origin or angle straight into m_prm and draws the paper outline from it. Step 0 places
 * the origin and applies at once, while step 1 sets the angle and returns to step 0. Apply is
 * where page and matrix change, inside one undo job.
 */
#include "VCadSetPaper.h"

#include "VCCdb.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadOpsList.h"
#include "VCadOpsPtCmd.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VCmdCalcPrintOut.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VSysPath.h"
#include "VUndo.h"
#include "VUndoJob.h"

namespace {

// The page's paper as one step of the undo job, so that undo gives paper and matrix back together.
// The first entry restores the paper when undone (it runs last then); the closing entry refreshes
// the view after a redo (which runs the entries in order).
class PaperUndo : public VUndoJobRec {
public:
    PaperUndo(VUndo* undo, VDocMgr* man, VCadPage* page, const VPaper& before, const VPaper& after, bool closing)
        : VUndoJobRec(undo, nullptr, 0), m_man(man), m_page(page), m_before(before), m_after(after), m_closing(closing)
    {}
    void Undo() override
    {
        VUndoJobRec::Undo();
        // Undo runs the job backwards: closing entry, matrix changes, first entry. At this point
        // the old matrix is not back yet, so the work is left to the first entry.
        if (m_closing) return;
        Put(m_before);
    }
    void Redo() override
    {
        VUndoJobRec::Redo();
        if (!m_closing) {
            // No refresh here, because on redo the matrix changes come after this entry.
            if (m_page->paper) *m_page->paper = m_after;
            return;
        }
        Refresh();
    }

private:
    void Put(const VPaper& p)
    {
        if (m_page->paper) *m_page->paper = p;
        Refresh();
    }
    void Refresh()
    {
        m_man->ResetData(5);
        m_man->ResetData(6);
        if (VCanvas* view = m_man->GetView()) VCadDocSetDispArea(view, m_page);
    }

    VDocMgr* m_man;
    VCadPage* m_page;
    VPaper m_before, m_after;
    bool m_closing;
};

// Numbers count as equal when VIsZero accepts their difference, so rounding noise alone does not
// make a change; the axis swap must match exactly.
bool SameMatrix(const VGMatrix& a, const VGMatrix& b)
{
    const double ca[6] = {a.m11, a.m12, a.m21, a.m22, a.dx, a.dy};
    const double cb[6] = {b.m11, b.m12, b.m21, b.m22, b.dx, b.dy};
    for (int i = 0; i < 6; ++i)
        if (!VIsZero(ca[i] - cb[i])) return false;
    return a.swapXY == b.swapXY;
}

} // namespace

VCadSetPaper::VCadSetPaper(VDocMgr* manager)
    : VSetupCmd(manager, "用紙設定",
                {{2, 3, "回転角入力"},
                 {3, 4, "用紙設定"},
                 {4, VSETUP_ID_BACK, "戻る"},
                 {5, VSETUP_ID_QUIT, "終了"},
                 {6, VSETUP_ID_TYPED, "Edit点入力"}})
{}

void VCadSetPaper::Begin()
{
    VSetupCmd::Begin();
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man->GetCadPage(-1);
    // The matrix of the calculation data comes first; the page's own paper matrix is the fallback,
    // with -1 meaning that none is set.
    m_mat = page ? VCadGetCalcMat(page->cdb.get()) : nullptr;
    if (!m_mat && page && page->paperMatNo != -1) m_mat = man->GetMat(-1, page->paperMatNo);
    if (!m_mat || !page || !page->paper) {
        VMessageBox(GetView(), "座標データが存在しません？", GetTitle(), MB_OK);
        Quit();
        return;
    }
    m_prm.name = page->paper->Name();
    // The dialog starts from the scale, origin and angle the matrix has now.
    VSetupPaperFromMatrix(m_mat->GetVGMat(), &m_prm);
    m_outline = page->paper->GetPaperRect(0);
    OnDialogResult(RunSetPaperDlg(man, m_mat, &m_prm, 0, GetView()));
}

void VCadSetPaper::OnDialogResult(int result)
{
    switch (result) {
    case SETPAPER_OK: ButtonMouseMoveRun(99); break;
    case SETPAPER_ALIGNMENT:
        m_align = 1;
        m_step = 0;
        StepPrompt();
        break;
    default: ButtonMouseMoveRun(VSETUP_ID_QUIT); break;
    }
}

void VCadSetPaper::StepPrompt()
{
    Prompt(m_step == 0 ? "[用紙設定] 原点位置を入力してください。" : "[用紙設定] 回転角を入力してください。");
}

VPt VCadSetPaper::PaperToUser(const VPt& paper) const
{
    VPt p = paper;
    if (m_mat) VMatrixPU(p, ~m_mat->GetVGMat());
    return p;
}

void VCadSetPaper::Apply()
{
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man->GetCadPage(-1);
    VCadDoc* doc = man->GetCadData();
    if (!page || !page->paper || !m_mat) {
        Quit();
        return;
    }
    // Taken by value before the name changes, since both the comparison and the undo entry need
    // the old paper.
    const VPaper before = *page->paper;
    page->paper->name() = m_prm.name;
    page->paper->SetNameToSize();
    const VPaper after = *page->paper;

    const double sOld = 1000.0 / m_mat->GetVGMat().GetScaleX();
    // The ratio of old to new scale number. With GetScaleX at 2 the old scale is 500, and changing
    // to 1000 gives k = 0.5.
    const double k = sOld / m_prm.scale;
    const VGMatrix n = VSetupPaperMatrix(m_mat->GetVGMat(), m_prm);
    const bool matrixChanged = !SameMatrix(n, m_mat->GetVGMat());
    // Without a change in paper or matrix no undo job is opened.
    if (doc && (matrixChanged || before != after)) {
        VUndoJob job(&doc->undo, "用紙変更");
        if (job.IsOwner()) doc->undo.Set(new PaperUndo(&doc->undo, man, page, before, after, false));
        if (matrixChanged) {
            // Moving or turning the paper leaves k at 1, so nothing is rescaled or rebuilt and
            // only the matrix is replaced.
            if (!VIsZero(k - 1.0)) {
                VCExChgPaperDataScale(page->cdb.get(), m_mat->MatNo(), k);
                CString path = VSysGetProgPath(3);
                VFileAddName(path, "VSURVCOMP.TXT");
                VCadOpsList list;
                list.Read(path);
                // The figures are rebuilt at the new scale, so the matrix goes in first.
                m_mat->SetVGMat(n);
                VCmdChgCalcPrintJknVGdbRec(man, &list);
            } else {
                m_mat->SetVGMat(n);
            }
        }
        // Must follow the matrix change, because on redo this entry refreshes the view from the
        // finished state.
        if (job.IsOwner()) doc->undo.Set(new PaperUndo(&doc->undo, man, page, before, after, true));
    }
    man->ResetData(5);
    man->ResetData(6);
    if (VCanvas* view = GetView()) VCadDocSetDispArea(view, page);
    if (doc) doc->modified = 1;
    Quit();
}

void VCadSetPaper::ButtonMouseMoveRun(UINT id)
{
    switch (id) {
    case VSETUP_ID_QUIT:
    case VSETUP_ID_BACK: Quit(); return;
    case 3:
        MonitorOff();
        // Kept so that a right click in the angle step can bring the old angle back.
        m_savedAngle = m_prm.angle;
        m_step = 1;
        StepPrompt();
        MonitorOn();
        return;
    case 4: {
        MonitorOff();
        // Stops OnRubber from drawing the outline, and from overwriting m_prm, while the dialog
        // edits it.
        m_align = 0;
        const int result = RunSetPaperDlg(GetCmdMan(), m_mat, &m_prm, 1, GetView());
        if (result == SETPAPER_ALIGNMENT) {
            m_step = 0;
            m_align = 1;
            MonitorOn();
            StepPrompt();
        } else {
            OnDialogResult(result);
        }
        return;
    }
    case 99: Apply(); return;
    default: VSetupCmd::ButtonMouseMoveRun(id);
    }
}

void VCadSetPaper::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VSetupCmd::OnRubber(dc, paper, user, erase);
    if (!m_align || !m_mat) return;
    if (!erase) {
        if (m_step == 0) {
            m_last = paper;
            const VPt o = PaperToUser(paper);
            m_prm.originX = o.x;
            m_prm.originY = o.y;
        } else {
            // The angle is measured from a quarter turn: a cursor whose direction from the origin
            // is a quarter turn gives 0, and one at half a turn gives a quarter turn.
            m_prm.angle = VGGetAngle(VPt{m_prm.originX, m_prm.originY}, PaperToUser(paper)) - VGetPi(0.5);
        }
    }
    const VGMatrix& present = m_mat->GetVGMat();
    VMatrix m;
    // The outline is in present paper units, so it grows with the scale number: going from 500 to
    // 1000 draws it twice as large.
    m.Scale(m_prm.scale / (1000.0 / present.GetScaleX()));
    m.Turn(present.GetAngle());
    m.Turn(-m_prm.angle);
    // The origin is held in user coordinates and has to go through the present matrix before it
    // can place the outline on the paper.
    VPt at{m_prm.originX, m_prm.originY};
    VMatrixUP(at, present);
    m.Move(at.x, at.y);
    if (VCanvas* view = GetView()) DrawOutline(dc, m_outline, m * view->PCMat());
}

void VCadSetPaper::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    if (!m_align) return;
    if (IsLClick(msg)) {
        MonitorOff();
        if (m_step == 0) {
            const VPt o = PaperToUser(paper);
            m_prm.originX = o.x;
            m_prm.originY = o.y;
            ButtonMouseMoveRun(99);
            return;
        }
        m_prm.angle = VGGetAngle(VPt{m_prm.originX, m_prm.originY}, PaperToUser(paper)) - VGetPi(0.5);
        m_step = 0;
        StepPrompt();
        MonitorOn();
    } else if (IsRClick(msg)) {
        // A right click in the origin step ends the command without Apply, so page and matrix keep
        // their values; in the angle step it only drops the new angle.
        if (m_step == 0) {
            Quit();
            return;
        }
        MonitorOff();
        m_prm.angle = m_savedAngle;
        m_step = 0;
        StepPrompt();
        MonitorOn();
    }
}
