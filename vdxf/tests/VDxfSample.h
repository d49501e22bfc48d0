#pragma once
// A document with every record kind the library writes, filled as the export fills one: each
// record takes its handle from NextHandle, a block two.

#include "VDxfDic.h"
#include "VDxfEllipse.h"
#include "VDxfHatch.h"
#include "VDxfImage.h"
#include "VDxfInsert.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfPoly.h"
#include "VDxfSpline.h"
#include "VDxfText.h"

#include <memory>

template <class T> T* VDxfAddNew(VDxfObject& doc, VDxfTbl& to, DWORD handles = 1)
{
    auto rec = std::make_unique<T>();
    rec->Handle = doc.NextHandle;
    doc.NextHandle += handles;
    T* raw = rec.get();
    to.AddData(rec.release());
    return raw;
}

template <class T> T* VDxfAddEntity(VDxfObject& doc, VDxfTbl& to, const char* layer = "0")
{
    T* e = VDxfAddNew<T>(doc, to);
    e->Enti.Layer = layer;
    e->Enti.Color = 256;
    return e;
}

// fitSpline: the spline is given by fit points only, as the export makes them; otherwise by
// control points and knots.
inline void VDxfFillSample(VDxfObject& doc, bool withImage = true, bool fitSpline = true)
{
    doc.Header.Handle = doc.NextHandle++;
    doc.Header.LimMaxX = 420.0;
    doc.Header.LimMaxY = 297.0;
    for (VDxfTbl* t : {static_cast<VDxfTbl*>(&doc.LTypeTbl), static_cast<VDxfTbl*>(&doc.LayerTbl),
                       static_cast<VDxfTbl*>(&doc.StyleTbl), static_cast<VDxfTbl*>(&doc.BlockTbl)})
        t->Handle = doc.NextHandle++;

    for (const char* name : {"ByBlock", "ByLayer", "Continuous"}) {
        auto* lt = VDxfAddNew<VDxfLType>(doc, doc.LTypeTbl);
        lt->Name = name;
        lt->Description = name[0] == 'C' ? "Solid line" : "";
    }
    auto* dashed = VDxfAddNew<VDxfLType>(doc, doc.LTypeTbl);
    dashed->Name = "DASHED";
    dashed->Description = "__ __ __";
    dashed->DashCount = 2;
    dashed->Dashes[0] = 5.0;
    dashed->Dashes[1] = 2.5;

    struct {
        const char* name;
        int color;
        const char* ltype;
        int weight;
    } layers[] = {
        {"0", 7, "Continuous", 25},
        {"境界線", 1, "DASHED", 35},
        {"文字", 3, "Continuous", -3},
    };
    for (const auto& l : layers) {
        auto* layer = VDxfAddNew<VDxfLayer>(doc, doc.LayerTbl);
        layer->Name = l.name;
        layer->Color = l.color;
        layer->LType = l.ltype;
        layer->LineWeight = l.weight;
    }
    auto* style = VDxfAddNew<VDxfStyle>(doc, doc.StyleTbl);
    style->Name = "Standard";
    style->FontFile = "txt";
    style->BigFontFile = "bigfont.shx";

    for (const char* name : {"*MODEL_SPACE", "*PAPER_SPACE"}) {
        auto* b = VDxfAddNew<VDxfBlock>(doc, doc.BlockTbl, 2);
        b->Name = name;
        b->SecondName = name;
        b->Layer = "0";
    }
    auto* part = VDxfAddNew<VDxfBlock>(doc, doc.BlockTbl, 2);
    part->Name = "杭";
    part->SecondName = "杭";
    part->Layer = "0";
    auto* inBlock = VDxfAddEntity<VDxfCircle>(doc, *part);
    inBlock->Radius = 0.5;

    VDxfTbl& ents = doc;
    auto* line = VDxfAddEntity<VDxfLine>(doc, ents, "境界線");
    line->StartX = 10.0;
    line->StartY = 20.0;
    line->EndX = 110.5;
    line->EndY = 70.25;
    auto* arc = VDxfAddEntity<VDxfArc>(doc, ents);
    arc->X = 50;
    arc->Y = 50;
    arc->Radius = 12.5;
    arc->StartAngle = 30;
    arc->EndAngle = 120;
    auto* circle = VDxfAddEntity<VDxfCircle>(doc, ents);
    circle->X = 80;
    circle->Y = 40;
    circle->Radius = 5;
    auto* point = VDxfAddEntity<VDxfPoint>(doc, ents);
    point->X = 1.5;
    point->Y = 2.5;
    auto* ellipse = VDxfAddEntity<VDxfEllipse>(doc, ents);
    ellipse->X = 200;
    ellipse->Y = 100;
    ellipse->MajorX = 30;
    ellipse->Ratio = 0.5;
    auto* solid = VDxfAddEntity<VDxfSolid>(doc, ents);
    const double sx[4] = {0, 10, 0, 10}, sy[4] = {0, 0, 10, 10};
    for (int k = 0; k < 4; ++k) {
        solid->X[k] = sx[k];
        solid->Y[k] = sy[k];
    }
    auto* text = VDxfAddEntity<VDxfText>(doc, ents, "文字");
    text->X = 5;
    text->Y = 5;
    text->Height = 2.5;
    text->Text = "測点 No.1";
    text->StyleName = "Standard";
    auto* mtext = VDxfAddEntity<VDxfMText>(doc, ents, "文字");
    mtext->X = 5;
    mtext->Y = 30;
    mtext->Height = 2.5;
    mtext->Width = 50;
    mtext->Text = "一行目\n二行目";
    mtext->StyleName = "Standard";
    mtext->AxisX = 1.0;
    auto* insert = VDxfAddEntity<VDxfInsert>(doc, ents);
    insert->BlockName = "杭";
    insert->X = 150;
    insert->Y = 150;
    auto* poly = VDxfAddEntity<VDxfPoly>(doc, ents);
    poly->SeqEndHandle = doc.NextHandle++;
    poly->Flags = 1;
    const double px[3] = {0, 100, 100}, py[3] = {200, 200, 250};
    for (int k = 0; k < 3; ++k) {
        auto* v = VDxfAddNew<VDxfVertex>(doc, *poly);
        v->X = px[k];
        v->Y = py[k];
        v->Bulge = k == 1 ? 0.5 : 0.0;
    }
    auto* lw = VDxfAddEntity<VDxfLWPoly>(doc, ents);
    for (int k = 0; k < 3; ++k) {
        lw->AddX(px[k] + 200);
        lw->AddY(py[k]);
    }
    lw->SetF(0, 0.25);
    auto* spline = VDxfAddEntity<VDxfSpline>(doc, ents);
    for (int k = 0; k < 4; ++k) {
        if (fitSpline) {
            spline->AddFX(300.0 + 10 * k);
            spline->AddFY(k % 2 ? 10.0 : 0.0);
            spline->AddFZ(0.0);
        } else {
            spline->AddX(300.0 + 10 * k);
            spline->AddY(k % 2 ? 10.0 : 0.0);
            spline->AddZ(0.0);
        }
    }
    if (!fitSpline)
        for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) spline->AddNot(k);
    auto* curve = VDxfAddEntity<VDxfSpline>(doc, ents);
    for (int k = 0; k < 3; ++k) {
        curve->AddX(350.0 + 10 * k);
        curve->AddY(k == 1 ? 20.0 : 0.0);
        curve->AddZ(0.0);
        curve->SetW(k, 1.0);
    }
    for (double k : {0.0, 0.0, 0.0, 1.0, 1.0, 1.0}) curve->AddNot(k);
    curve->Degree = 2;
    auto* leader = VDxfAddEntity<VDxfLeader>(doc, ents);
    leader->StyleName = "ISO";
    leader->ArrowFlag = 1;
    for (int k = 0; k < 2; ++k) {
        leader->AddX(10.0 + 20 * k);
        leader->AddY(300.0 + 5 * k);
        leader->AddZ(0.0);
    }

    // A solid hatch bounded by one circle of arc edges, and a pattern hatch with a square and an
    // island square inside it.
    auto* solidHatch = VDxfAddEntity<VDxfHatch>(doc, ents);
    solidHatch->PatternName = "SOLID";
    solidHatch->SolidFill = 1;
    auto* edge = VDxfAddNew<VDxfHArc>(doc, solidHatch->Edges);
    edge->X = 80;
    edge->Y = 40;
    edge->Radius = 5;
    edge->StartAngle = 0;
    edge->EndAngle = 360;
    auto* patHatch = VDxfAddEntity<VDxfHatch>(doc, ents);
    patHatch->PatternName = "HATCH1";
    patHatch->HatchStyle = 0;
    for (int path = 0; path < 2; ++path) {
        const double lo = path == 0 ? 400.0 : 420.0, hi = path == 0 ? 500.0 : 480.0;
        const double cx[4] = {lo, hi, hi, lo}, cy[4] = {lo, lo, hi, hi};
        for (int k = 0; k < 4; ++k) {
            auto* e = VDxfAddNew<VDxfHLine>(doc, patHatch->Edges);
            e->StartX = cx[k];
            e->StartY = cy[k];
            e->EndX = cx[(k + 1) % 4];
            e->EndY = cy[(k + 1) % 4];
            e->PathNo = path;
        }
    }
    auto* ptrn = VDxfAddNew<VDxfHPtrn>(doc, patHatch->PatternDefs);
    ptrn->Angle = 45.0;
    ptrn->OffsetX = -2.0;
    ptrn->OffsetY = 2.0;
    auto* polyHatch = VDxfAddEntity<VDxfHatch>(doc, ents);
    polyHatch->PatternName = "SOLID";
    polyHatch->SolidFill = 1;
    auto* hp = VDxfAddNew<VDxfHPoly>(doc, polyHatch->PolyPaths);
    hp->Closed = 1;
    for (int k = 0; k < 4; ++k) {
        hp->AddX(k == 1 || k == 2 ? 610.0 : 600.0);
        hp->AddY(k >= 2 ? 610.0 : 600.0);
    }

    auto* dim = VDxfAddEntity<VDxfDim>(doc, ents);
    dim->BlockName = "杭";
    dim->StyleName = "ISO";
    dim->DimType = 1;
    dim->PtX[0] = 50;
    dim->PtY[0] = 10;
    dim->PtX[1] = 30;
    dim->PtY[1] = 5;
    dim->PtX[3] = 10;
    dim->PtX[4] = 50;
    if (withImage) {
        auto* image = VDxfAddEntity<VDxfImage>(doc, ents);
        image->CoordX[0] = 700;
        image->CoordY[0] = 700;
        image->CoordX[1] = 0.25;
        image->CoordY[2] = 0.25;
        image->SizeU = 640;
        image->SizeV = 480;
        image->DefHandle = 0x7F;
    }
}
