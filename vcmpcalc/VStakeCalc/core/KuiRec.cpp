/*
 * Ties the members of the stake and extra station rows to ordered field tables for the stored
 * forms, and returns the table that matches the row and, for an extra station, its form.
 */
#include "KuiRec.h"

#include "VCalcStakes.h"

namespace {

using KuiK = VCalcFieldKind;
using KuiStakeF = VCalcField<KuiStakeRow>;
using KuiExtraF = VCalcField<KuiExtraRow>;

constexpr std::array<KuiStakeF, VCALCSTAKE_FIELDS> kKuiStake =
    VCalcStakeTable<KuiStakeRow>(&KuiStakeRow::kind, &KuiStakeRow::number, &KuiStakeRow::name, &KuiStakeRow::reserved,
                                 &KuiStakeRow::station, &KuiStakeRow::width, &KuiStakeRow::dist, &KuiStakeRow::x,
                                 &KuiStakeRow::y, &KuiStakeRow::angle, &KuiStakeRow::flags);

const KuiExtraF kKuiExtra[] = {
    KuiExtraF::Name("測点名", &KuiExtraRow::name, 0).Hidden(),
    KuiExtraF::Text("測点", &KuiExtraRow::station, 1).Hidden(),
    KuiExtraF::Value("距離", KuiK::Dist, &KuiExtraRow::dist, 2).Hidden(),
    KuiExtraF::Flags(&KuiExtraRow::flags, 3),
};
// The older row has no station text: the station field stays but is marked Unstored, and distance
// and flags carry 1 and 2 here instead of 2 and 3.
const KuiExtraF kKuiExtraOld[] = {
    KuiExtraF::Name("測点名", &KuiExtraRow::name, 0).Hidden(),
    KuiExtraF::Text("測点", &KuiExtraRow::station, 1).Hidden().Unstored(),
    KuiExtraF::Value("距離", KuiK::Dist, &KuiExtraRow::dist, 1).Hidden(),
    KuiExtraF::Flags(&KuiExtraRow::flags, 2),
};

} // namespace

VCalcFields<KuiStakeRow> VKuiStakeTable() { return VCalcFields<KuiStakeRow>(kKuiStake.data(), VCALCSTAKE_FIELDS); }
VCalcFields<KuiExtraRow> VKuiExtraTable(bool withStation)
{
    return withStation ? VCalcFields<KuiExtraRow>(kKuiExtra) : kKuiExtraOld;
}
