/*
 * Describes the two row types of the perpendicular-foot calculations as constant field tables,
 * which VVertFixTable and VVertRowTable hand to the grids, the stored form and the reports, and
 * builds a station's display label. The order of the entries gives the grid columns, while the
 * last number of an entry gives its place in the stored row.
 */
#include "VertRec.h"

#include "VClo.h"

CString VVertStationLabel(const CString& station)
{
    // Without this test an empty station would be labelled from a bare "№".
    if (station.IsEmpty()) return CString();
    return VCloCreateQSokuten(CString("№") + station);
}

namespace {

using K = VCalcFieldKind;
using VertFixF = VCalcField<VertFixPt>;
using VertRowF = VCalcField<VertPtRec>;

// The IP, start and end: what each shows and takes is its row's own (VertFixNames.h).
const VertFixF kVertFixFields[] = {
    VertFixF::Label(),
    VertFixF::PtNo(&VertFixPt::number, 0),
    VertFixF::Name("測点名", &VertFixPt::name, 1).Input(0),
    VertFixF::Int("", &VertFixPt::reserved, 2).Hidden(),
    VertFixF::Station("測点", &VertFixPt::station, 3).Input(0),
    VertFixF::Value("X座標", K::Coord, &VertFixPt::x, 4).Input(0),
    VertFixF::Value("Y座標", K::Coord, &VertFixPt::y, 5).Input(0),
    VertFixF::Value("方向角", K::Angle, &VertFixPt::angle, 6).Input(0),
    VertFixF::Flags(&VertFixPt::flags, 7),
};

// A given point's position puts the row in use, its foot no longer computed; the foot shows once
// computed.
constexpr VertRowF VertGiven(const char* title, double VertPtRec::*m, int at)
{
    return VertRowF::Value(title, K::Coord, m, at).Input(VERT_ROW_GIVEN, VERT_ROW_DONE);
}
constexpr VertRowF VertFoot(VertRowF f) { return f.Result(VERT_ROW_DONE); }

// Column order and stored order differ here: the distance follows Y in the grid but is stored at
// 8, behind the foot's coordinates at 6 and 7. Moving an entry rearranges the grid; changing its
// number changes the stored form.
const VertRowF kVertRowFields[] = {
    VertRowF::Label(),
    VertRowF::PtNo(&VertPtRec::number, 0),
    VertRowF::Name("測点名", &VertPtRec::name, 1).Input(0),
    VertGiven("X座標", &VertPtRec::x, 2),
    VertGiven("Y座標", &VertPtRec::y, 3),
    VertFoot(VertRowF::Value("距離", K::Dist, &VertPtRec::dist, 8)),
    VertFoot(VertRowF::Text("測点", &VertPtRec::station, 5)),
    VertFoot(VertRowF::Value("垂線", K::Dist, &VertPtRec::offset, 9)),
    VertFoot(VertRowF::Value("先X座標", K::Coord, &VertPtRec::fx, 6).Reported("X座標")),
    VertFoot(VertRowF::Value("先Y座標", K::Coord, &VertPtRec::fy, 7).Reported("Y座標")),
    VertRowF::Int("", &VertPtRec::reserved, 4).Hidden(),
    VertRowF::Flags(&VertPtRec::flags, 10),
};

} // namespace

VCalcFields<VertFixPt> VVertFixTable() { return kVertFixFields; }
VCalcFields<VertPtRec> VVertRowTable() { return kVertRowFields; }
