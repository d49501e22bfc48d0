// The CSV, the HTML and the printed sheet (cells and widened widths) of every intersection kind,
// before and after 計算 and with lines by direction, against the kept fixture: a change in how the
// outputs are stated shows in what they write.

#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"

#include "CMemFile.h"
#include "VCalcFigRecords.h"
#include "VCalcSheet.h"
#include "VSurvCompDocFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

using namespace crosstest;

namespace {

// Names long enough to widen their sheet column.
CString Long(const char* name) { return *name ? CString(name) + "-NAMED" : CString(); }

// The name goes through Long, so "I1" is stored as "I1-NAMED" while an empty name stays empty. The
// record's value is left as constructed, so a caller that needs a radius has to set it afterwards.
CrossLinePtRec Pt(const char* name, double x, double y, double angle = 0.0, BYTE flags = 0)
{
    CrossLinePtRec r;
    r.name = Long(name);
    r.x = x;
    r.y = y;
    r.angle = angle;
    r.flags = flags;
    return r;
}

// The fields of a clothoid row in place, so that its A stays as made.
void Set(CrossLinePtRec& r, const char* name, double x, double y, double angle = 0.0, BYTE flags = 0)
{
    // Pt returns a whole new record, so the assignment below would overwrite the value too; it is
    // saved here and put back.
    const double value = r.value;
    r = Pt(name, x, y, angle, flags);
    r.value = value;
}

// The bytes are copied without decoding, so line ends and text encoding count in the comparison as
// well.
std::string Bytes(const CMemFile& f) { return std::string(f.Bytes().begin(), f.Bytes().end()); }

// Asks for the sheet twice: with a last argument of 0 for the cells and widened widths, then with
// 1 for the column counts and base widths. The return codes go into the text instead of being
// asserted.
void Sheet(VSurvCompElm& e, int angForm, std::ostringstream& out)
{
    VCalcSheet sheet;
    out << "sheet " << angForm << " " << e.CreateCalcSheet(&sheet, angForm, 0) << "\n";
    const std::vector<std::vector<double>> widths = sheet.Widths(2.0);
    for (int f = 0; f < sheet.FormNum(); ++f) {
        const VCalcSheetForm& form = sheet.forms[static_cast<size_t>(f)];
        out << " form " << f << " widths";
        for (double w : widths[static_cast<size_t>(f)]) out << " " << w;
        out << "\n head";
        // Column and style are written with the text, so a cell that moves or changes style shows
        // even when its words stay the same.
        for (const VCalcSheetCell& c : form.header) out << " " << c.col << ":" << c.style << ":" << c.text.GetString();
        out << "\n";
        // The main list sets the number of lines. An entry beyond the end of records is still
        // written, with its main value alone.
        for (size_t k = 0; k < form.main.size(); ++k) {
            out << " rec " << form.main[k];
            if (k < form.records.size())
                for (const VCalcSheetCell& c : form.records[k])
                    out << " " << c.col << ":" << c.style << ":" << c.text.GetString();
            out << "\n";
        }
    }
    VCalcSheet shape;
    out << "shape " << e.CreateCalcSheet(&shape, angForm, 1);
    for (int f = 0; f < shape.FormNum(); ++f) {
        out << " | " << shape.ColNum(f) << ":";
        for (double w : shape.forms[static_cast<size_t>(f)].baseWidths) out << " " << w;
    }
    out << "\n";
}

std::string Outputs(VSurvCompElm& e, const char* title)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    CMemFile csv, html;
    // Bytes(csv) must be read after OutputCSV has filled the file. The single chain relies on <<
    // evaluating its operands from left to right, as C++17 guarantees.
    out << "csv " << e.OutputCSV(&csv) << "\n"
        << Bytes(csv) << "\nhtml " << e.OutputHtml(&html, CString()) << "\n"
        << Bytes(html) << "\n";
    Sheet(e, 0, out);
    Sheet(e, 1, out);
    return out.str();
}

// A fresh element of the kind bound to a document, set up by fill; its outputs before and after
// 計算 join all.
template <class E> void Both(std::string* all, const char* title, const std::function<void(E&)>& fill)
{
    // Declared before the element, so the document is destroyed after it.
    VSurvCompDoc d;
    E e;
    // A failure here leaves only this function: the section is missing from the text, but the
    // remaining kinds still run.
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    fill(e);
    *all += Outputs(e, (std::string(title) + " before").c_str());
    // The result isn't checked, so inputs that don't meet are covered too; what was found shows in
    // the outputs that follow.
    e.Compute();
    *all += Outputs(e, title);
}

} // namespace

TEST(CrossOutputRecords, EveryKindWritesTheKeptOutputs)
{
    // The sections follow the order of the calls below, so adding, moving or renaming a case
    // changes the compared text.
    std::string all;
    Both<CrossCCData>(&all, "circle circle", [](CrossCCData& e) {
        e.rows[0] = Circle("K1-NAMED", 0, 0, 5);
        e.rows[1] = Circle("K2", 6, 1, 5);
        e.rows[2].name = "P1-NAMED";
        e.rows[3].name = "P2";
    });
    // C1 is 6 from the base centre and meets the base circle at (3, -4) and (3, 4). C2 is 60 away,
    // more than the radii's sum of 10, so it has no intersection.
    Both<CrossCC2Data>(&all, "chained circles", [](CrossCC2Data& e) {
        e.title = "連続";
        e.base = Circle("B-NAMED", 0, 0, 5);
        *e.rows.Get(0) = Circle("C1-NAMED", 6, 0, 5);
        e.rows.Get(1)->name = "P1";
        e.rows.Get(2)->name = "P2";
        *e.rows.Get(3) = Circle("C2", 60, 0, 5);
    });
    for (bool byDir : {false, true})
        Both<CrossLLData>(&all, byDir ? "two lines by direction" : "two lines", [byDir](CrossLLData& e) {
            // Coordinates wide enough to widen theirs.
            const double o = byDir ? 0.0 : 10000.0;
            // By points, L1 climbs 1 in Y over 10 in X and L2 lies along X = o + 5, so they cross
            // at (o + 5, 0.5).
            e.rows[CROSSLL_ROW_IP1] = Pt("I1", o + 10, 1);
            e.rows[CROSSLL_ROW_LINE1] = Pt("L1", o, 0, 0.1, byDir ? CROSS_FLAG_ANGLE : 0);
            e.rows[CROSSLL_ROW_IP2] = Pt("I2", o + 5, 5);
            e.rows[CROSSLL_ROW_LINE2] = Pt("L2", o + 5, -5);
            e.rows[CROSSLL_ROW_CROSS].name = Long("X");
        });
    for (bool byDir : {false, true})
        Both<CrossLCData>(&all, byDir ? "circle line by direction" : "circle line", [byDir](CrossLCData& e) {
            e.rows[CROSSLC_ROW_CIRCLE] = Pt("O", 0, 0);
            // Set after Pt, which would otherwise replace the radius.
            e.rows[CROSSLC_ROW_CIRCLE].value = 5;
            e.rows[CROSSLC_ROW_IP] = Pt("I", 10, 3);
            // By points the line is Y = 3, which cuts the circle of radius 5 at X = -4 and X = 4.
            e.rows[CROSSLC_ROW_LINE] = Pt("B", -10, 3, 0.05, byDir ? CROSS_FLAG_ANGLE : 0);
            e.rows[CROSSLC_ROW_P1].name = Long("P1");
            e.rows[CROSSLC_ROW_P2].name = "P2";
        });
    for (bool left : {false, true})
        Both<CrossCloLData>(&all, left ? "clothoid line left" : "clothoid line", [left](CrossCloLData& e) {
            e.rows[CROSSCLOL_ROW_CLO].name = "KA";
            e.rows[CROSSCLOL_ROW_CLO].value = 100;
            Set(e.rows[CROSSCLOL_ROW_IP1], "IP1", 50, 0);
            Set(e.rows[CROSSCLOL_ROW_LINE], "S", 97.528769, left ? -30 : 30, kPi / 2, CROSSCLO_FLAG_ANGLE);
            Set(e.rows[CROSSCLOL_ROW_IP2], "IP2", 97.5, 40);
            e.rows[CROSSCLOL_ROW_CROSS].name = Long("X1");
            if (left) e.flags |= CROSSCLO_FLAG_LEFT;
            // Must follow the Set calls, which write the flags. Without the angle flag the left
            // case takes its line through S and IP2, so it covers a line given by two points as
            // well as the left turn.
            if (left) e.rows[CROSSCLOL_ROW_LINE].flags = 0;
        });
    for (bool typed : {false, true})
        Both<CrossCloCData>(&all, typed ? "clothoid circle typed" : "clothoid circle", [typed](CrossCloCData& e) {
            Set(e.rows[CROSSCLOC_ROW_IP], "IP", 10, 0);
            // The direction 0 and the direction from (0, 0) to the IP at (10, 0) are the same, so
            // the two runs differ in how the heading is given, not in the geometry.
            Set(e.rows[CROSSCLOC_ROW_CLO], "KA", 0, 0, 0.0, typed ? CROSSCLO_FLAG_ANGLE : 0);
            e.rows[CROSSCLOC_ROW_CLO].value = 100;
            Set(e.rows[CROSSCLOC_ROW_CIRCLE], "O", 0, 0);
            // The distance from the start to the clothoid's point at length 100, about (97.529,
            // 16.371).
            e.rows[CROSSCLOC_ROW_CIRCLE].value = 98.893294;
            e.rows[CROSSCLOC_ROW_CROSS].name = "X1";
        });
    for (bool byDir : {false, true})
        Both<CrossLL2Data>(&all, byDir ? "chained lines by direction" : "chained lines", [byDir](CrossLL2Data& e) {
            e.title = "連続";
            e.base[0] = Pt("BIP", 9, 0.5);
            // By direction the base runs along Y = 0, parallel to S2 along Y = 3. By points it
            // rises 0.5 over 9 and reaches Y = 3 at X = 54.
            e.base[1] = Pt("B", 0, 0, 0, byDir ? CROSS2_FLAG_ANGLE : 0);
            *e.rows.Get(0) = Pt("I1", 5, 5);
            *e.rows.Get(1) = Pt("S1", 5, -5);
            e.rows.Get(2)->name = Long("X1");
            *e.rows.Get(3) = Pt("", 7, 7);
            *e.rows.Get(4) = Pt("S2", 0, 3, 0, CROSS2_FLAG_ANGLE);
            e.rows.Get(5)->name = "X2";
        });
    Both<CrossLC2Data>(&all, "chained circle lines", [](CrossLC2Data& e) {
        e.circle = Pt("O", 0, 0);
        e.circle.value = 5;
        // I1 needs no coordinates, because S1 goes by direction along Y = 3 and cuts the circle at
        // X = -4 and X = 4. S2 runs through I2 along Y = 9, outside the radius of 5.
        e.rows.Get(0)->name = "I1";
        *e.rows.Get(1) = Pt("S1", -10, 3, 0, CROSS2_FLAG_ANGLE);
        e.rows.Get(2)->name = Long("P1");
        e.rows.Get(3)->name = "P2";
        *e.rows.Get(4) = Pt("I2", 20, 9);
        *e.rows.Get(5) = Pt("S2", -20, 9);
    });
    // The comparison comes once, after every kind has run, over the whole text.
    vcalcfigtest::Check(ALVANE_TEST_DATA, "outputs", all);
}
