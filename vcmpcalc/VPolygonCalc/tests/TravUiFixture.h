#pragma once
// The traverse commands driven headless over a document with a point table: the command running,
// its dialog on screen, keys typed into the grids and every message box recorded and answered.

// The calculation framework's document fixture: one page with calculation storage and undo.
#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"

#include "TravDlg.h"
#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VGeom.h"
#include "VLEdit.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VPolygonCalcCmds.h"
#include "VRecordDC.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompPrintFixture.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace travui {

constexpr double kPi = 3.14159265358979323846;

inline QWidget* Focus() { return QApplication::focusWidget(); }
inline void Key(int key) { QTest::keyClick(Focus(), Qt::Key(key)); }
inline void Type(const char* text)
{
    for (const char* c = text; *c; ++c) QTest::keyClick(Focus(), *c);
}
// Types each text into the cell under the cursor and presses Return, as a surveyor enters a row.
inline void Cells(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        Type(t);
        Key(Qt::Key_Return);
    }
}

inline CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

// A document whose point table holds K1 (0, 0), K2 (10, 0) and K3 (0, 10), a running traverse
// command over it and its dialog on screen; every message box is recorded and answered.
struct TravFixture : VSurvCompCmdFixture<VCadOpsTrav> {
    explicit TravFixture(UINT command = 1, VGdbRec* rec = nullptr, bool points = true)
        : VSurvCompCmdFixture(VTravCmdEntry, QSize(560, 640))
    {
        if (points) {
            AddPoint(1, "K1", 0, 0);
            AddPoint(2, "K2", 10, 0);
            AddPoint(3, "K3", 0, 10);
        }
        Start(command, rec);
    }
    VTravDlg& Dlg() const { return cmd->GetDlg(); }
    VTravData& Elm() const { return Dlg().Elm(); }
    VTravKnownList* Known() const { return Dlg().GetKnownList(); }
    VTravObsList* Obs() const { return Dlg().GetObsList(); }
    // The square of the computations' own example: four right angles, the last leg 4 cm long.
    void TypeSquare()
    {
        Go(Known(), 0, 4);
        Cells({"0"});
        Go(Known(), 1, 2);
        Cells({"0", "0", "0"});
        Go(Obs(), 0, 1);
        Cells({"K1", "90", "100", "P2", "90", "100", "P3", "90", "100", "P4", "90", "100.04"});
        // K1 is a stored point: taking its name into a new row is asked (and answered Yes).
        EXPECT_EQ(boxes.size(), 1u);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].caption, CString("同一点名確認"));
        }
        boxes.clear();
    }
};

} // namespace travui
