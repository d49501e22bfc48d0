// The five coordinate transforms as descriptions: 座標変換(主→副) (template 6000) and (副→主)
// (6001), whose origin and angle the user types or picks; 座標変換(２点) (6002), whose origin, angle
// and scale come from its two control points; アフィン変換 (6008); and ヘルマート変換 (6009, with its
// fitted parameters, the fixed-ratio check box and the residual line of the current common point).

#include "ZPairDesc.h"

#include "VCalcGrid.h"
#include "VCalcHelmert.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"
#include "VGeom.h"
#include "ZAffineData.h"
#include "ZCoordCmd.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

namespace {

constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
constexpr int kMat3BaseId = 3002;

const VDlgItem kMatOwn[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 73, 216, 259, nullptr, kGrid},
};
const VDlgItem kMat3Own[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {kMat3BaseId, VDlgKind::Custom, 7, 73, 216, 41, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 116, 216, 216, nullptr, kGrid},
};
const VDlgItem kAffineOwn[] = {
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 41, 216, 91, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 134, 216, 198, nullptr, kGrid},
};
const VDlgItem kHelmertOwn[] = {
    {ZHELMERTDLG_ID_FIXRATIO, VDlgKind::CheckBox, 186, 28, 94, 10, kZHelmertFields[0].title, VDS_TABSTOP},
    {ZHELMERTDLG_ID_RESIDUAL, VDlgKind::Static, 283, 29, 261, 8, nullptr, 0},
    {ZHELMERTDLG_ID_PRM, VDlgKind::Custom, 7, 41, 216, 30, nullptr, kGrid},
    {ZPAIRDLG_ID_PAIR, VDlgKind::Custom, 7, 73, 216, 91, nullptr, kGrid},
    {ZPAIRDLG_ID_PT, VDlgKind::Custom, 7, 167, 216, 137, nullptr, kGrid},
};
const auto kMatItems = VCmdCalcPanelItems(kMatOwn);
const auto kMat3Items = VCmdCalcPanelItems(kMat3Own);
const auto kAffineItems = VCmdCalcPanelItems(kAffineOwn);
const auto kHelmertItems = VCmdCalcPanelItems(kHelmertOwn);
const VDlgTemplate kMat1 = VCmdCalcPanelTemplate(271, 345, kMatItems);
const VDlgTemplate kMat2 = VCmdCalcPanelTemplate(274, 345, kMatItems);
const VDlgTemplate kMat3 = VCmdCalcPanelTemplate(265, 345, kMat3Items);
const VDlgTemplate kAffine = VCmdCalcPanelTemplate(265, 345, kAffineItems);
const VDlgTemplate kHelmert = VCmdCalcPanelTemplate(548, 345, kHelmertItems);

// The grid of the points to transform of every transform: the source typed or picked, the target
// computed.
ZPairGridDesc Points(const char* section) { return {false, section}; }

template <class Elm> std::unique_ptr<ZPairData> Make() { return std::make_unique<Elm>(); }

// ---- the parameter rows

// The parameters shown with the flags of a plain cell.
VCalcGridCol Value(const char* title, double* v, VCmdCalcNum kind, VCmdCalcPanelDlg* dlg)
{
    return VCalcGridElmValue(title, v, kind, dlg, 0);
}

// The number fields of the element's stored block that have a column, a cell each.
template <class E> std::vector<VCalcGridCol> PrmCols(VCmdCalcPanelDlg* dlg, const VCalcFields<E>& t)
{
    auto& e = static_cast<E&>(dlg->CalcElm());
    std::vector<VCalcGridCol> cols;
    for (const VCalcField<E>& f : t)
        if (VCalcFieldIsNumber(f.kind) && f.HasColumn())
            cols.push_back(Value(f.title, &f.Dbl(e), VCalcFieldNum(f.kind), dlg));
    return cols;
}

std::vector<VCalcGridCol> MatCols(VCmdCalcPanelDlg* dlg) { return PrmCols<ZMatData>(dlg, kZMatFields); }

// A pick on either origin cell sets the origin and goes on to the angle; on the angle it sets the
// direction from the origin to the pick and goes back to X.
int MatPick(ZPairData& elm, int column, const VPt& pos)
{
    auto& e = static_cast<ZMatData&>(elm);
    if (column == 2) {
        e.m_Angle = VGetAngle(e.m_X0, e.m_Y0, pos.x, pos.y);
        return 0;
    }
    e.m_X0 = pos.x;
    e.m_Y0 = pos.y;
    return 2;
}

std::vector<VCalcGridCol> Mat3Cols(VCmdCalcPanelDlg* dlg) { return PrmCols<ZMat3Data>(dlg, kZMat3Fields); }

// The fitted values, shown only; the ratio in a text of its own (1 while fixed).
std::vector<VCalcGridCol> HelmertCols(VCmdCalcPanelDlg* dlg)
{
    auto& e = static_cast<ZHelmertData&>(dlg->CalcElm());
    std::vector<VCalcGridCol> cols;
    for (const ZHelmertField& f : ZHelmertFields()) {
        if (!f.HasColumn()) continue;
        if (f.dbl != &ZHelmertData::m_Ratio) {
            cols.push_back(Value(f.title, &f.Dbl(e), VCalcFieldNum(f.kind), dlg));
            continue;
        }
        VCalcGridCol ratio{f.title};
        ratio.Shows([&e, &f](int) { return e.PrmText(f); });
        cols.push_back(std::move(ratio));
    }
    return cols;
}

std::int32_t* HelmertFixRatio(ZPairData& e) { return &kZHelmertFields[0].Num(static_cast<ZHelmertData&>(e)); }

// The residual of a common point under a fit of the current rows.
CString HelmertResidual(ZPairData& elm, int row)
{
    CString text;
    auto& e = static_cast<ZHelmertData&>(elm);
    const ZPtPairRec* r = e.m_PairList.Get(row);
    VCalcHelmert fit;
    if (r && r->InUse() && e.Fit(&fit) == ZHELMERT_OK) {
        double ex = 0, ey = 0, el = 0;
        ZHelmertData::Residual(fit, *r, &ex, &ey, &el);
        text.Format("  EX = [ %s ],   EY = [ %s ],   EL = [ %s ] ", e.DText(ex).GetString(), e.DText(ey).GetString(),
                    e.DText(el).GetString());
    }
    return text;
}

// A transform given by an origin and an angle the user types or picks: no common points.
ZPairDesc Mat(UINT command, const char* layoutKey, std::unique_ptr<ZPairData> (*make)(), const VDlgTemplate* tmpl,
              const char* section, const char* prmSection)
{
    const ZPrmDesc prm{ZPAIRDLG_ID_PAIR, prmSection, MatCols, true, MatPick};
    return {command, layoutKey, make, tmpl, -1, ZPairGridDesc(), Points(section), prm};
}

ZPairDesc Helmert()
{
    ZPairDesc d{ZCOORD_CMD_HELMERT,       "CmdZHelmert1",
                Make<ZHelmertData>,       &kHelmert,
                ZPAIRDLG_ID_PAIR,         {true, "ヘルマート変換2", 0, true, false},
                Points("ヘルマート変換"), {ZHELMERTDLG_ID_PRM, "ヘルマート変換0", HelmertCols}};
    d.checkId = ZHELMERTDLG_ID_FIXRATIO;
    d.checkField = HelmertFixRatio;
    d.statusId = ZHELMERTDLG_ID_RESIDUAL;
    d.status = HelmertResidual;
    return d;
}

const ZPairDesc kDescs[] = {
    Mat(ZCOORD_CMD_ZMAT1, "CmdZMat11", Make<ZMat1Data>, &kMat1, "座標変換(主→副)", "座標変換(主→副)0"),
    Mat(ZCOORD_CMD_ZMAT2, "CmdZMat21", Make<ZMat2Data>, &kMat2, "座標変換(副→主)", "座標変換(副→主)0"),
    {ZCOORD_CMD_ZMAT3,
     "CmdZMat31",
     Make<ZMat3Data>,
     &kMat3,
     kMat3BaseId,
     {true, "座標変換(２点)1", 2},
     Points("座標変換(２点)"),
     {ZPAIRDLG_ID_PAIR, "座標変換(２点)0", Mat3Cols}},
    {ZCOORD_CMD_AFFINE,
     "CmdZAffine1",
     Make<ZAffineData>,
     &kAffine,
     ZPAIRDLG_ID_PAIR,
     {true, "アフィン変換0", 0, false, false},
     Points("アフィン変換"),
     {}},
    Helmert(),
};

} // namespace

const ZPairDesc* ZPairFindDesc(UINT command)
{
    for (const ZPairDesc& d : kDescs)
        if (d.command == command) return &d;
    return nullptr;
}
