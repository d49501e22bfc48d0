#pragma once
// A document with the calculation storage and the calculation command list of the test plug-in;
// the stand-ins of the print button come with it.

#include "VCadOpsList.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompPrintFixture.h"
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
