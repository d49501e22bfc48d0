#pragma once
// The real program with the area plug-in in its folder, as the area commands' end-to-end tests
// drive it: the rounding rules the examples are written in, the command's own panel, points put
// into the point table, grid cells read back, and the drawing saved and opened again.

#include "AreaCmd.h"
#include "VCadRnd.h"
#include "VCadTestFolders.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompCalcProgramTest.h"
#include "VTestWindows.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class VAreaProgramTest : public VSurvCompCalcProgramTest {
protected:
    // The rounding kinds given show three decimals, half up, as the examples are written.
    explicit VAreaProgramTest(std::vector<int> threeDecimals)
        : VSurvCompCalcProgramTest(QStringLiteral(VAREACALC_PLUGIN), QStringLiteral("VAreaCalc.so")),
          m_ThreeDecimals(std::move(threeDecimals))
    {}
    void SetUp() override
    {
        VSurvCompCalcProgramTest::SetUp();
        for (int kind : m_ThreeDecimals) Man().GetRnd()->disp[kind].SetRound(3, 5, 1);
    }

    // The command's panel as Dlg: started from its menu item (rec null) or reopened on rec.
    template <class Dlg> Dlg* Open(UINT id, VGdbRec* rec = nullptr)
    {
        VCmdCalcCmd* cmd = OpenCalc(id, rec);
        return cmd ? dynamic_cast<Dlg*>(&cmd->GetPanel()) : nullptr;
    }
    // A stored point; h null for one without a height.
    void AddPoint(unsigned int no, const char* name, VPt at, const double* h = nullptr)
    {
        VCBlk* points = VCadGetZahyoBlk(VCadGetCalcGrp(Cdb()));
        ASSERT_NE(points, nullptr);
        points->AddData(VCadCreateZahyo(no, name, VCadGetCalcMatNo(Cdb()), &at, h, nullptr, nullptr));
    }
    void SaveAndReopen(const QString& path)
    {
        frame->GetCadData()->path = vcadtest::Cp(path);
        ASSERT_EQ(frame->OnFileSave(), 1);
        frame->OpenByExtension(vcadtest::Cp(path));
        vcadtest::Flush(view);
    }
    // 確定 with nothing said and the command ended; each of names is then in the point table.
    void Confirm(VCmdCalcPanelDlg& dlg, const std::vector<const char*>& names)
    {
        Button(dlg, VCMDCALC_BTN_OK);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        table.Init(Cdb());
        for (const char* name : names) EXPECT_GE(table.NameToIdx(name), 0) << name;
    }
    // The drawing saved at path and opened again, and its first stored calculation of type
    // reopened by command id; null when there is none.
    template <class Dlg> Dlg* SaveAndReopen(UINT id, unsigned int type, const QString& path)
    {
        SaveAndReopen(path);
        VGdbRec* rec = Stored(type);
        EXPECT_NE(rec, nullptr);
        return rec ? Open<Dlg>(id, rec) : nullptr;
    }
    // Rows of texts typed into the grid from column 1 on, each taken; an empty text is skipped.
    static void TypeRows(CmdCalcBaseList* grid, const std::vector<std::vector<const char*>>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (*rows[r][c]) {
                    EXPECT_EQ(grid->SetItemText(int(r), int(c) + 1, rows[r][c]), 1) << r << " " << c;
                }
            }
    }
    // The window as it stands, under the test output folder for a person to look at.
    void Shot(const QString& name)
    {
        QApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(VTestShotPath(name.toUtf8().constData())));
    }

    static CString Text(CmdCalcBaseList* grid, int row, int column)
    {
        CString t;
        grid->GetItemText(row, column, t);
        return t;
    }
    static CString Fixed(double v)
    {
        CString s;
        s.Format("%.3f", v);
        return s;
    }
    // The cell's text drawn in the colour of results that no longer match their rows.
    static bool Red(CmdCalcBaseList* grid, int row, int column)
    {
        COLORREF c = 0;
        return grid->GetItemFontColor(row, column, &c) && c == GetCCBListFontCol(0);
    }

    VCadZahyo table;

private:
    std::vector<int> m_ThreeDecimals;
};
