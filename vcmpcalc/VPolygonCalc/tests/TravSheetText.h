#pragma once
// The printed sheet of a traverse as text (every form's widths, header and records cell by cell),
// for the family's tests to hold against the kept fixtures.

#include "TravData.h"
#include "VCalcSheet.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace travsheettext {

inline void Cells(std::ostringstream& out, const std::vector<VCalcSheetCell>& cells)
{
    for (const VCalcSheetCell& c : cells) out << " " << c.col << ":" << c.style << "=" << VCp932ToUtf8(c.text);
    out << "\n";
}

inline void Widths(std::ostringstream& out, const char* what, const std::vector<double>& w)
{
    out << "  " << what;
    char b[32];
    for (double v : w) {
        std::snprintf(b, sizeof b, " %.4f", v);
        out << b;
    }
    out << "\n";
}

// The sheet the element makes at angle form angForm, its widths at 5 mm rows.
inline std::string Sheet(VSurvCompElm& e, const char* title, int angForm = 0)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    VCalcSheet s;
    if (!e.CreateCalcSheet(&s, angForm, 0)) {
        out << "  no sheet\n";
        return out.str();
    }
    const std::vector<std::vector<double>> widths = s.Widths(5.0);
    for (int f = 0; f < s.FormNum(); ++f) {
        const VCalcSheetForm& form = s.forms[static_cast<size_t>(f)];
        out << " form " << f << (form.innerLines ? "" : " frame only") << "\n";
        Widths(out, "base", form.baseWidths);
        if (static_cast<size_t>(f) < widths.size()) Widths(out, "at 5", widths[static_cast<size_t>(f)]);
        out << "  head";
        Cells(out, form.header);
        for (size_t k = 0; k < form.records.size(); ++k) {
            out << "  " << (k < form.main.size() ? form.main[k] : -2);
            Cells(out, form.records[k]);
        }
    }
    return out.str();
}

// The sheet of the element set up over the document and computed (a free station placed first).
inline std::string Computed(VSurvCompDoc& d, VTravData& e, const char* title, bool place = false)
{
    EXPECT_EQ(e.Init(&d.man, nullptr), 1);
    if (place) {
        EXPECT_TRUE(e.PlaceStation()) << title;
    }
    EXPECT_EQ(e.ReCalc(), VTRAV_OK) << title;
    return Sheet(e, title);
}

} // namespace travsheettext
