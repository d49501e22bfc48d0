// The part every base-point report shares: the two base points in the report's first table and
// in the first form of the printed sheet.

#include "ShiftData.h"
#include "VCalcReport.h"
#include "VCalcTable.h"
#include "VGeom.h"

void VShiftBaseData::BaseTable(VCalcReport* report, const char* extra, UINT extraKind, const CString& extraValue)
{
    // A row a base point under its label. The radius is base point 1's, and counts only on an
    // arc; so does the extra column's value.
    VCalcTable<VMoveBaseRec> t;
    t.fields = VMoveBaseRec::Table();
    t.cols = {VCalcCol(t.fields[0]), VCalcCol(&VMoveBaseRec::name), VCalcCol(&VMoveBaseRec::x),
              VCalcCol(&VMoveBaseRec::y)};
    if (IsArc()) t.cols.push_back(VCalcCol(&VMoveBaseRec::radius));
    if (extra)
        t.cols.push_back(VCalcHeadCol<VMoveBaseRec>(extra)
                             .Html(static_cast<int>(extraKind))
                             .Text([extraValue](const VMoveBaseRec&, int) { return extraValue; }));
    const VMoveBaseRec* first = &Base[0];
    const int extraCol = extra ? static_cast<int>(t.cols.size()) - 1 : -1;
    t.cell = [first, label = t.FindLabel(), radius = t.Find(&VMoveBaseRec::radius),
              extraCol](const VMoveBaseRec& r, int c, bool) -> VCalcTableCell {
        if (c == label) return VCalcTableCell::Label(&r == first ? "測点1" : "測点2");
        return &r == first || (c != radius && c != extraCol) ? VCalcShow::Text : VCalcShow::Absent;
    };
    VCalcTableReport(*this, t, Base, &report->AddTable());
}

// The names keep one width, and so do the coordinates of both points; base point 2's cells stand
// in base point 1's record.
VCalcTable<VMoveBaseRec> VShiftBaseData::BaseForm()
{
    using Col = VCalcColumn<VMoveBaseRec>;
    VCalcTable<VMoveBaseRec> t;
    t.fields = VMoveBaseRec::Table();
    const Col name = VCalcCol(&VMoveBaseRec::name).Width(30, 0);
    const Col x = VCalcCol(&VMoveBaseRec::x).Width(30, 1);
    const Col y = VCalcCol(&VMoveBaseRec::y).Width(30, 1);
    const auto second = [this](const Col& c) {
        return c.Text(
            [this, c](const VMoveBaseRec&, int m) { return c.Text(*this, VMoveBaseRec::Table(), Base[1], m); });
    };
    t.cols = {name, x, y, second(name), second(x), second(y)};
    if (Base[0].HasRadius() && !VIsZero(Base[0].radius)) {
        t.cols.push_back(VCalcCol(&VMoveBaseRec::radius).Width(30));
    } else {
        static constexpr VCalcComputedCol kChordDir = VCalcComputedCol::As("方向角", VCalcFieldKind::Angle);
        const double dir = Geom().ChordDir();
        t.cols.push_back(VCalcCol<VMoveBaseRec>(kChordDir, [dir](const VMoveBaseRec&) { return dir; }).Width(30));
    }
    const VMoveBaseRec* first = &Base[0];
    t.lists = [first](const VMoveBaseRec& r) { return &r == first; };
    return t;
}
