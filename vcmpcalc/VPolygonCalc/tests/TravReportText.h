#pragma once
// The bytes a traverse writes as its CSV and HTML reports and as its stored block, for the
// family's tests to read.

#include "CMemFile.h"
#include "CString.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The stored block "計算DATA" of an element.
template <class E> std::vector<unsigned char> Block(E& e)
{
    VCParts rec;
    e.SetVGdbRecCalcData(&rec);
    const BYTE* b = rec.GetUserDataPtr("計算DATA");
    const DWORD n = rec.GetUserDataSize("計算DATA");
    return b ? std::vector<unsigned char>(b, b + n) : std::vector<unsigned char>();
}

}  // namespace travreport
