/*
 * Gives calculation elements their link to a document and the services built on it. Init looks up
 * the database, calculation group, coordinate system and data block and stores them in m_pData,
 * from which the accessors read; it must succeed before code relies on them. Number texts follow
 * the document's rounding rules when a manager is bound and a fixed format otherwise. Point naming
 * also consults the coordinate table, and titles fall back to the calculation's name.
 */
#include "VSurvCompElm.h"
#include "VSurvCompElmData.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadJkn.h"
#include "VCadZahyo.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VChooser.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VFileIO.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompCsv.h"
#include "VSurvCompFile.h"
#include "VSurvCompWork.h"
#include "VSysReg.h"
#include "VTextCodec.h"
#include "VUndoJob.h"
#include "VWildCard.h"

#include "CDC.h"
#include "VCEx.h"
#include "VCadDraw.h"

#include "VOpenUrl.h"
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

using namespace vsurvcomp_elm;

#define VSURVCOMP_REG_SECTION "計算共通"

namespace vsurvcomp_elm {

// Horizontal and vertical alignment of a text anchor mode.
void AnchorToAlign(int mode, VStringPrm* prm)
{
    // hAlign is 2 for the C modes, 1 for the R modes and 0 for LM; vAlign is 1 for the B modes and
    // 2 for the M modes. A mode not listed gets 0 and 1, a pair no listed mode has.
    switch (mode) {
    case VSURVCOMP_ANCHOR_CB:
        prm->hAlign = 2;
        prm->vAlign = 1;
        break;
    case VSURVCOMP_ANCHOR_RB:
        prm->hAlign = 1;
        prm->vAlign = 1;
        break;
    case VSURVCOMP_ANCHOR_RM:
        prm->hAlign = 1;
        prm->vAlign = 2;
        break;
    case VSURVCOMP_ANCHOR_LM:
        prm->hAlign = 0;
        prm->vAlign = 2;
        break;
    case VSURVCOMP_ANCHOR_CM:
        prm->hAlign = 2;
        prm->vAlign = 2;
        break;
    default:
        prm->hAlign = 0;
        prm->vAlign = 1;
        break;
    }
}

// The save dialog of the outputs; 1 with the chosen path.
int AskSavePath(VDocMgr* mgr, const CString& name, const char* entry, const char* value, const char* ext,
                const char* filter, CString* path)
{
    VFileChooserRequest req;
    req.parent = mgr ? mgr->GetFrameWnd() : nullptr;
    req.open = 0;
    req.filter = filter;
    req.defExt = ext;
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_EXPLORER;
    req.initialName = name;
    // The path remembered under entry and value is offered only when the caller suggests no name.
    if (req.initialName.IsEmpty()) VSysGetUserReg(VSURVCOMP_REG_SECTION, entry, value, &req.initialName);
    CString chosen;
    // On cancel neither the remembered path nor *path is changed.
    if (!VFileChooser(req, &chosen)) return 0;
    VSysSetUserReg(VSURVCOMP_REG_SECTION, entry, value, chosen);
    *path = chosen;
    return 1;
}

// No manager or no settings reads as 0, so callers see every flag bit as off.
BYTE CadFlag(VDocMgr* mgr)
{
    const VCadJkn* jkn = mgr ? mgr->GetCadJkn() : nullptr;
    return jkn ? jkn->flag : 0;
}

} // namespace vsurvcomp_elm

// The data block exists from construction on, so the accessors can read it before Init and get
// null pointers or defaults.
VSurvCompElm::VSurvCompElm() : m_pData(std::make_unique<VSurvCompElmData>()) {}

VSurvCompElm::~VSurvCompElm() = default;

int VSurvCompElm::Init(VDocMgr* manager, CWnd* parent)
{
    VSurvCompElmData& d = *m_pData;
    // Everything from an earlier binding is dropped first, so a failed second Init cannot leave
    // pointers into the previous document.
    d.zahyo.reset();
    d.mgr = nullptr;
    d.cdb = nullptr;
    d.mat = nullptr;
    d.matNo = -1;
    d.grp = nullptr;
    d.blk = nullptr;
    // A null parent makes the failure silent; the return value 0 is then the only sign of it.
    auto fail = [&](const char* text) {
        if (parent) VMessageBox(parent, text, GetCalcName(), MB_OK);
        return 0;
    };
    if (!manager) return fail("計算データを作成できません。");
    // Set before the checks, so after a later failure GetDocMgr still returns the manager. Only
    // the return value tells whether the binding is complete.
    d.mgr = manager;
    d.cdb = manager->GetCdb(-1);
    if (!d.cdb) return fail("データベースが存在しません。");
    d.grp = VCadGetCalcGrp(d.cdb);
    if (!d.grp) return fail("計算グループが存在しません。");
    d.mat = VCadGetCalcMat(d.cdb);
    if (!d.mat) return fail("計算座標系が存在しません。");
    d.matNo = VCadGetCalcMatNo(d.cdb);
    d.blk = VCadGetZahyoBlk(d.grp);
    if (!d.blk) return fail("計算データが存在しません。");
    // Made last because it needs the database found above. It is the one object here that the
    // element owns; the others are plain pointers.
    d.zahyo = std::make_unique<VCadZahyo>();
    d.zahyo->Init(d.cdb);
    if (!d.zahyo->GetZahyoBlk()) return fail("座標データが存在しません。");
    return 1;
}

void VSurvCompElm::Clear() {}
VDocMgr* VSurvCompElm::GetDocMgr() { return m_pData->mgr; }
VCMat* VSurvCompElm::GetMat() { return m_pData->mat; }
int VSurvCompElm::GetMatNo() { return m_pData->matNo; }
VCGrp* VSurvCompElm::GetGrp() { return m_pData->grp; }
VCBlk* VSurvCompElm::GetBlk() { return m_pData->blk; }
// The pointer is valid only until the next Init, which destroys the object, or until the element
// goes.
VCadZahyo* VSurvCompElm::GetZahyo() { return m_pData->zahyo.get(); }
VCCdb* VSurvCompElm::GetCdb() { return m_pData->cdb; }

int VSurvCompElm::CalcMessageBox(const CString& text, UINT type)
{
    VDocMgr* mgr = GetDocMgr();
    return VMessageBox(mgr ? mgr->GetFrameWnd() : nullptr, text, GetCalcName(), type);
}

namespace {

using VRndText = CString (VDocMgr::*)(const double&, int);

CString RuleText(VDocMgr* mgr, VRndText rule, const double& v, int mode, const char* fixed)
{
    // With a manager, rule and mode decide the text. Without one, mode is ignored and the value is
    // printed as it stands: 12.34567 with "%.3f" gives 12.346.
    if (mgr) return (mgr->*rule)(v, mode);
    CString s;
    s.Format(fixed, v);
    return s;
}

} // namespace

CString VSurvCompElm::DText(const double& v, int mode)
{
    return RuleText(GetDocMgr(), &VDocMgr::DRndText, v, mode, "%.3f");
}

CString VSurvCompElm::ZText(const double& v, int mode)
{
    return RuleText(GetDocMgr(), &VDocMgr::ZRndText, v, mode, "%.3f");
}

CString VSurvCompElm::HText(const double& v, int mode)
{
    return RuleText(GetDocMgr(), &VDocMgr::HRndText, v, mode, "%.3f");
}

CString VSurvCompElm::MText(const double& v, int mode)
{
    return RuleText(GetDocMgr(), &VDocMgr::MRndText, v, mode, "%.3f");
}

CString VSurvCompElm::AText(const double& radians, int mode)
{
    // Without a manager the angle stays in radians: 1.5707963 gives 1.570796.
    return RuleText(GetDocMgr(), &VDocMgr::ARndText, radians, mode, "%.6f");
}

CString VSurvCompElm::ATextPrint(const double& radians, int mode)
{
    return RuleText(GetDocMgr(), &VDocMgr::ARndText2, radians, mode, "%.6f");
}

CString VSurvCompElm::NumText(VCmdCalcNum kind, const double& v, int mode)
{
    // A kind without a case of its own is written as a distance is, through DText.
    switch (kind) {
    case VCmdCalcNum::Angle: return AText(v, mode);
    case VCmdCalcNum::Height: return HText(v, mode);
    case VCmdCalcNum::Coord: return ZText(v, mode);
    case VCmdCalcNum::Area: return MText(v, mode);
    default: return DText(v, mode);
    }
}

// ---- names and identity

CString VSurvCompElm::NextPtName(const CString& name, int check)
{
    // An empty result means there is no next name: the given name is empty, the step is 0, the
    // name cannot be stepped, or the search gave up. With check 0 the first candidate is returned
    // without asking whether it is taken.
    const int step = VCmdCalcPtNameStep(GetDocMgr());
    if (name.IsEmpty() || step == 0) return CString();
    CString cand = name;
    if (!VWCStrNoPlus(&cand, step)) return CString();
    if (check) {
        // Bounded: the name's number can only step so many times before the table runs out.
        for (int guard = 0; guard < 10000000; ++guard) {
            // A name is taken when the element itself uses it or the coordinate table lists it; -1
            // from NameToIdx means not found. Without a table only IsPtName decides.
            const bool used = IsPtName(cand) || (GetZahyo() && GetZahyo()->NameToIdx(cand) != -1);
            if (!used) return cand;
            // Steps on from the rejected candidate, not from the original name, so each pass moves
            // one step further.
            if (!VWCStrNoPlus(&cand, step)) return CString();
        }
        return CString();
    }
    return cand;
}

// Claims no names, so with this version NextPtName checks against the coordinate table alone.
int VSurvCompElm::IsPtName(const CString&) { return 0; }
unsigned int VSurvCompElm::GetID() { return 0; }
CString VSurvCompElm::GetCalcName() { return CString(); }
CString* VSurvCompElm::CalcTitle() { return nullptr; }

CString VSurvCompElm::ReportTitle()
{
    // A null title and an empty one are treated alike: both give the calculation's name.
    const CString* own = CalcTitle();
    return own && !own->IsEmpty() ? *own : GetCalcName();
}
