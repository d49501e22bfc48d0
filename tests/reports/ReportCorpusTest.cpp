// Every report of every stored calculation kind, kept as text: the stored records of
// tests/data/reports/records (one "id variant hex" line each) are read by the element the
// calculation's plug-in makes, as a reopened calculation is, and their CSV, HTML page, printed
// sheet and printed list must give the text kept in tests/data/reports/<id>.txt byte for byte.
// A change to any output fails here until its file is written again, in the commit that says why:
// ALVANE_WRITE_REPORT_CORPUS=1 writes the files from the current code instead of comparing;
// ALVANE_REPORT_CORPUS_OUT=folder writes them there (scripts/report-corpus-old.sh runs this file
// built in an older tree that way, so both trees' texts can be compared).
// Only the frame's element interface is used, so that this file builds in older trees as well.

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VLine.h"
#include "VRect.h"
#include "VString.h"
#include "VSurvCompCalcDocFixture.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One document whose only page carries the calculation storage, under a manager that knows the
// calculation commands the build ships.
struct CorpusDoc : VSurvCompCalcDoc {
    CorpusDoc() : VSurvCompCalcDoc(ALVANE_BIN_DIR) {}
};

// A stored calculation: its command, the variant's name, the record's name and its block.
struct Record {
    UINT id = 0;
    std::string variant;
    std::string name;
    std::vector<BYTE> block;
};

std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

std::string Folder() { return ALVANE_REPORT_CORPUS; }

// Every record line of the files in records/, in file and line order.
std::vector<Record> ReadRecords()
{
    std::vector<Record> out;
    const QString dir = QString::fromStdString(Folder() + "/records");
    QStringList files = QDir(dir).entryList({"*.txt"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(dir + "/" + name);
        if (!f.open(QIODevice::ReadOnly)) continue;
        std::istringstream in(f.readAll().toStdString());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            Record r;
            std::string name, hex;
            fields >> r.id >> r.variant >> name >> hex;
            const std::vector<BYTE> n = FromHex(name == "-" ? std::string() : name);
            r.name.assign(n.begin(), n.end());
            r.block = FromHex(hex == "-" ? std::string() : hex);
            out.push_back(r);
        }
    }
    return out;
}

// What was written into the memory file, as UTF-8.
std::string Utf8(const CMemFile& f)
{
    const std::vector<BYTE>& b = f.Bytes();
    const size_t n = std::min(b.size(), static_cast<size_t>(f.GetLength()));
    return VCp932ToUtf8(CString(std::string(b.begin(), b.begin() + static_cast<long>(n)).c_str()));
}

// A length in millimetres as the text shows it: three decimals, no negative zero.
std::string Mm(const double& v)
{
    char s[40];
    std::snprintf(s, sizeof s, "%.3f", v);
    std::string t = s;
    if (t == "-0.000") t = "0.000";
    return t;
}

std::string Pt(const VPt& p) { return Mm(p.x) + "," + Mm(p.y); }

// A record of a printed page, and its children: a text with its base points, size and alignment;
// a line by its ends; any other shape by its kind and box.
void PageRecord(const VGdbRec* r, const std::string& indent, std::string* s)
{
    const std::string layer = "L" + std::to_string(r->GetLayerNo());
    if (r->GetID() == VGDBID_ELM || r->GetID() == VGDBID_MEMO) {
        const VShape* shape = static_cast<const VCElm*>(r)->GetVShape();
        if (!shape) {
            *s += indent + layer + " empty\n";
        } else if (shape->GetID() == VShapeIDString) {
            const auto* t = static_cast<const VString*>(shape);
            *s += indent + layer + " text " + Pt(t->p1) + " " + Pt(t->p2) + " h" + Mm(t->prm.height) + " w" +
                  Mm(t->prm.width) + " a" + std::to_string(t->prm.hAlign) + "/" + std::to_string(t->prm.vAlign) + "/" +
                  std::to_string(t->prm.haitiw) + "/" + std::to_string(t->prm.style) + " " + VCp932ToUtf8(t->text) +
                  "\n";
        } else if (shape->GetID() == VShapeIDLine) {
            const auto* l = static_cast<const VLine*>(shape);
            *s += indent + layer + " line " + Pt(l->start) + " " + Pt(l->end) + "\n";
        } else {
            const VGdbRect& b = r->GetRect();
            *s += indent + layer + " shape" + std::to_string(static_cast<int>(shape->GetID())) + " " +
                  std::to_string(b.left) + "," + std::to_string(b.bottom) + " " + std::to_string(b.right) + "," +
                  std::to_string(b.top) + "\n";
        }
        return;
    }
    const auto* table = dynamic_cast<const VGdbTbl*>(r);
    *s += indent + layer + " group" + std::to_string(static_cast<int>(r->GetID())) + "\n";
    if (table)
        for (const VGdbRec* c = table->TopData(); c; c = table->NextData(c)) PageRecord(c, indent + "  ", s);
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
        PageRecord(pages.Get(p), "", &s);
    }
    pages.Clear(1);
    return s;
}

// The printed sheet's forms in the angle form: header, main records and their cells, the widths
// at two row heights.
std::string SheetText(VSurvCompElm& e, int angForm)
{
    VCalcSheet sheet;
    if (!e.CreateCalcSheet(&sheet, angForm, 0)) return "none\n";
    std::string s;
    auto cells = [&s](const std::vector<VCalcSheetCell>& v) {
        for (const VCalcSheetCell& c : v)
            s += " " + std::to_string(c.col) + "/" + std::to_string(c.style) + "/" + VCp932ToUtf8(c.text);
        s += "\n";
    };
    for (size_t f = 0; f < sheet.forms.size(); ++f) {
        const VCalcSheetForm& form = sheet.forms[f];
        s += "form " + std::to_string(f) + (form.block ? " block" : "") + (form.innerLines ? "" : " frame") + " rows " +
             std::to_string(form.headerRows) + " from " + std::to_string(form.widthsFrom) + "\n head";
        cells(form.header);
        s += " main";
        for (int m : form.main) s += " " + std::to_string(m);
        s += "\n";
        for (const auto& rec : form.records) cells(rec);
    }
    for (double h : {2.0, 4.0})
        for (const auto& w : sheet.Widths(h)) {
            s += " w";
            for (double c : w) s += " " + Mm(c);
            s += "\n";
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
    const std::string sheet = SheetText(e, 1);
    s += "--- sheet\n" + sheet;
    for (int form : {0, 2, 3}) {
        const std::string other = SheetText(e, form);
        s += "--- sheet, angle form " + std::to_string(form) + (other == sheet ? ": the same\n" : "\n" + other);
    }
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
        std::unique_ptr<VCParts> rec(VCPartsClone());
        rec->SetName(CString(r.name.c_str()));
        if (!r.block.empty()) rec->SetUserData(VCALC_KEY_DATA, r.block.data(), static_cast<DWORD>(r.block.size()));
        if (e->GetVGdbRecCalcData(rec.get()) != 1) {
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

// Every calculation the build lists that stores a record has records in the corpus, each of which
// its element reads.
TEST(ReportCorpus, CoversEveryStoredKind)
{
    CorpusDoc d;
    std::map<UINT, int> counts;
    for (const Record& r : ReadRecords()) ++counts[r.id];
    for (UINT id : d.Ids()) {
        std::unique_ptr<VSurvCompElm> e = d.Bare(id);
        if (!e) continue;
        std::unique_ptr<VGdbRec> rec(e->CreateVGdbRec());
        if (!rec || !rec->GetUserDataPtr(VCALC_KEY_DATA)) continue;
        EXPECT_GT(counts[id], 0) << "calculation " << id << " " << VCp932ToUtf8(e->GetCalcName())
                                 << " has no record in the corpus";
    }
}
