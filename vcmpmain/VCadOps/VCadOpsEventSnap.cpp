// Snapping of the cursor and of clicks, and the coordinate read-out at the cursor and in the
// status bar.

#include "VCadOpsEvent.h"

#include "VCCdb.h"
#include "VCMat.h"
#include "VCadData.h"
#include "VCadGrid.h"
#include "VCadJkn.h"
#include "VCadOpsAttr.h"
#include "VCadOpsEventData.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGDist.h"
#include "VMatrix.h"
#include "VWinMsg.h"

#include <cmath>

namespace {

// Paper to user with the page's current coordinate matrix; unchanged when there is none.
VPt PaperToUser(VDocMgr* man, const VPt& paper)
{
    VPt u = paper;
    if (VCMat* mat = man->GetMat(-1, -2)) VMatrixPU(u, ~mat->GetVGMat());
    return u;
}

// Inserts blanks at the front of text.
void PadFront(CString* text, int n)
{
    if (n <= 0) return;
    CString pad;
    for (int i = 0; i < n; ++i) pad += ' ';
    *text = pad + *text;
}

// The length of the integer part: the position of the decimal point, else the whole length.
int IntPartLen(const CString& text)
{
    // A sign counts towards the length: "-3.5000" gives 2, the same as "12.5000".
    const int dot = text.Find('.');
    return dot >= 0 ? dot : text.GetLength();
}

CString Fixed4(const double& v)
{
    CString s;
    s.Format("%.4lf", v);
    return s;
}

} // namespace

// The kinds are single bits. A combination of bits or an unlisted value, 1 included, gives an
// empty name.
CString VCadOpsGetSnapKindName(int kind)
{
    switch (kind) {
    case 2: return CString("端点");
    case 4: return CString("交点");
    case 8: return CString("中点");
    case 16: return CString("線上");
    case 32: return CString("垂線");
    case 64: return CString("円接線");
    case 128: return CString("円中心");
    case 256: return CString("等分点");
    case 512: return CString("ｸﾞﾘｯﾄﾞ");
    case 1024: return CString("ﾌﾟﾛｯﾄ");
    default: return CString();
    }
}

// While the cursor moves, points are snapped only if snapping is on and the settings ask for it at
// all times, or there are no settings. Otherwise the snap state is just reset to the given points.
void VCadOpsEvent::OnSnapEvent(VPt* paper, VPt* user)
{
    if (!paper || !user) return;
    VDocMgr* man = GetCmdMan();
    const VCadJkn* jkn = man ? man->GetCadJkn() : nullptr;
    if (IsSnap() && (!jkn || jkn->isSnapAlwaysMode)) {
        OnSnap(paper, user);
        return;
    }
    ResetSnap(*paper, *user);
}

// Returns 1 when a snap was found, and also when snapping is off or there is no manager, in which
// case the points pass through. With snapping on, 0 means nothing was caught or something needed
// was absent.
int VCadOpsEvent::OnSnap(VPt* paper, VPt* user)
{
    if (!paper || !user) return 0;
    ResetSnap(*paper, *user);
    VCadOpsEventData& s = *m_pData;
    VDocMgr* man = GetCmdMan();
    if (!man || !IsSnap()) return 1;
    VCanvas* view = GetView();

    if (IsSnapShiftTurnAng() && view && view->IsKeyDown(VK_SHIFT)) {
        const VPt* back = GetBackPPt();
        if (!back) return 0;
        const VPt b = *back;
        // The pointer is turned about the previous point so that the base direction lies at angle
        // zero, its angle is brought to a whole multiple of the step, and the inverse of the same
        // matrix turns it back. With a base of 0 and a step of 45 degrees, a pointer at 50 degrees
        // gives k = 1 and lands at 45 degrees, at its old distance.
        VMatrix m;
        m.Move(-b.x, -b.y);
        m.Turn(-GetSnapShiftTurnAng0());
        m.Move(b.x, b.y);
        VPt p = *paper * m;
        const double step = GetSnapShiftTurnAng();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // steps, before the division below. The points are still unchanged at this return.
        if (!(step > 0.0) || !std::isfinite(step)) return 0;
        const int k = VGDtoI(VGGetAngle(b, p) / step);
        const double a = k * step;
        const double dist = VGGetDist(b, p);
        p = VPt{b.x + dist * std::cos(a), b.y + dist * std::sin(a)};
        p = p * ~m;
        *paper = p;
        s.snapPt = p;
        *user = PaperToUser(man, p);
        s.snapUPt = *user;
        return 1;
    }

    VCadSrch* srch = man->GetSrch(-1);
    const VCadJkn* jkn = man->GetCadJkn();
    if (!srch || !jkn || !view) return 0;
    int result = 0;
    srch->SetPosAreaSize(jkn->srchPosAreaSize);
    const VMatrix& pc = view->PCMat();
    // The search radius on paper, used as the reach of the grid snap unless a drawing snap
    // shortens it.
    double limit = srch->GetPosAreaSizeP(pc);
    const VPt raw = s.rawPt;
    if (srch->Snap(pc, man->GetCdb(-1), raw, GetBackPPt(), man->GetMat(-1, -2), paper, user, &s.snapRes)) {
        s.snapPt = *paper;
        s.snapUPt = *user;
        result = 1;
        // A grid point now has to compete with the snap already found: with a radius of 5 and an
        // end point 2 away, the grid is asked with 2. Kind 1 leaves the full radius in force.
        if (s.snapRes.kind != 1) limit = VGGetDist(s.snapPt, raw);
    }

    VCadPage* page = man->GetCadPage(-1);
    if (page && srch->IsSnapType(VCSNAP_GRID)) {
        // The conversion below works on copies, so the page's own grid settings stay as they are.
        VCadGridPrm grid = page->gridPrm;
        VCadGridColPrm colours = page->gridColPrm;
        if (jkn->rulerFlag & 0x02) VCadOpsChgGridPrmUP(page, grid, colours);
        // The grid search starts from the raw point, not from the snapped one. A hit replaces the
        // earlier position and kind.
        VPt q = raw;
        if (VCadGridSnap(grid, &q, limit)) {
            *paper = q;
            s.snapPt = q;
            *user = PaperToUser(man, q);
            s.snapUPt = *user;
            s.snapRes.kind = VCSNAP_GRID;
            result = 1;
        }
    }
    return result;
}

void VCadOpsEvent::OnRubber(CDC* dc, const VPt&, const VPt&, int erase)
{
    VCadOpsEventData& s = *m_pData;
    VDocMgr* man = GetCmdMan();
    VCadSrch* srch = man ? man->GetSrch(-1) : nullptr;
    VCanvas* view = GetView();
    if (!srch || !s.snapValid || !view) return;

    // The label is built only when drawing and is kept in the command's data, so the erasing pass
    // repeats the text that was last drawn.
    if (!erase) {
        const int kind = s.snapRes.kind;
        const CString kindName = VCadOpsGetSnapKindName(kind);
        s.cursorLabel = kindName;
        VDOCMGR_EXEMSGID_GetStatusBarInfoDef info;
        info.snap = kindName;
        CString x = Fixed4(s.snapUPt.x);
        CString y = Fixed4(s.snapUPt.y);
        // The status bar takes the texts here, before blanks are added to line up the cursor
        // label.
        info.x = x;
        info.y = y;
        // Blanks in front line up the decimal points: for 123.4567 and 5.0000 the lengths are 3
        // and 1, so y gets two blanks.
        const int dx = IntPartLen(x);
        const int dy = IntPartLen(y);
        if (dx < dy)
            PadFront(&x, dy - dx);
        else
            PadFront(&y, dx - dy);

        CString z;
        if (kind == VCSNAP_END && s.snapRes.ptIdx != -1) {
            const VGdbRec* r = s.snapRes.recs.Get(0);
            const int idx = s.snapRes.ptIdx;
            // A record that has no height, neither as a whole nor at the snapped point, hands the
            // question to its parent. If no finite height is found, z stays empty and its line is
            // left out.
            if (r && !VCDataIsH(r, -1) && !VCDataIsH(r, idx)) r = r->GetParent(-1);
            if (r && (VCDataIsH(r, -1) || VCDataIsH(r, idx))) {
                double h = 0.0;
                if (VCDataGetH(r, &h, -1) && std::isfinite(h)) z = Fixed4(h);
            }
        }
        info.z = z;
        if (!z.IsEmpty()) {
            // x and y already have equal integer lengths, so measuring y is enough, and both must
            // be shifted together when z is longer.
            const int ly = IntPartLen(y);
            const int lz = IntPartLen(z);
            if (lz > ly) {
                PadFront(&x, lz - ly);
                PadFront(&y, lz - ly);
            } else {
                PadFront(&z, ly - lz);
            }
        }

        // Coordinates at the cursor only for commands that ask for them and while the user's
        // information display is on; the status bar always has them.
        const VCadJkn* jkn = man->GetCadJkn();
        if (!IsCursorTextDraw() && jkn && (jkn->flag & 0x01)) {
            CString label = s.cursorLabel;
            const auto addLine = [&label](const char* head, const CString& value) {
                // The line break goes in only after existing text, so a label without a snap name
                // starts directly with the X line.
                if (!label.IsEmpty()) label += "\r\n";
                label += head;
                label += value;
            };
            addLine("X:", x);
            addLine("Y:", y);
            if (!z.IsEmpty()) addLine("Z:", z);
            s.cursorLabel = label;
        } else {
            s.cursorLabel.Empty();
        }
        man->SetStatusBarInfo(&info);
    }

    const UINT set = view->GetMouseType();
    // The snap cursor depends on the mouse type, but the status bar above has been updated
    // whatever the type is.
    if ((set == 0 || set == 1) && dc) {
        int kind = s.snapRes.kind;
        srch->DrawSnapCursor(dc, view->PCMat(), s.rawPt, s.snapPt, &kind, &s.cursorLabel);
    }
}
