#pragma once
// What a traverse that closes exactly prints, computed from rows typed into its dialog: "1/∞" for
// its precision on the CSV its button writes, in its HTML and on its sheet, never the rounding
// residue of its chain as a precision of 1/10^16.

#include "TravDlg.h"
#include "TravReportText.h"
#include "VCalcSheet.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QString>

#include <gtest/gtest.h>

#include <string>

// Every text of the element's sheet as it stands (CP932), each followed by "|".
inline std::string TravSheetText(VTravData& e)
{
    VCalcSheet s;
    EXPECT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    std::string all;
    auto add = [&all](const CString& t) { all.append(t.GetString(), static_cast<size_t>(t.GetLength())) += "|"; };
    for (const VCalcSheetForm& f : s.forms) {
        for (const VCalcSheetCell& c : f.header) add(c.text);
        for (const auto& row : f.records)
            for (const VCalcSheetCell& c : row) add(c.text);
    }
    return all;
}

// 計算 pressed on the rows typed into dlg; dir holds the CSV written.
inline void TravExpectExactClosure(VTravDlg& dlg, const QString& dir)
{
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CALC))->click();
    VTravData& e = dlg.Elm();
    ASSERT_TRUE(e.IsCalc());
    EXPECT_EQ(e.precision, 0.0);
    const std::string csv = VSurvCompCsvByButton(dlg, dir + "/exact.csv");
    EXPECT_NE(csv.find("観測精度,1/∞"), std::string::npos) << VCp932ToUtf8(CString(csv.c_str()));
    EXPECT_NE(travreport::Html(e).find("1/∞"), std::string::npos);
    const std::string sheet = TravSheetText(e);
    EXPECT_NE(sheet.find("1/∞"), std::string::npos) << VCp932ToUtf8(CString(sheet.c_str()));
}
