#include "KuiRec.h"

namespace {

using KuiK = VCalcFieldKind;
using KuiStakeF = VCalcField<KuiStakeRow>;
using KuiExtraF = VCalcField<KuiExtraRow>;

// The row's flags come first among its bytes: the kind is stored as well.
const KuiStakeF kKuiStake[] = {
    KuiStakeF::Flags(&KuiStakeRow::flags, 10),
    KuiStakeF::Flags(&KuiStakeRow::kind, 0).Hidden(),
    KuiStakeF::PtNo(&KuiStakeRow::number, 1),
    KuiStakeF::Name("測点名", &KuiStakeRow::name, 2).Hidden(),
    KuiStakeF::Int("", &KuiStakeRow::reserved, 3).Hidden(),
    KuiStakeF::Text("測点", &KuiStakeRow::station, 4).Hidden(),
    KuiStakeF::Value("幅", KuiK::Dist, &KuiStakeRow::width, 5).Hidden(),
    KuiStakeF::Value("距離", KuiK::Dist, &KuiStakeRow::dist, 6).Hidden(),
    KuiStakeF::Value("X座標", KuiK::Coord, &KuiStakeRow::x, 7).Hidden(),
    KuiStakeF::Value("Y座標", KuiK::Coord, &KuiStakeRow::y, 8).Hidden(),
    KuiStakeF::Value("方向角", KuiK::Angle, &KuiStakeRow::angle, 9).Hidden(),
};

const KuiExtraF kKuiExtra[] = {
    KuiExtraF::Name("測点名", &KuiExtraRow::name, 0).Hidden(),
    KuiExtraF::Text("測点", &KuiExtraRow::station, 1).Hidden(),
    KuiExtraF::Value("距離", KuiK::Dist, &KuiExtraRow::dist, 2).Hidden(),
    KuiExtraF::Flags(&KuiExtraRow::flags, 3),
};
const KuiExtraF kKuiExtraOld[] = {
    KuiExtraF::Name("測点名", &KuiExtraRow::name, 0).Hidden(),
    KuiExtraF::Text("測点", &KuiExtraRow::station, 1).Hidden().Unstored(),
    KuiExtraF::Value("距離", KuiK::Dist, &KuiExtraRow::dist, 1).Hidden(),
    KuiExtraF::Flags(&KuiExtraRow::flags, 2),
};

} // namespace

VCalcFields<KuiStakeRow> VKuiStakeTable() { return kKuiStake; }
VCalcFields<KuiExtraRow> VKuiExtraTable(bool withStation)
{
    return withStation ? VCalcFields<KuiExtraRow>(kKuiExtra) : kKuiExtraOld;
}
