/*
 * Reads a series of photographs, keeps those with a GPS position and places each one centred on
 * that position, scaled and turned. The load callback fills the position and altitude lists in
 * step with the accepted images, and the placing callback uses the same index into them and into
 * the directions. Positions pass through the page matrix first, so directions, images and track
 * are all computed in the converted coordinates. Images and the optional track line are stored
 * together at the end, and the settings are saved on every way out after the dialog is accepted.
 */
#include "VImageTrackingRead.h"

#include "VImgGpsPos.h"

#include "AutoPosDlg.h"
#include "CStringArray.h"
#include "VCBuff.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCalcKeiPrm.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VImgSeries.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPoly.h"
#include "VRectAng.h"
#include "VUndoJob.h"

#include <cmath>
#include <memory>

namespace {

const char* const kTitle = "画像(追尾)";

double Direction(const VPt& a, const VPt& b) { return VGetAngle(a.x, a.y, b.x, b.y); }
double Dist(const VPt& a, const VPt& b) { return VGetDist(a.x, a.y, b.x, b.y); }

// The first position after j that is not on P[j]; -1 when there is none.
int NextDistinct(const std::vector<VPt>& p, int j)
{
    // Skips repeated positions, because two equal points have no direction between them.
    for (int k = j + 1; k < static_cast<int>(p.size()); ++k)
        if (!VIsZero(Dist(p[j], p[k]))) return k;
    return -1;
}

} // namespace

int VImgGetGpsPos(VDocMgr* manager, VCImageTag* tag, double* x, double* y, double* altitude)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    return doc ? VImgGetGpsPos(doc->keiPrm, tag, x, y, altitude) : 0;
}

std::vector<double> VImgTrackDirections(const std::vector<VPt>& p, int mode)
{
    const int n = static_cast<int>(p.size());
    std::vector<double> out(n, 0.0);
    // The direction of the previous photograph. Every case that breaks without setting theta
    // inherits it, which covers the last photograph and standstills; before any direction is known
    // it is 0.
    double prev = 0;
    int start = 1;
    const double corner = VDegToRad(30.0);
    for (int j = 0; j < n; ++j) {
        const bool last = j == n - 1;
        const int next = NextDistinct(p, j);
        double theta = prev;
        switch (mode) {
        case AUTOPOS_MODE_A:
            // Each looks toward the next position. For (0,0), (10,0), (10,10) the result is 0, 90
            // and 90 degrees, the last one inherited.
            if (!last && next >= 0) theta = Direction(p[j], p[next]);
            break;
        case AUTOPOS_MODE_B:
            // Only the first looks ahead; the others get their direction from prev, set at the end
            // of the loop. The same three points give 0, 0 and 90 degrees.
            if (j == 0 && next >= 0) theta = Direction(p[j], p[next]);
            break;
        case AUTOPOS_MODE_C: {
            // Less than 1 unit from the previous position counts as not having moved, so position
            // noise does not swing the image.
            if (last || (j > 0 && Dist(p[j], p[j - 1]) < 1.0)) break;
            int ahead = j + 1;
            for (int k = j + 1; k < n; ++k)
                if (Dist(p[j], p[k]) > 1.0) {
                    ahead = k;
                    break;
                }
            // At the start, or right after a corner, the direction is taken afresh without a
            // corner test.
            if (j == 0 || start) {
                theta = Direction(p[j], p[ahead]);
                start = 0;
                break;
            }
            int back = j - 1;
            for (int k = j - 1; k >= 0; --k)
                if (Dist(p[j], p[k]) > 1.0) {
                    back = k;
                    break;
                }
            // The angle at p[j] between the points behind and ahead is pi on a straight run. An
            // angle of 170 degrees deviates by 10 and follows the track; 90 degrees deviates by
            // 90, a corner, so this photograph keeps the old direction and start makes the next
            // one take a new direction.
            const double k = VGetInAngle(p[back].x, p[back].y, p[ahead].x, p[ahead].y, p[j].x, p[j].y, 1);
            const double pi = VGetPi();
            const double deviation = k < pi ? pi - k : k - pi;
            if (deviation >= corner) {
                start = 1;
            } else {
                theta = Direction(p[j], p[ahead]);
            }
            break;
        }
        case AUTOPOS_MODE_D:
            // Photographs go in pairs: 0, 2, 4 and so on look ahead, and each odd one shares the
            // direction of the one before it.
            if (j % 2 == 0 && !last && next >= 0) theta = Direction(p[j], p[next]);
            break;
        default: break;
        }
        out[j] = theta;
        prev = theta;
        // Each later image looks along the step that led to it.
        if (mode == AUTOPOS_MODE_B && next >= 0) prev = Direction(p[j], p[next]);
    }
    return out;
}

VCadOpsEvent* VImageTrackingRead(VDocMgr* manager)
{
    VCadDoc* doc = manager ? manager->GetCadData() : nullptr;
    VCadPage* page = manager ? manager->GetCadPage(-1) : nullptr;
    VCanvas* view = manager ? manager->GetView() : nullptr;
    if (!doc || !page) return nullptr;
    AutoPosSetting s;
    s.Load();
    const int choice = s.RunDialog(view);
    // The only exit after the dialog that does not save the settings.
    if (choice == AUTOPOS_CANCEL) return nullptr;
    const std::vector<CString> paths = VImgChooseSeries(view, "CMDAUTOPOS", choice, kTitle, 1);
    if (paths.empty()) {
        s.Save();
        return nullptr;
    }
    VCMat* mat = manager->GetMat(-1, -2);
    std::vector<VPt> pos;
    std::vector<double> alt;
    VImgSeriesLoad load = VImgLoadSeries(manager, kTitle, paths, [&](VCImage* rec) {
        VCImageTag tag;
        tag.SetBitmap(rec->GetBitmap());
        // HUGE_VAL stands for "no altitude"; the placing step tests for it and then leaves out the
        // altitude scaling.
        double x = 0, y = 0, a = HUGE_VAL;
        const int ok = VImgGetGpsPos(manager, &tag, &x, &y, &a);
        tag.Flush();
        // Rejecting the image before anything is pushed keeps pos and alt aligned with
        // load.images.
        if (!ok) return false;
        if (mat) mat->GetVGMat().ConvXYUP(&x, &y);
        pos.push_back(VPt{x, y});
        alt.push_back(a);
        return true;
    });
    if (load.cancelled) {
        s.Save();
        return nullptr;
    }
    const int n = static_cast<int>(load.images.size());
    if (n == 0) {
        VMessageBox(view, "読み込める画像が存在しませんでした。", kTitle, MB_OK | MB_ICONERROR);
        s.Save();
        return nullptr;
    }
    const bool correct = s.IsHHoseiSW && !s.FilePath.IsEmpty() && VFileIsFile(s.FilePath) == 1;
    double scale = 1.0;
    // A page without a matrix record takes the typed direction as it stands.
    double fixed = s.Ang;
    if (mat) {
        scale = mat->GetVGMat().GetScaleX();
        // The typed angle is carried over as two points 10 units apart, so whatever the matrix
        // does to directions is included in fixed.
        double x0 = 0, y0 = 0, x1 = 10 * std::cos(s.Ang), y1 = 10 * std::sin(s.Ang);
        mat->GetVGMat().ConvXYUP(&x0, &y0);
        mat->GetVGMat().ConvXYUP(&x1, &y1);
        fixed = VGetAngle(x0, y0, x1, y1);
    }
    // One photograph has no direction of travel; without a typed angle it is then placed unturned.
    const std::vector<double> dirs = n >= 2 ? VImgTrackDirections(pos, s.AutoMode) : std::vector<double>{};
    CString correctionFailed;
    VPoly track;
    const int placed = VImgPlaceSeries(
        manager, kTitle, correct ? "画像サイズ調整（レンズ歪補正）中 (%d / %d)" : "画像サイズ調整中 (%d / %d)", &load,
        correct, s.FilePath,
        [&](int j, VCImage* rec) {
            auto* place = dynamic_cast<VRectAng*>(rec->GetVShape());
            if (!place) return;
            const VPt c = place->GetCenter();
            VMatrix m;
            // The centre goes to the origin first, so that scaling and turning leave it there and
            // the last move puts it exactly on the position. Another order would shift the image.
            m.Move(-c.x, -c.y);
            // Altitude 150 with reference height 100 enlarges by 1.5, and a typed factor of 2
            // makes that 3. Zero factors are skipped, as they would shrink the image to a point.
            if (alt[j] != HUGE_VAL && !VIsZero(alt[j]) && !VIsZero(s.refHeight)) m.Scale(alt[j] / s.refHeight);
            if (!VIsZero(s.Scl)) m.Scale(s.Scl);
            if (!VIsZero(scale)) m.Scale(scale);
            if (s.AngSW)
                m.Turn(fixed - VGetPi() / 2);
            else if (n >= 2)
                m.Turn(dirs[j] - VGetPi() / 2);
            m.Move(pos[j].x, pos[j].y);
            track.AddPt(pos[j]);
            place->Matrix(m);
        },
        &correctionFailed);
    std::unique_ptr<VCElm> line;
    if (placed && s.PolySW && track.GetPtNum() > 0) {
        auto* shape = new VPoly(track);
        // The track was collected in converted coordinates, so it is converted back before it
        // becomes a record.
        if (mat) shape->MatrixPU(~mat->GetVGMat());
        line.reset(VCElmClone(shape, &page->curAttr));
        line->SetMatNo(manager->GetNowMatNo());
        line->SetLayerNo(manager->GetNowLayerNo());
    }
    if (!placed || !VImgStoreSeries(manager, &load, std::move(line))) {
        s.Save();
        return nullptr;
    }
    VImgSeriesReport(view, doc, kTitle, load.failed, correctionFailed);
    s.Save();
    return nullptr;
}
