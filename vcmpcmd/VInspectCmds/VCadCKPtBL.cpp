#include "VCadCKPtBL.h"

#include "VCadDoc.h"
#include "VCadOpsWebMap.h"
#include "VCalcKeiPrm.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGeom.h"
#include "VMessageBox.h"
#include "VOpenUrl.h"
#include "VRound.h"
#include "VTextCodec.h"
#include "VWinMsg.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include <cmath>

namespace {

const char* const kTitle = "GoogleMaps位置確認";

} // namespace

bool VCadCKPtToDeg(const VCalcKeiPrm& zone, const VPt& user, double* latDeg, double* lonDeg)
{
    double b = 0.0, l = 0.0;
    if (!VCalcXYtoBL(zone, user.x, user.y, &b, &l, nullptr, nullptr)) return false;
    const double lat = VRadToDeg(b), lon = VRadToDeg(l);
    if (!std::isfinite(lat) || !std::isfinite(lon)) return false;
    if (latDeg) *latDeg = lat;
    if (lonDeg) *lonDeg = lon;
    return true;
}

CString VCadCKPtBLText(const double& latDeg, const double& lonDeg)
{
    const VRound r(9, 5, 1);
    CString lat, lon;
    r.ToText(latDeg, &lat);
    r.ToText(lonDeg, &lon);
    return lat + "\t" + lon + "\r\n";
}

VCadCKPtBL::VCadCKPtBL(VDocMgr* manager) : VCadOpsPtCmd(manager, kTitle) {}

CString VCadCKPtBL::GetPrompt()
{
    return "[GoogleMaps位置確認] 確認する位置を入力してください。(緯度経度DEGをクリップボードへ出力します)";
}

void VCadCKPtBL::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsLClick(msg))
        ShowPosition(u);
    else if (IsRClick(msg))
        Quit();
}
bool VCadCKPtBL::ShowPosition(const VPt& user)
{
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    double lat = 0.0, lon = 0.0;
    if (!doc || !VCadCKPtToDeg(doc->keiPrm, user, &lat, &lon)) {
        VMessageBox(GetView(), "この位置の緯度経度を求めることができません。座標系の設定を確認してください。", kTitle,
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    if (QClipboard* clip = QGuiApplication::clipboard()) clip->setText(VToQString(VCadCKPtBLText(lat, lon)));
    QUrl url;
    if (!VCadMapUrl(VCadMapQuery('E', lon, 'N', lat), &url)) {
        VMessageBox(GetView(), kVCadMapAddressBad, kTitle, MB_OK | MB_ICONWARNING);
        return true;
    }
    VOpenUrl(url);
    return true;
}

UINT VCadCKPtBL::GetRButtonMouseMoveCmdID(int item)
{
    // Typed entry of one point at a time; back and quit both end the command, as it holds no points.
    if (item == VCADOPS_PT_ITEM_TYPED) return VCADOPS_INPUTPOS_FIRST + 1;
    return VCadOpsPtCmd::GetRButtonMouseMoveCmdID(item);
}
