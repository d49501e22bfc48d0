// Every report of every stored calculation kind, kept as text: the stored records of
// tests/data/reports/records (one "id variant hex" line each) are read by the element the
// calculation's plug-in makes, as a reopened calculation is, and their CSV, HTML page, printed
// sheet and printed list must give the text kept in tests/data/reports/<id>.txt byte for byte.
// A change to any output fails here until its file is written again, in the commit that says why:
// ALVANE_WRITE_REPORT_CORPUS=1 writes the files from the current code instead of comparing;
// ALVANE_REPORT_CORPUS_OUT=folder writes them there (scripts/report-corpus-old.sh runs this file
// built in an older tree that way, so both trees' texts can be compared).
// Only the frame's element interface is used, so that this file and ReportCorpusRecords.h build in
// older trees as well.

#include "CMemFile.h"
#include "ReportCorpusRecords.h"
#include "VCBuff.h"
#include "VCadDoc.h"
#include "VCalcPageText.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VRect.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// What was written into the memory file, as UTF-8.
std::string Utf8(const CMemFile& f)
{
    const std::vector<BYTE>& b = f.Bytes();
    const size_t n = std::min(b.size(), static_cast<size_t>(f.GetLength()));
    return VCp932ToUtf8(CString(std::string(b.begin(), b.begin() + static_cast<long>(n)).c_str()));
}

// The report conditions of the print: the document's, each kind of text and line on a layer of
// its own so that the pages show which one a record is.
VCmdCalcPrintListJkn Conditions(VDocMgr& man)
{
    VCmdCalcPrintListJkn jkn = *man.GetCalcPrintListJkn();
    jkn.titleLayer = 1;
    jkn.itemTitleLayer = 2;
    jkn.itemDataLayer = 3;
    jkn.frameLayer = 4;
    jkn.innerLayer = 5;
    jkn.otherLayer = 6;
    return jkn;
}

// The printed list on A4 landscape pages.
std::string ListText(VSurvCompElm& e, VDocMgr& man)
{
    VCmdCalcPrintListJkn jkn = Conditions(man);
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    const int ok = e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn);
    std::string s = "result " + std::to_string(ok) + ", " + std::to_string(pages.GetNum()) + " pages\n";
    for (int p = 0; p < pages.GetNum(); ++p) {
        s += "page " + std::to_string(p + 1) + "\n";
        VCalcPageText(pages.Get(p), "", &s);
    }
    pages.Clear(1);
    return s;
}

// What older trees' sheets lack: joined cells, kept room, header rows, footer records.
template <class T, class = void> struct HasJoins : std::false_type {};
template <class T> struct HasJoins<T, std::void_t<decltype(std::declval<T>().last)>> : std::true_type {};
template <class T, class = void> struct HasHeadRule : std::false_type {};
template <class T> struct HasHeadRule<T, std::void_t<decltype(std::declval<T>().headRule)>> : std::true_type {};
template <class T, class = void> struct HasFooter : std::false_type {};
template <class T> struct HasFooter<T, std::void_t<decltype(std::declval<T>().footer)>> : std::true_type {};
template <class T, class = void> struct HasLead : std::false_type {};
template <class T> struct HasLead<T, std::void_t<decltype(std::declval<T>().lead)>> : std::true_type {};
template <class T, class = void> struct HasSheetKinds : std::false_type {};
template <class T> struct HasSheetKinds<T, std::void_t<decltype(std::declval<T&>().SetCalcSheetKind(0))>>
    : std::true_type {};

template <class Cell> std::string CellText(const Cell& c)
{
    std::string s = " " + std::to_string(c.col);
    if constexpr (HasJoins<Cell>::value) {
        if (c.last > c.col) s += "-" + std::to_string(c.last);
    }
    if constexpr (HasLead<Cell>::value) {
        s += c.lead == 1 ? "<" : c.lead == 2 ? ">" : "";
        if (c.step >= 0) s += "*" + std::to_string(c.step);
    }
    s += "/" + std::to_string(c.style);
    if constexpr (HasJoins<Cell>::value) {
        if (c.pad) s += "+" + std::to_string(c.pad);
    }
    return s + "/" + VCp932ToUtf8(c.text);
}

template <class Cell> int RowOf(const Cell& c)
{
    if constexpr (HasJoins<Cell>::value)
        return c.row;
    else
        return 0;
}

template <class Form> const char* RuleOf(const Form& f)
{
    if constexpr (HasHeadRule<Form>::value)
        return f.headRule ? " headrule" : "";
    else
        return "";
}

template <class Form> std::vector<std::vector<VCalcSheetCell>> FooterOf(const Form& f)
{
    if constexpr (HasFooter<Form>::value)
        return f.footer;
    else
        return {};
}

// The printed sheet's forms in the angle form: header, main records and their cells, the footer
// records, the widths at two row heights; a form ruled under its header alone says "headrule". A
// cell is "column/style/text", its column "first-last"
// where it joins columns, followed by "<" in the lead of its column, ">" moved right by the lead,
// "*n" the n-th of a chain of cells as wide as it; its style "style+n" where it keeps n half
// characters more free; a header row after the first is " head+row", a footer record " foot".
std::string SheetText(VSurvCompElm& e, int angForm)
{
    VCalcSheet sheet;
    if (!e.CreateCalcSheet(&sheet, angForm, 0)) return "none\n";
    std::string s;
    auto cells = [&s](const std::vector<VCalcSheetCell>& v, int row) {
        for (const VCalcSheetCell& c : v)
            if (RowOf(c) == row) s += CellText(c);
        s += "\n";
    };
    for (size_t f = 0; f < sheet.forms.size(); ++f) {
        const VCalcSheetForm& form = sheet.forms[f];
        s += "form " + std::to_string(f) + (form.block ? " block" : "") + (form.innerLines ? "" : " frame") +
             RuleOf(form) + " rows " + std::to_string(form.headerRows) + " from " + std::to_string(form.widthsFrom) +
             "\n head";
        cells(form.header, 0);
        int rows = 0;
        for (const VCalcSheetCell& c : form.header) rows = std::max(rows, RowOf(c) + 1);
        for (int r = 1; r < rows; ++r) {
            s += " head+" + std::to_string(r);
            cells(form.header, r);
        }
        s += " main";
        for (int m : form.main) s += " " + std::to_string(m);
        s += "\n";
        for (const auto& rec : form.records) cells(rec, 0);
        for (const auto& rec : FooterOf(form)) {
            s += " foot";
            cells(rec, 0);
        }
    }
    for (double h : {2.0, 4.0})
        for (const auto& w : sheet.Widths(h)) {
            s += " w";
            for (double c : w) s += " " + VCalcPageMm(c);
            s += "\n";
        }
    return s;
}

// The sheet's sections in every angle form; one of several sheets begins with its title.
std::string SheetTexts(VSurvCompElm& e, const std::string& name, int kind)
{
    const std::string title = kind > 0 ? "title " + VCp932ToUtf8(e.GetPrintListTitle()) + "\n" : std::string();
    const std::string sheet = title + SheetText(e, 1);
    std::string s = "--- " + name + "\n" + sheet;
    for (int form : {0, 2, 3}) {
        const std::string other = title + SheetText(e, form);
        s += "--- " + name + ", angle form " + std::to_string(form) + (other == sheet ? ": the same\n" : "\n" + other);
    }
    return s;
}

// A report of several sheets shows each as well, titled (older trees have one sheet each).
template <class E> std::string EachSheetText(E& e)
{
    std::string s;
    if constexpr (HasSheetKinds<E>::value) {
        const int n = e.GetCalcSheetNum();
        for (int k = 1; n > 1 && k <= n; ++k) {
            e.SetCalcSheetKind(k);
            s += SheetTexts(e, "sheet " + std::to_string(k), k);
        }
        e.SetCalcSheetKind(0);
    }
    return s;
}

// Every output of the element read from the record.
std::string Outputs(VSurvCompElm& e, VDocMgr& man)
{
    std::string s;
    CMemFile csv;
    const int csvOk = e.OutputCSV(&csv);
    s += "--- csv " + std::to_string(csvOk) + "\n" + Utf8(csv) + "\n";
    CMemFile html;
    const int htmlOk = e.OutputHtml(&html, "fig.png");
    s += "--- html " + std::to_string(htmlOk) + "\n" + Utf8(html) + "\n";
    s += SheetTexts(e, "sheet", 0);
    s += EachSheetText(e);
    s += "--- list\n" + ListText(e, man);
    return s;
}

std::string ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

void WriteFile(const std::string& path, const std::string& text)
{
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
    f.write(text.data(), static_cast<qint64>(text.size()));
}

// Where two texts part: the line number, the kept line and the line now.
std::string FirstDifference(const std::string& kept, const std::string& now)
{
    std::istringstream a(kept), b(now);
    std::string x, y;
    for (int n = 1;; ++n) {
        const bool more = static_cast<bool>(std::getline(a, x));
        const bool more2 = static_cast<bool>(std::getline(b, y));
        if (!more && !more2) return "(the same lines)";
        if (!more || !more2 || x != y)
            return "at line " + std::to_string(n) + ":\n  kept: " + (more ? x : "(end)") +
                   "\n  now:  " + (more2 ? y : "(end)") + "\n";
    }
}

// The corpus texts by command id.
std::map<UINT, std::string> CorpusTexts(CorpusDoc& d, const std::vector<Record>& records)
{
    std::map<UINT, std::string> out;
    for (const Record& r : records) {
        std::string& s = out[r.id];
        std::unique_ptr<VSurvCompElm> e = d.Bare(r.id);
        if (s.empty()) s = "# " + std::to_string(r.id) + " " + (e ? VCp932ToUtf8(e->GetCalcName()) : "") + "\n";
        s += "=== " + r.variant + "\n";
        if (!e) {
            s += "no element\n";
            continue;
        }
        if (!ReadInto(*e, r)) {
            ADD_FAILURE() << "calculation " << r.id << " does not read its record " << r.variant;
            s += "not read\n";
            continue;
        }
        s += Outputs(*e, d.man);
    }
    return out;
}

} // namespace

TEST(ReportCorpus, EveryOutputOfEveryStoredKindAsKept)
{
    CorpusDoc d;
    const std::vector<Record> records = ReadRecords();
    ASSERT_FALSE(records.empty()) << "no records in " << Folder() << "/records";
    const std::map<UINT, std::string> texts = CorpusTexts(d, records);
    const char* out = std::getenv("ALVANE_REPORT_CORPUS_OUT");
    const bool write = out || std::getenv("ALVANE_WRITE_REPORT_CORPUS");
    const std::string folder = out ? std::string(out) : Folder();
    for (const auto& t : texts) {
        const std::string path = folder + "/" + std::to_string(t.first) + ".txt";
        if (write) {
            WriteFile(path, t.second);
            continue;
        }
        const std::string kept = ReadFile(path);
        EXPECT_TRUE(kept == t.second) << "the outputs of calculation " << t.first << " differ from " << path << " "
                                      << FirstDifference(kept, t.second)
                                      << "; if the change is meant, write the file again with"
                                      << " ALVANE_WRITE_REPORT_CORPUS=1 in the commit that says why";
    }
}
