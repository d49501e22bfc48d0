/*
 * Builds a fixed list of shapes in id order, so that a test can pair element i with row i of a
 * table of expected values such as kRows. The coordinates decide the lengths, point counts and
 * closed flags in that table, so changing a sample means changing its row. Each call returns fresh
 * elements owned by the returned list.
 */
#pragma once
// One element of every kind, indexed by its id, for the tests that walk the per-kind tables.

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShape.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>
#include <vector>

// Every kind from VShapeIDPoint to VShapeIDClothoid, element i - 1 of kind i; the polyline and
// the curves are open, the mix is a line and an open polyline ended closed.
inline std::vector<std::unique_ptr<VShape>> VTestKindSamples()
{
    std::vector<std::unique_ptr<VShape>> k;
    k.emplace_back(new VPoint(3, -4));
    k.emplace_back(new VLine(0, 0, 30, 40));
    k.emplace_back(new VCircle(5, 6, 7));
    // The three points lie on the circle about (5, 0) with radius 5, hence the expected length 10
    // * pi.
    k.emplace_back(new VCir3Pt(VPt{0, 0}, VPt{10, 0}, VPt{5, 5}));
    k.emplace_back(new VArc(VPt{5, 0}, VPt{0, 5}, VPt{-5, 0}));
    k.emplace_back(new VArcAng(VPt{1, 1}, 4.0, 0.3, 2.0, 1));
    // The corners are given with x descending, 10 then 0; the sides are 10 and 5, so the outline
    // measures 30.
    k.emplace_back(new VRect(10, 0, 0, 5));
    k.emplace_back(new VRectAng(VPt{1, 2}, 10, 5, 0.4));
    auto poly = std::make_unique<VPoly>();
    poly->AddPt(0, 0);
    poly->AddPt(30, 0);
    poly->AddPt(30, 40);
    k.push_back(std::move(poly));
    auto spline = std::make_unique<VSpline>();
    for (VPt p : {VPt{0, 0}, VPt{10, 5}, VPt{20, -3}, VPt{30, 8}}) spline->AddPt(p, 0);
    // The lists are built once here, after the last point; -1 covers the whole curve.
    spline->ResetDivPt(-1);
    k.push_back(std::move(spline));
    auto bezier = std::make_unique<VBezier>();
    for (VPt p : {VPt{0, 0}, VPt{10, 20}, VPt{30, 20}, VPt{40, 0}}) bezier->AddPt(p, 0);
    bezier->ResetDivPt();
    k.push_back(std::move(bezier));
    k.emplace_back(new VEllipse(VPt{20, 10}, 30.0, 12.0, 0.3));
    k.emplace_back(new VEllipseArc(VPt{20, 10}, 30.0, 12.0, 0.2, 3.9, 1, 0.3));
    auto text = std::make_unique<VString>();
    text->text = "AB";
    text->p1 = VPt{0, 0};
    text->p2 = VPt{40, 5};
    text->prm.height = 10;
    text->prm.width = 20;
    k.push_back(std::move(text));
    auto frame = std::make_unique<VFrame>();
    frame->origin = VPt{0, 30};
    // One record of 10 and two columns of 15 make a 30 by 10 frame with an outline of 80.
    frame->AddRec(10);
    frame->AddCol(15);
    frame->AddCol(15);
    k.push_back(std::move(frame));
    auto item = std::make_unique<VItem>();
    item->text = "X";
    item->p1 = VPt{0, 0};
    item->p2 = VPt{40, 20};
    item->prm.height = 10;
    item->prm.width = 10;
    k.push_back(std::move(item));
    auto mix = std::make_unique<VMix>();
    mix->AddElm(new VLine(0, 0, 10, 0), 0);
    auto open = new VPoly;
    open->AddPt(10, 0);
    open->AddPt(10, 10);
    open->AddPt(0, 10);
    // The polyline starts where the line ends. Three edges of 10 and the closing edge from (0, 10)
    // to (0, 0) add up to 40.
    mix->AddElm(open, 0x02);
    k.push_back(std::move(mix));
    k.emplace_back(new VClothoid(0, 10, 0, 150, 0.2, 80, 0, 1));
    return k;
}
