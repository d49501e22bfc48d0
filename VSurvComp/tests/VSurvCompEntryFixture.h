#pragma once
// A document with the calculation storage, the calculation command list of the test plug-in and
// a stand-in for the printing library's dialogs that records what it was handed.

#include "VCadOpsList.h"
#include "VCmdCalcPrintOut.h"
#include "VSurvCompDocFixture.h"
#include "plugin/VSurvCompTestCalc.h"

#include <functional>
#include <memory>
#include <vector>

// A type listed for a plug-in file that is not there.
constexpr unsigned int VSURVCOMPTEST_MISSING_TYPE = 252;

struct VSurvCompEntryDoc : VSurvCompDoc {
    VCadOpsList commands;

    explicit VSurvCompEntryDoc(int withCalc = 1) : VSurvCompDoc(withCalc)
    {
        List(VSURVCOMPTEST_CMDID, VSURVCOMP_TEST_PLUGIN, 1);
        List(VCALC_CMDID_BASE + VSURVCOMPTEST_MISSING_TYPE, "VNoSuchCalc.so", 1);
    }
    void List(UINT id, const char* dll, int sub)
    {
        VCadOpsListData* e = commands.GetCmdData(commands.AddCmd());
        e->id = id;
        e->name = "試験計算";
        e->dll = dll;
        e->cmdId = sub;
    }
    // A stored work of the test calculation over the points (name, x, y).
    VGdbRec* Store(std::vector<VSurvCompTestCalc::Pt> pts, const char* name = "W")
    {
        VSurvCompTestCalc elm;
        if (!elm.Init(&man, nullptr)) return nullptr;
        elm.pts = std::move(pts);
        VGdbRec* rec = elm.StoreCalcWork(nullptr);
        if (rec) rec->SetName(name);
        return rec;
    }
};

struct VSurvCompFakePlotter : VCmdCalcPlotter {
    struct Fig {
        CString name;
        VCadPlotCalcPrm seen;  // scalar fields and texts as received
        const VCadSw* sw = nullptr;
        const VGdbAttr* attr = nullptr;
        std::vector<VGdbRec*> recs;
    };
    std::vector<std::unique_ptr<Fig>> figs;
    std::vector<std::pair<CString, VSurvCompElm*>> lists;
    // Applied to the block before the dialog "closes", as a user's changes.
    std::function<void(VCadPlotCalcPrm*)> edit;
    VCmdCalcPlotter* old = nullptr;

    VSurvCompFakePlotter() { old = VCmdCalcSetPlotter(this); }
    ~VSurvCompFakePlotter() override { VCmdCalcSetPlotter(old); }

    int CalcOut(const CString& name, VCadPlotCalcPrm* p, CWnd*) override
    {
        auto f = std::make_unique<Fig>();
        f->name = name;
        VCadPlotCalcPrm& s = f->seen;
        s.x = p->x;
        s.y = p->y;
        s.scale = p->scale;
        s.rotation = p->rotation;
        s.IsHouiSw = p->IsHouiSw;
        s.HouiType = p->HouiType;
        std::copy(p->HouiSize, p->HouiSize + 4, s.HouiSize);
        s.IsZwkSw = p->IsZwkSw;
        s.title = p->title;
        s.scaleText = p->scaleText;
        s.dateText = p->dateText;
        std::copy(p->ZwkSize, p->ZwkSize + 7, s.ZwkSize);
        s.HEAattr = p->HEAattr;
        s.LEAattr = p->LEAattr;
        std::copy(p->Pen, p->Pen + 3, s.Pen);
        s.SEAattr = p->SEAattr;
        f->sw = p->draw.GetVCadSw();
        f->attr = p->draw.GetVGdbAttr();
        for (int i = 0; i < p->recs.GetNum(); ++i) f->recs.push_back(p->recs.Get(i));
        figs.push_back(std::move(f));
        if (edit) edit(p);
        return 1;
    }
    int CalcListOut(const CString& name, VCadPlotCalcListPrm* p, CWnd*) override
    {
        lists.emplace_back(name, p->elm);
        return 1;
    }
};
