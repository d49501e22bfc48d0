#pragma once
// A page's record tree with the calculation storage a new page receives: the calc group with its
// point block and calc block, and the calc matrix in a slot of its own.

#include "VCCdb.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VPt.h"

#include <memory>
#include <type_traits>

struct CalcPage {
    VGdbUndo undo;
    std::unique_ptr<VCCdb> cdb = std::make_unique<VCCdb>();
    VCGrp* grp = nullptr;
    VCBlk* zahyo = nullptr;
    VCBlk* calc = nullptr;
    int matNo = -1;

    CalcPage()
    {
        cdb->SetUndo(&undo, 1);
        grp = VCadCreateCalcGrp();
        cdb->AddData(grp);
        zahyo = VCadCreateZahyoBlk();
        grp->AddData(zahyo);
        calc = VCadCreateCalcBlk();
        grp->AddData(calc);
        matNo = cdb->CreateVCMat();
        VCadSetCalcMatInfo(cdb->GetVCMat(matNo));
    }

    // A stored point in the point block; pos null stores it without a point element.
    VCPartsElm* Add(unsigned int no, const char* name, const VPt* pos, const double* h = nullptr)
    {
        VCPartsElm* p = VCadCreateZahyo(no, name, matNo, pos, h, nullptr, nullptr);
        if (p) zahyo->AddData(p);
        return p;
    }
    // Any numbers, so that Add(1, "A", 0, 0) means a position and not two null pointers.
    template <typename X, typename Y, typename = std::enable_if_t<std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>>>
    VCPartsElm* Add(unsigned int no, const char* name, X x, Y y)
    {
        const VPt at{static_cast<double>(x), static_cast<double>(y)};
        return Add(no, name, &at);
    }
};
