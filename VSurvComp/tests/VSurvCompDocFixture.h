#pragma once
// A document manager over one document whose only page carries the calculation storage a new
// page receives, with undo and the calc-work list in place.

#include "VCCdb.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VSurvCompWork.h"

#include <memory>

struct VSurvCompDoc {
    VGdbUndo undo;
    VCadDoc doc;
    VCadPage* page = nullptr;
    VDocMgr man;
    VSurvCompWork work;
    VCGrp* grp = nullptr;
    VCBlk* zahyo = nullptr;
    VCBlk* calc = nullptr;
    int matNo = -1;

    // with 0: a page without any calculation storage.
    explicit VSurvCompDoc(int withCalc = 1)
    {
        page = new VCadPage;
        page->cdb = std::make_unique<VCCdb>();
        page->cdb->SetUndo(&undo, 1);
        if (withCalc) {
            grp = VCadCreateCalcGrp();
            page->cdb->AddData(grp);
            zahyo = VCadCreateZahyoBlk();
            grp->AddData(zahyo);
            calc = VCadCreateCalcBlk();
            grp->AddData(calc);
            matNo = page->cdb->CreateVCMat();
            VCadSetCalcMatInfo(page->cdb->GetVCMat(matNo));
        }
        page->attr = std::make_unique<VGdbAttr>();
        page->sw = std::make_unique<VCadSw>();
        page->draw = std::make_unique<VCadDraw>();
        page->Link();
        doc.AddPage(page);
        doc.curPage = 0;
        man.SetCadData(&doc);
        man.SetCalcWork(&work);
        work.Init(page->cdb.get());
    }
    ~VSurvCompDoc() { man.SetCadData(nullptr); }

    VCCdb* cdb() const { return page->cdb.get(); }
};
