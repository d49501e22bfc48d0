#pragma once
// What the benchmarks of a calculation grid share: the calculation started from its menu item and
// the drawing's point table filled with numbered points, as a surveyor has them after an import.

#include "CString.h"
#include "MainFrm.h"
#include "VCadCalcGrp.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VGdbTbl.h"

#include <QAction>
#include <QApplication>

// The prefix and the number i, as the points are named ("P12").
inline CString VBenchPointName(const char* prefix, int i)
{
    CString s;
    s.Format("%s%d", prefix, i);
    return s;
}

// The calculation started from its menu item, as the user starts it; null when it did not start.
inline VCmdCalcCmd* VBenchStartCalc(CMainFrame* frame, int id)
{
    frame->UpdateCommandUI();
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == id) {
            a->trigger();
            break;
        }
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    CVCadView* view = frame->GetActiveView();
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCmdCalcCmd*>(view->GetCmdEvent(view->GetCmdEventNum() - 1))
                                      : nullptr;
}

// The drawing's point table given P<from> to P<to>, a row of 1,000 points every 1.5 m.
inline void VBenchFillPoints(CMainFrame* frame, int from, int to)
{
    VCCdb* cdb = frame->GetActiveView()->m_docMgr.GetCdb(-1);
    VCBlk* points = VCadGetZahyoBlk(VCadGetCalcGrp(cdb));
    const int mat = VCadGetCalcMatNo(cdb);
    for (int i = from; i <= to; ++i) {
        const VPt at{-35000.0 + (i % 1000) * 1.5, 12000.0 + (i / 1000) * 1.5};
        points->AddData(VCadCreateZahyo(static_cast<unsigned int>(i), VBenchPointName("P", i), mat, &at, nullptr,
                                        nullptr, nullptr));
    }
}
