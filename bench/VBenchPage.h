#pragma once
// The drawing the document benchmarks save and open: one page of records laid out in rows of
// 1,000, a group every 100,000 records and the pens in turn, each record's shape made by the
// benchmark for its place.

#include "VCCdb.h"
#include "VCElm.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VPaper.h"

#include <functional>
#include <memory>

// shape(i, x, y): the i-th record's shape at x, y.
inline VCadPage* VBenchPage(int records, const std::function<VShape*(int i, double x, double y)>& shape)
{
    auto* p = new VCadPage;
    p->name = "bench";
    p->cdb = std::make_unique<VCCdb>();
    p->attr = std::make_unique<VGdbAttr>();
    p->draw = std::make_unique<VCadDraw>();
    p->srch = std::make_unique<VCadSrch>();
    p->sw = std::make_unique<VCadSw>();
    p->paper = std::make_unique<VPaper>("A1", 10, 10, 10, 10);
    VCGrp* grp = nullptr;
    for (int i = 0; i < records; ++i) {
        if (i % 100000 == 0) {
            grp = VCGrpClone();
            p->cdb->AddData(grp);
        }
        const double x = (i % 1000) * 0.8, y = (i / 1000) * 0.5;
        VCElmAttr a;
        a.pen = static_cast<BYTE>(i % 4);
        grp->AddData(VCElmClone(shape(i, x, y), &a));
    }
    return p;
}
