#include "MiscSketch.h"

#include "VArc.h"
#include "VCElmAttr.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VEllipse.h"

VCalcFig VMiscSketchFig(const VMiscSketch& s)
{
    VCalcFig fig;
    for (const auto& l : s.lines) fig.Line(l.first, l.second, VCMDCALCPRINT_LINE1);
    for (const auto& a : s.arcs) fig.Shape(VCALCFIG_ARC, new VArc(a[0], a[1], a[2]), VCMDCALCPRINT_LINE1);
    for (const auto& e : s.ellipses)
        fig.Shape(VCALCFIG_FACE, new VEllipse(e.first, e.second, 0.0), VCMDCALCPRINT_LINE1).attrFlags |=
            VCELMATTR_FACEPAPER;
    for (const auto& pts : s.polys) fig.Polyline(pts, VCMDCALCPRINT_LINE1);
    VCalcFigPlace place;
    place.mode = s.textMode;
    for (const VMiscSketchText& t : s.texts) fig.Text(t.text, t.at, VCMDCALCPRINT_OTHER, place);
    return fig;
}

const VMiscSketch& VHensinKSketch()
{
    static const VMiscSketch s{
        {{{37.5, 15.0}, {7.5, 30.0}},
         {{7.5, 30.0}, {0.0, 110.0}},
         {{0.0, 110.0}, {62.5, 165.5}},
         {{62.5, 165.0}, {85.0, 152.5}},
         {{62.5, 165.0}, {20.0, 100.0}},
         {{20.0, 100.0}, {0.0, 110.0}},
         {{20.0, 100.0}, {7.5, 30.0}}},
        {{{10.0, 28.7}, {10.4, 31.3}, {8.0, 33.1}},
         {{19.5, 97.4}, {22.2, 101.4}, {17.4, 101.3}},
         {{19.0, 95.0}, {24.2, 97.1}, {22.8, 104.3}},
         {{64.2, 164.0}, {63.0, 162.8}, {61.3, 163.2}}},
        {{{-5.3, 74.8}, {9.6, 99.8}},
         {{-4.1, 80.0}, {7.1, 98.5}},
         {{-2.8, 84.8}, {4.6, 97.3}},
         {{7.1, 112.3}, {22.1, 137.3}},
         {{8.3, 113.5}, {19.5, 132.2}},
         {{9.5, 114.8}, {17.1, 127.3}}},
        {},
        {{"A", {15.0, 32.0}},
         {"HLA", {2.7, 67.5}},
         {"LA", {18.5, 65.0}},
         {"E", {13.0, 102.0}},
         {"H", {20.3, 105.0}},
         {"B", {28.0, 96.5}},
         {"LB", {39.0, 121.0}},
         {"HLB", {27.0, 138.0}},
         {"C", {64.5, 160.0}},
         {"D", {-0.5, 109.5}}},
    };
    return s;
}

const VMiscSketch& VHensinMSketch()
{
    static const VMiscSketch s{
        {{{45, 10}, {0, 30}}, {{0, 30}, {45, 145}}, {{45, 145}, {85, 115}}, {{85, 115}, {0, 30}}},
        {{{7.7, 37.7}, {11.5, 31.0}, {9.8, 25.6}},
         {{2.3, 36.0}, {5.3, 33.3}, {4.9, 27.8}},
         {{42.3, 138.0}, {46.7, 137.6}, {50.5, 140.8}}},
        {{{45, 60}, {75, 110}}, {{47.5, 70}, {70, 107.5}}, {{50, 80}, {65, 105}}},
        {},
        {{"観測角A", {2.0, 42.5}},
         {"補正角A", {16.0, 32.0}},
         {"A", {-0.5, 30.0}},
         {"観測距離a", {19.0, 87.5}},
         {"B", {44.5, 146.0}},
         {"偏心角H", {48.5, 130.0}},
         {"C", {90.0, 115.5}},
         {"偏心距離E", {75.0, 135.0}},
         {"補正距離a", {42.0, 57.0}}},
    };
    return s;
}

const VMiscSketch& VSuijunSketch()
{
    static const VMiscSketch s{
        {},
        {},
        {},
        {{{0, 0}, {0, 50}, {10, 60}, {15, 90}, {30, 100}, {30, 120}},
         {{0, 10}, {10, 15}, {10, 13}, {14, 13}, {14, 17}, {10, 17}, {10, 15}, {0, 20}},
         {{30, 110}, {40, 110}, {40, 108}, {44, 108}, {44, 112}, {40, 112}, {40, 110}},
         {{42, 113}, {42, 117}},
         {{42, 115}, {30, 115}}},
        {{"ﾌﾟﾘｽﾞﾑ高", {40, 120}}},
        6,
    };
    return s;
}
