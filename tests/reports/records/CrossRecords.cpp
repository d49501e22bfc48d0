// The records of the intersections: two lines, a circle and a line, two circles, a clothoid with a
// line and with a circle (turning either way), and the chained forms of the first three, each
// computed and typed only; the lines and the clothoid also by their directions.

#include "CorpusRecords.h"
#include "CrossCC2Data.h"
#include "CrossCCData.h"
#include "CrossCloData.h"
#include "CrossLine2Data.h"
#include "CrossLineData.h"
#include "CrossTestUtil.h"

namespace corpus {

namespace {

using crosstest::Circle;
using crosstest::Row;

void Lines(CrossLLData& e)
{
    e.title = "交点1";
    e.rows[CROSSLL_ROW_LINE1] = Row("L1", 0, 0, 0.3, CROSS_FLAG_ANGLE);
    e.rows[CROSSLL_ROW_IP2] = Row("I2", 5, 5, 0, 0);
    e.rows[CROSSLL_ROW_LINE2] = Row("L2", 5, -5, 0, 0);
    e.rows[CROSSLL_ROW_CROSS].name = "X";
}

void LineCircle(CrossLCData& e)
{
    e.title = "交点2";
    e.rows[CROSSLC_ROW_CIRCLE] = Row("O", 0, 0, 0, 0);
    // Set after the row is assigned, since the assignment replaces the whole row. With radius 5,
    // the line y = 3 cuts the circle at x = -4 and x = 4.
    e.rows[CROSSLC_ROW_CIRCLE].value = 5;
    e.rows[CROSSLC_ROW_LINE] = Row("B", -10, 3, 0, CROSS_FLAG_ANGLE);
}

void Circles(CrossCCData& e)
{
    e.title = "交点3";
    // Centres 6 apart with radii of 5 meet at (3, 4) and (3, -4).
    e.rows[CROSSCC_ROW_C1] = Circle("O1", 0, 0, 5);
    e.rows[CROSSCC_ROW_C2] = Circle("O2", 6, 0, 5);
    e.rows[CROSSCC_ROW_P1].name = "X1";
    e.rows[CROSSCC_ROW_P2].name = "X2";
}

void CloLine(CrossCloLData& e)
{
    e.title = "交点4";
    e.rows[CROSSCLOL_ROW_IP1].name = "IP1";
    e.rows[CROSSCLOL_ROW_IP1].x = 50;
    e.rows[CROSSCLOL_ROW_CLO].name = "KA";
    e.rows[CROSSCLOL_ROW_CLO].value = 100;
    e.rows[CROSSCLOL_ROW_LINE].name = "L";
    e.rows[CROSSCLOL_ROW_LINE].x = 97.528769;
    // A quarter turn, so the line stands square to the x axis at the x given above.
    e.rows[CROSSCLOL_ROW_LINE].angle = 1.5707963267948966;
    e.rows[CROSSCLOL_ROW_LINE].flags = CROSSCLO_FLAG_ANGLE;
    e.rows[CROSSCLOL_ROW_CROSS].name = "X";
}

void CloCircle(CrossCloCData& e, bool left)
{
    e.title = "交点5";
    e.rows[CROSSCLOC_ROW_CLO].name = "KA";
    e.rows[CROSSCLOC_ROW_CLO].value = 100;
    e.rows[CROSSCLOC_ROW_CLO].flags = CROSSCLO_FLAG_ANGLE;
    e.rows[CROSSCLOC_ROW_CIRCLE].name = "O";
    e.rows[CROSSCLOC_ROW_CIRCLE].value = 98.89;
    // The turning side is the only difference between the two fillings.
    if (left) e.flags |= CROSSCLO_FLAG_LEFT;
    e.rows[CROSSCLOC_ROW_CROSS].name = "X";
}

void Lines2(CrossLL2Data& e)
{
    e.title = "連続1";
    // The base line is the x axis, given by direction. The first line, x = 5, meets it at (5, 0);
    // the second is given by direction too.
    e.base[1] = Row("B", 0, 0, 0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(0) = Row("I1", 5, 5, 0, 0);
    *e.rows.Get(1) = Row("S1", 5, -5, 0, 0);
    *e.rows.Get(4) = Row("S2", 0, 3, 1.0, CROSS2_FLAG_ANGLE);
}

void LineCircle2(CrossLC2Data& e)
{
    e.title = "連続2";
    // The line y = 3 meets this circle at x = -4 and x = 4, and the line through I2 and S2, x = 0,
    // at y = -5 and y = 5.
    e.circle = Row("O", 0, 0, 0, 0);
    e.circle.value = 5;
    *e.rows.Get(1) = Row("S1", -10, 3, 0, CROSS2_FLAG_ANGLE);
    *e.rows.Get(4) = Row("I2", 0, 10, 0, 0);
    *e.rows.Get(5) = Row("S2", 0, -10, 0, 0);
}

void Circles2(CrossCC2Data& e)
{
    e.title = "連続3";
    // Three outcomes against one base circle: C1 cuts it at (3, 4) and (3, -4), C2 touches it at
    // (5, 0), and C3, 50 away with radii adding to 10, does not reach it.
    e.base = Circle("B", 0, 0, 5);
    *e.rows.Get(0) = Circle("C1", 6, 0, 5);
    *e.rows.Get(3) = Circle("C2", 10, 0, 5);
    *e.rows.Get(6) = Circle("C3", 50, 0, 5);
}

// fill is a plain function pointer, so a lambda passed here must capture nothing.
template <class E> void Kinds(Family& f, void (*fill)(E&))
{
    f.push_back(Make<E>("empty"));
    f.push_back(Make<E>("computed", [fill](E& e) {
        fill(e);
        e.Compute();
    }));
    f.push_back(Make<E>("not-computed", [fill](E& e) { fill(e); }));
}

} // namespace

Family CrossFamily()
{
    Family f;
    Kinds<CrossLLData>(f, Lines);
    // Both lines by their directions.
    f.push_back(Make<CrossLLData>("directions", [](CrossLLData& e) {
        Lines(e);
        e.rows[CROSSLL_ROW_LINE2] = Row("L2", 5, -5, 2.0, CROSS_FLAG_ANGLE);
        e.Compute();
    }));
    Kinds<CrossLCData>(f, LineCircle);
    Kinds<CrossCCData>(f, Circles);
    Kinds<CrossCloLData>(f, CloLine);
    // The clothoid by its direction, the line through two points.
    f.push_back(Make<CrossCloLData>("directions", [](CrossCloLData& e) {
        CloLine(e);
        // The direction flag moves from the line to the clothoid. The line keeps its place, now
        // running from y = 10 to I2 at y = 0 with the same x, and its old angle stays in the row
        // unflagged.
        e.rows[CROSSCLOL_ROW_CLO].flags = CROSSCLO_FLAG_ANGLE;
        e.rows[CROSSCLOL_ROW_IP2].name = "I2";
        e.rows[CROSSCLOL_ROW_IP2].x = 97.528769;
        e.rows[CROSSCLOL_ROW_LINE].y = 10;
        e.rows[CROSSCLOL_ROW_LINE].flags = 0;
        e.Compute();
    }));
    // Wrapped because CloCircle takes a second argument that Kinds cannot pass.
    Kinds<CrossCloCData>(f, [](CrossCloCData& e) { CloCircle(e, false); });
    f.push_back(Make<CrossCloCData>("computed-left", [](CrossCloCData& e) {
        CloCircle(e, true);
        e.Compute();
    }));
    Kinds<CrossLL2Data>(f, Lines2);
    Kinds<CrossLC2Data>(f, LineCircle2);
    Kinds<CrossCC2Data>(f, Circles2);
    return f;
}

} // namespace corpus
