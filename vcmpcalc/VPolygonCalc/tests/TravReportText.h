#pragma once
// The bytes a traverse writes as its CSV and HTML reports, for the family's report tests to read.

#include "CMemFile.h"
#include "CString.h"

#include <gtest/gtest.h>

#include <string>

namespace travreport {

template <class E> std::string Csv(E& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

template <class E> std::string Html(E& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

}  // namespace travreport
