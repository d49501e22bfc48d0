#include "VCadJkn.h"

#include "VCadDocBytes.h"
#include "VCadRnd.h"
#include "VSysReg.h"

#include <cstring>

namespace {

const char* const kSection = "VCADDOC";

// A binary value is taken only when it has exactly the field's size.
template <typename T> void Get(const CString& entry, const char* name, T* field)
{
    if (VSysSizeUserReg(kSection, entry, name) != sizeof(T)) return;
    T v;
    if (VSysGetUserReg(kSection, entry, name, &v, sizeof(T))) *field = v;
}

template <typename T> void Set(const CString& entry, const char* name, const T& v)
{
    VSysSetUserReg(kSection, entry, name, static_cast<const void*>(&v), static_cast<DWORD>(sizeof(T)));
}

void GetText(const CString& entry, const char* name, CString* field)
{
    CString v;
    if (VSysGetUserReg(kSection, entry, name, &v)) *field = v;
}

CString Numbered(const char* fmt, int n)
{
    CString s;
    s.Format(fmt, n);
    return s;
}

} // namespace

void VCadJknGetUserReg(const CString& entry, VCadJkn* j)
{
    if (!j) return;
    Get(entry, "CJ_BackCol", &j->backCol);
    Get(entry, "CJ_RulerCol", &j->rulerCol);
    Get(entry, "CJ_ZoomRectMode", &j->zoomRectMode);
    Get(entry, "CJ_IsMoveViewRect", &j->isMoveViewRect);
    Get(entry, "CJ_MoveViewRectLimit", &j->moveViewRectLimit);
    Get(entry, "CJ_MouseWheel", &j->mouseWheel);
    Get(entry, "CJ_MouseWheelShift", &j->mouseWheelShift);
    Get(entry, "CJ_MouseWheelCtrl", &j->mouseWheelCtrl);
    for (int i = 0; i < 4; ++i) Get(entry, Numbered("CJ_LRBtnCmdId%d", i), &j->lrBtnCmdId[i]);
    for (int i = 0; i < 4; ++i) Get(entry, Numbered("CJ_RBtnCmdId%d", i), &j->rBtnCmdId[i]);
    Get(entry, "CJ_IsSnapAlwaysMode", &j->isSnapAlwaysMode);
    Get(entry, "CJ_SrchPosAreaSize", &j->srchPosAreaSize);
    Get(entry, "CJ_SnapShiftTurnAng", &j->snapShiftTurnAng);
    Get(entry, "CJ_RulerFlag", &j->rulerFlag);
    GetText(entry, "CJ_vGdbAttrFile", &j->attrFile);
    Get(entry, "CJ_Flag", &j->flag);
    GetText(entry, "CJ_vCPElmJknFile", &j->elmJknFile);
    GetText(entry, "CJ_vCPListJknFile", &j->listJknFile);
    Get(entry, "CJ_Flag2", &j->flag2);
    Get(entry, "SrchElmFlag", &j->srchElmFlag);
}

void VCadJknSetUserReg(const CString& entry, const VCadJkn* j)
{
    if (!j) return;
    const VSysRegBatch batch;
    Set(entry, "CJ_BackCol", j->backCol);
    Set(entry, "CJ_RulerCol", j->rulerCol);
    Set(entry, "CJ_ZoomRectMode", j->zoomRectMode);
    Set(entry, "CJ_IsMoveViewRect", j->isMoveViewRect);
    Set(entry, "CJ_MoveViewRectLimit", j->moveViewRectLimit);
    Set(entry, "CJ_MouseWheel", j->mouseWheel);
    Set(entry, "CJ_MouseWheelShift", j->mouseWheelShift);
    Set(entry, "CJ_MouseWheelCtrl", j->mouseWheelCtrl);
    for (int i = 0; i < 4; ++i) Set(entry, Numbered("CJ_LRBtnCmdId%d", i), j->lrBtnCmdId[i]);
    for (int i = 0; i < 4; ++i) Set(entry, Numbered("CJ_RBtnCmdId%d", i), j->rBtnCmdId[i]);
    Set(entry, "CJ_IsSnapAlwaysMode", j->isSnapAlwaysMode);
    Set(entry, "CJ_SrchPosAreaSize", j->srchPosAreaSize);
    Set(entry, "CJ_SnapShiftTurnAng", j->snapShiftTurnAng);
    Set(entry, "CJ_RulerFlag", j->rulerFlag);
    VSysSetUserReg(kSection, entry, "CJ_vGdbAttrFile", j->attrFile);
    Set(entry, "CJ_Flag", j->flag);
    VSysSetUserReg(kSection, entry, "CJ_vCPElmJknFile", j->elmJknFile);
    VSysSetUserReg(kSection, entry, "CJ_vCPListJknFile", j->listJknFile);
    Set(entry, "CJ_Flag2", j->flag2);
    Set(entry, "SrchElmFlag", j->srchElmFlag);
}

void VCadRndGetUserReg(const CString& entry, VCadRnd* r)
{
    if (!r) return;
    for (int d = 1; d <= kVCadRndNum; ++d) {
        VRound& disp = r->disp[d - 1];
        VRound& calc = r->calc[d - 1];
        Get(entry, Numbered("RD_Keta%d", d), &disp.digits);
        Get(entry, Numbered("RD_Form%d", d), &disp.mode);
        Get(entry, Numbered("RD_Unit%d", d), &disp.unit);
        Get(entry, Numbered("RC_Keta%d", d), &calc.digits);
        Get(entry, Numbered("RC_Form%d", d), &calc.mode);
        Get(entry, Numbered("RC_Unit%d", d), &calc.unit);
    }
    Get(CString("VCadRnd"), "AngTextMode", &r->angTextMode);
}

void VCadRndSetUserReg(const CString& entry, const VCadRnd* r)
{
    if (!r) return;
    for (int d = 1; d <= kVCadRndNum; ++d) {
        const VRound& disp = r->disp[d - 1];
        const VRound& calc = r->calc[d - 1];
        Set(entry, Numbered("RD_Keta%d", d), disp.digits);
        Set(entry, Numbered("RD_Form%d", d), disp.mode);
        Set(entry, Numbered("RD_Unit%d", d), disp.unit);
        Set(entry, Numbered("RC_Keta%d", d), calc.digits);
        Set(entry, Numbered("RC_Form%d", d), calc.mode);
        Set(entry, Numbered("RC_Unit%d", d), calc.unit);
    }
    Set(CString("VCadRnd"), "AngTextMode", r->angTextMode);
}

void VCadZKeiGetUserReg(const CString& entry, BYTE* zone, VCalcKeiPrm* prm)
{
    if (zone) Get(entry, "KeiNo", zone);
    if (!prm || VSysSizeUserReg(kSection, entry, "VCalcKeiPrm") != vcaddoc::kKeiPrmBytes) return;
    BYTE b[vcaddoc::kKeiPrmBytes];
    if (VSysGetUserReg(kSection, entry, "VCalcKeiPrm", b, sizeof b)) vcaddoc::KeiPrmFromBytes(b, prm);
}

void VCadZKeiSetUserReg(const CString& entry, const BYTE* zone, const VCalcKeiPrm* prm)
{
    if (zone) Set(entry, "KeiNo", *zone);
    if (prm) {
        BYTE b[vcaddoc::kKeiPrmBytes];
        vcaddoc::KeiPrmToBytes(*prm, b);
        VSysSetUserReg(kSection, entry, "VCalcKeiPrm", static_cast<const void*>(b), static_cast<DWORD>(sizeof b));
    }
}
