// The stored layout's own reader (VReadLayoutState), which the frame asks before Qt's reader ever
// sees a layout: whatever it accepts ends exactly where its last section ends, so the same bytes
// cut by one or lengthened by one are refused, and it fits the names it read unless it names one
// twice.

#include "VFuzzTarget.h"
#include "VLayoutState.h"

#include <cstdlib>
#include <set>

namespace {

QStringList NamesOf(const std::vector<VLayoutStateItem>& items, bool* twice)
{
    QStringList names;
    std::set<QString> seen;
    for (const VLayoutStateItem& item : items) {
        if (item.name.isEmpty()) continue;
        if (!seen.insert(item.name).second) *twice = true;
        names << item.name;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray state(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    VLayoutStateNames names;
    if (!VReadLayoutState(state, &names)) return 0;
    if (VReadLayoutState(state.chopped(1), nullptr) || VReadLayoutState(state + '\0', nullptr)) std::abort();
    bool twice = false;
    const QStringList panes = NamesOf(names.panes, &twice);
    const QStringList bars = NamesOf(names.bars, &twice);
    if (VLayoutStateFits(state, panes, bars) == twice) std::abort();
    if (!panes.isEmpty() && VLayoutStateFits(state, panes.mid(1), bars) && !twice) std::abort();
    return 0;
}
