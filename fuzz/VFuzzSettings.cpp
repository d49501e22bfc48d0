// The raw blocks the settings keep and the program copies into its structures once their size
// matches: the first byte picks the block, the rest is what the settings hold. The report
// conditions ("VCmdCalcPrintListJkn4", as a new document and an older drawing take them) lay out a
// coordinate-method area's report and go through their stream form; the figure conditions, new and
// older block, draw the area's figure; the grid's appearance ("VCadGridColPrm") draws a page's grid
// as lines and as crosses.

#include "CDC.h"
#include "CMemFile.h"
#include "MenZData.h"
#include "VCBuff.h"
#include "VCadGrid.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSysReg.h"

#include <QImage>

#include <cstring>
#include <memory>

namespace {

VSurvCompDoc& Doc()
{
    static VSurvCompDoc* d = new VSurvCompDoc;
    return *d;
}

std::unique_ptr<MenZData> Area()
{
    auto e = std::make_unique<MenZData>();
    e->Init(&Doc().man, nullptr);
    for (int i = 0; i < 5; ++i) {
        MenZRRec* r = e->AddRec();
        r->PtName = "P";
        r->X = i * 3.0;
        r->Y = (i % 2) * 4.0;
        r->Flag = MENZREC_POINT;
    }
    e->ReCalcMen();
    return e;
}

void Report(const std::uint8_t* data, std::size_t size)
{
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintListJkn4", data, static_cast<DWORD>(size));
    VCmdCalcPrintListJkn jkn;
    VCmdCalcPrintListJknInit(&jkn);
    if (!VCmdCalcPrintListJknGetUserReg(&jkn)) return;
    // The stream form of what was taken reads back to the same stream.
    CMemFile once;
    VCmdCalcPrintListJknWrite(&jkn, &once);
    once.SeekToBegin();
    VCmdCalcPrintListJkn back;
    CMemFile twice;
    if (!VCmdCalcPrintListJknRead(&back, &once) || !VCmdCalcPrintListJknWrite(&back, &twice) ||
        once.Bytes() != twice.Bytes())
        vfuzz::Disagree("report conditions from the settings do not go through their stream form");
    std::unique_ptr<MenZData> e = Area();
    e->InitListForm(nullptr);
    e->HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    e->CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn);
    VCadDraw& draw = *Doc().page->draw;
    for (int i = 0; i < pages.GetNum() && i < 4; ++i) vfuzz::DrawTree(draw, pages.Get(i));
    pages.Clear(1);
}

void Figure(const std::uint8_t* data, std::size_t size, bool older)
{
    // An empty newer block leaves the older one to be taken.
    VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn3", data, older ? 0 : static_cast<DWORD>(size));
    if (older) VSysSetUserReg("ALVANECAD", "VFRAME", "VCmdCalcPrintElmJkn", data, static_cast<DWORD>(size));
    VCmdCalcPrintElmJkn jkn;
    VCmdCalcPrintElmJknInit(&jkn);
    if (!VCmdCalcPrintElmJknGetUserReg(&jkn)) return;
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 1, &jkn);
    std::unique_ptr<MenZData> e = Area();
    std::unique_ptr<VGdbRec> fig(e->CreateVGdbRecPrintElm(&jkn, 0));
    if (fig) vfuzz::DrawTree(*Doc().page->draw, fig.get());
}

void Grid(const std::uint8_t* data, std::size_t size)
{
    VSysSetUserReg("VCADDOC", "VCadGridColPrm", "CADGRID", data, static_cast<DWORD>(size));
    VCadGridColPrm col;
    if (!VCadGridRead(CString("CADGRID"), &col)) return;
    VCadGridPrm prm;
    prm.pitchX = 5;
    prm.pitchY = 4;
    prm.divX = 2;
    prm.divY = 3;
    for (BYTE mode : {BYTE(1), BYTE(0)}) {
        prm.lineMode = mode;
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        VMatrix m;
        m.Scale(2, -2);
        m.Move(0, 120);
        VCadGridDraw(prm, VRect(-10, -10, 100, 80), dc, m, &col);
        dc.End();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    Doc();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    if (size < 1) return 0;
    switch (data[0] % 4) {
    case 0: Report(data + 1, size - 1); break;
    case 1: Figure(data + 1, size - 1, false); break;
    case 2: Figure(data + 1, size - 1, true); break;
    default: Grid(data + 1, size - 1); break;
    }
    return 0;
}
