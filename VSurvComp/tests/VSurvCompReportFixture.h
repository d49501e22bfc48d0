#pragma once
// A calculation's reports held as a text fixture: the printed sheet's forms (header, main
// records, cells, and the column widths at two row heights), the CSV and the HTML page, kept in a
// file of the test's data folder, so that reworking a report shows any text or width it moves.
// With ALVANE_WRITE_BLOCK_FIXTURES set the file is written from the current code instead.

#include "VCalcSheet.h"
#include "VSurvCompElm.h"
#include "VSurvCompFixtureFile.h"
#include "VSurvCompReportText.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The sheet e prints in angle form angForm, then its CSV and HTML, as UTF-8 text.
inline std::string VSurvCompReportsText(VSurvCompElm& e, int angForm)
{
    VCalcSheet sheet;
    EXPECT_EQ(e.CreateCalcSheet(&sheet, angForm, 0), 1);
    std::string s;
    auto cells = [&s](const std::vector<VCalcSheetCell>& v) {
        for (const VCalcSheetCell& c : v)
            s += " " + std::to_string(c.col) + "/" + std::to_string(c.style) + "/" + VCp932ToUtf8(c.text);
        s += "\n";
    };
    for (size_t f = 0; f < sheet.forms.size(); ++f) {
        const VCalcSheetForm& form = sheet.forms[f];
        s += "form " + std::to_string(f) + " head";
        cells(form.header);
        s += " main";
        for (int m : form.main) s += " " + std::to_string(m);
        s += "\n";
        for (const auto& rec : form.records) cells(rec);
    }
    for (double h : {2.0, 3.5})
        for (const auto& w : sheet.Widths(h)) {
            s += " w";
            char one[32];
            for (double c : w) {
                std::snprintf(one, sizeof one, " %.4f", c);
                s += one;
            }
            s += "\n";
        }
    return s + "csv\n" + VCp932ToUtf8(CString(VSurvCompCsvText(e).c_str())) + "\nhtml\n" +
           VCp932ToUtf8(CString(VSurvCompHtmlText(e).c_str())) + "\n";
}

// The named texts against the fixture file at path, line ends aside (the CSV's own are the
// line-by-line tests' to keep).
inline void VSurvCompCheckReports(const std::string& path,
                                  const std::vector<std::pair<std::string, std::string>>& texts)
{
    std::string all;
    for (const auto& t : texts) all += "[" + t.first + "]\n" + t.second;
    all.erase(std::remove(all.begin(), all.end(), '\r'), all.end());
    VSurvCompCheckFixture(path, all);
}
