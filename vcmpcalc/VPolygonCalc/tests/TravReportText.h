#pragma once
// The bytes a traverse writes as its CSV and HTML reports and as its stored block, for the
// family's tests to read.

#include "CMemFile.h"
#include "CString.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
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

// The HTML sheet as a real parser reads it (where xmllint and iconv are installed): well formed,
// its CP932 converted, every present text in it and no absent one.
template <class E>
void HtmlReads(E& e, std::initializer_list<const char*> present, std::initializer_list<const char*> absent = {})
{
    VSurvCompHtmlReaders readers;
    if (!readers.Found()) return;
    QTemporaryDir dir;
    const auto r = readers.Read(dir.filePath("r.html"), Html(e));
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_EQ(r.convExit, 0) << r.convErrors;
    for (const char* t : present) EXPECT_NE(r.utf8.find(VCp932ToUtf8(CString(t))), std::string::npos) << t;
    for (const char* t : absent) EXPECT_EQ(r.utf8.find(VCp932ToUtf8(CString(t))), std::string::npos) << t;
}

} // namespace travreport
