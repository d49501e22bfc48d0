#pragma once
// A calculation's CSV and HTML reports as the bytes its writers give, for tests to read.

#include "CMemFile.h"
#include "VSurvCompElm.h"

#include <gtest/gtest.h>

#include <string>

inline std::string VSurvCompCsvText(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

inline std::string VSurvCompHtmlText(VSurvCompElm& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}
