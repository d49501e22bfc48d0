/*
 * Scales a chosen set of image files to one height and lays them out as a grid from a clicked
 * point. Begin goes straight to Choose, which fills m_fileList; a left click then stores m_placePt
 * and runs Place, which loads the files, works out their corners and hands the images on to be
 * stored. Place ends the command whether or not it succeeded. The dialog settings are loaded in
 * the constructor and saved in the destructor, so they outlast the command.
 */
#include "VCadOpsImageAutoPos2.h"

#include "VCBuff.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDocMgr.h"
#include "VFileOps.h"
#include "VGdbTbl.h"
#include "VImgSeries.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRectAng.h"
#include "VUndoJob.h"

#include <algorithm>
#include <memory>

namespace {

const char* const kTitle = "画像整列配置";

} // namespace

// A column is filled downwards before the next one starts. With top (0, 100), widths 30, 50 and
// 20, height 40, gap 5 and count 2 the corners are (0, 60), (0, 15) and (55, 60): the third image
// begins a column at 50 + 5. A count of 1 or less gives every image a column of its own.
std::vector<VPt> VImgGridCorners(const VPt& top, const std::vector<double>& widths, double height, double gap,
                                 int count)
{
    std::vector<VPt> out;
    double x = top.x, y = top.y, widest = 0;
    int j = 0;
    for (double w : widths) {
        out.push_back(VPt{x, y - height});
        widest = std::max(widest, w);
        if (++j < count) {
            y -= height + gap;
        } else {
            y = top.y;
            x += widest + gap;
            j = 0;
        }
    }
    return out;
}

VCadOpsImageAutoPos2::VCadOpsImageAutoPos2(VDocMgr* manager) : VImgCmd(manager, kTitle) { m_setting.Load(); }

VCadOpsImageAutoPos2::~VCadOpsImageAutoPos2() { m_setting.Save(); }

void VCadOpsImageAutoPos2::Begin()
{
    VImgCmd::Begin();
    ButtonMouseMoveRun(VIMGAUTOPOS2_ID_CHOOSE);
}

void VCadOpsImageAutoPos2::Choose()
{
    SetPrompt("画像選択してください。");
    m_fileList.clear();
    MonitorOff();
    const int choice = m_setting.RunDialog(GetView());
    if (choice != AUTOPOS_CANCEL) m_fileList = VImgChooseSeries(GetView(), "CMDAUTOPOS2", choice, kTitle, 0);
    if (m_fileList.empty()) {
        VMessageBox(GetView(), "読み込める画像が存在しませんでした。", kTitle, MB_OK | MB_ICONERROR);
        Quit();
        return;
    }
    MonitorOn();
    SetPrompt("配置してください。");
}

void VCadOpsImageAutoPos2::Place()
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    VCGrp* grp = man ? man->GetGrp(-1) : nullptr;
    VCanvas* view = GetView();
    if (!doc || !grp) {
        Quit();
        return;
    }
    MonitorOff();
    const double hSize = m_setting.HSize;
    // The shape becomes an unturned rectangle at the origin whose width follows the height: 200 by
    // 100 with an HSize of 50 turns into 100 by 50. A height of zero is refused before it can
    // divide.
    VImgSeriesLoad load = VImgLoadSeries(man, kTitle, m_fileList, [hSize](VCImage* rec) {
        auto* place = dynamic_cast<VRectAng*>(rec->GetVShape());
        if (!place || VIsZero(place->GetDy())) return false;
        const double w = hSize / place->GetDy() * place->GetDx();
        *place = VRectAng(0, 0, w, hSize, 0);
        return true;
    });
    const int n = static_cast<int>(load.images.size());
    if (load.cancelled || n == 0) {
        if (!load.cancelled) VMessageBox(view, "読み込める画像が存在しませんでした。", kTitle, MB_OK | MB_ICONERROR);
        Quit();
        return;
    }
    const bool correct = m_setting.IsHHoseiSW && !m_setting.FilePath.IsEmpty() && VFileIsFile(m_setting.FilePath) == 1;
    std::vector<double> widths;
    // The cast relies on the loading callback having refused shapes that are not a VRectAng.
    for (auto& rec : load.images) widths.push_back(static_cast<VRectAng*>(rec->GetVShape())->GetDx());
    const std::vector<VPt> corners = VImgGridCorners(m_placePt, widths, hSize, m_setting.MarSize, m_setting.HCnt);
    CString correctionFailed;
    const int placed = VImgPlaceSeries(
        man, kTitle, correct ? "画像配置（レンズ歪補正）中 (%d / %d)" : "画像配置中 (%d / %d)", &load, correct,
        m_setting.FilePath,
        [&corners](int j, VCImage* rec) {
            // The rectangle still sits at the origin, so a plain move by the corner puts it into
            // its cell. The corners were built from load.images, so j has to count in that order.
            VMatrix m;
            m.Move(corners[j].x, corners[j].y);
            rec->GetVShape()->Matrix(m);
        },
        &correctionFailed);
    if (placed && VImgStoreSeries(man, &load, nullptr))
        VImgSeriesReport(view, doc, kTitle, load.failed, correctionFailed);
    Quit();
}

void VCadOpsImageAutoPos2::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (msg == WM_RBUTTONDOWN) {
        Quit();
        return;
    }
    if (msg != WM_LBUTTONDOWN || m_fileList.empty()) return;
    m_placePt = p;
    ButtonMouseMoveRun(VIMGAUTOPOS2_ID_PLACE);
}

void VCadOpsImageAutoPos2::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT:
    case VIMGCMD_ID_BACK: Quit(); return;
    case VIMGAUTOPOS2_ID_CHOOSE: Choose(); return;
    case VIMGAUTOPOS2_ID_PLACE: Place(); return;
    default: return;
    }
}
