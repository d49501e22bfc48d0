/*
 * Checks the text that VDxfObject writes, mostly byte for byte, together with the result and
 * progress calls that go with it. The expected text is put together from pieces: sections written
 * alone by ClassesOf and ObjectsBody, and lists of code and value pairs joined into lines. Tests
 * with progress go through g_calls and g_stopAt, which outlive a single test, so they are set
 * before a write and the stop is taken back after it. The later tests turn to failing files,
 * replacement of a target on disk, and documents whose handles clash.
 */
#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Cuts one section out of a written file, from its opening pair through the end of its ENDSEC
// line. The 11 added to the end is the length of the closing text: 1 + 2 for the code line and 6 +
// 2 for the keyword line. A section that is not there leaves the start at npos, and substr then
// throws instead of handing back an empty text that could compare equal by accident.
std::string Section(const std::string& text, const std::string& name)
{
    const size_t at = text.find("0\r\nSECTION\r\n2\r\n" + name + "\r\n");
    const size_t end = text.find("0\r\nENDSEC\r\n", at);
    return text.substr(at, end + 11 - at);
}

// Writes the section alone into a memory file, so the tests can compare it with the same part of a
// whole document. The level decides how many class records come out: none at 0, more at 1 and the
// most at 2.
std::string ClassesOf(int level)
{
    CMemFile f;
    VDxfObject::WriteClasses(&f, level);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// Gives the fixed objects without their SECTION and ENDSEC lines; tests that compare a whole
// section have to put that frame around it themselves.
std::string ObjectsBody()
{
    CMemFile f;
    VDxfObject::WriteObjects(&f);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// Counts line ends, not lines, so text after the last CR LF would not be counted. The search goes
// on two characters after each hit, past the pair just found.
size_t LineCount(const std::string& s)
{
    size_t n = 0;
    for (size_t at = s.find("\r\n"); at != std::string::npos; at = s.find("\r\n", at + 2)) ++n;
    return n;
}

struct Call {
    const VDxfRec* rec;
    unsigned total, pos;
    int ok;
};
std::vector<Call> g_calls;
int g_stopAt = -1;

// Notes the call and then answers whether the writer may go on: 0 at the call whose index equals
// g_stopAt, 1 otherwise. The index is taken after the push, so the first call is number 0, and a
// g_stopAt of -1 matches no call and lets the write run to its end.
int Record(const VDxfRec* rec, unsigned total, unsigned pos, int ok)
{
    g_calls.push_back({rec, total, pos, ok});
    return static_cast<int>(g_calls.size()) - 1 == g_stopAt ? 0 : 1;
}

} // namespace

TEST(VDxfWriter, ClassesSectionSizes)
{
    const std::string l0 = ClassesOf(0);
    EXPECT_EQ(l0, "0\r\nSECTION\r\n2\r\nCLASSES\r\n0\r\nENDSEC\r\n");
    EXPECT_EQ(l0.size(), 35u);
    const std::string l1 = ClassesOf(1);
    // The section's frame takes 6 lines and a record with the seven pairs of the IMAGE one below
    // takes 14. So 118 lines hold 8 such records, (118 - 6) / 14, and the 174 lines of level 2
    // hold 12.
    EXPECT_EQ(LineCount(l1), 118u);
    EXPECT_EQ(l1.size(), 724u);
    EXPECT_EQ(l1.find("RASTERVARIABLES"), std::string::npos);
    const std::string l2 = ClassesOf(2);
    EXPECT_EQ(LineCount(l2), 174u);
    EXPECT_EQ(l2.size(), 1052u);
    EXPECT_NE(
        l2.find(
            "0\r\nCLASS\r\n1\r\nIMAGE\r\n2\r\nAcDbRasterImage\r\n3\r\nISM\r\n90\r\n 127\r\n280\r\n0\r\n281\r\n1\r\n"),
        std::string::npos);
    // The first record starts right behind the section's opening lines, whose lengths 3 + 9 + 3 +
    // 9 add up to 24.
    EXPECT_EQ(l2.find("0\r\nCLASS\r\n1\r\nACDBDICTIONARYWDFLT\r\n"), 24u);
}

TEST(VDxfWriter, ObjectsSectionIsFixed)
{
    const std::string body = ObjectsBody();
    EXPECT_EQ(body.size(), 5740u);
    EXPECT_EQ(LineCount(body), 972u);
    // A pair is two lines, the code and its value, so the 972 lines above must come back as 486
    // pairs. The ASSERT stops the test here on a wrong count, before the iterator arithmetic below
    // could run past the ends of the list.
    const VPairs p = VDxfPairsOf(body);
    ASSERT_EQ(p.size(), 486u);
    EXPECT_EQ(VPairs(p.begin(), p.begin() + 6), (VPairs{{"0", "DICTIONARY"},
                                                        {"5", "C"},
                                                        {"330", "0"},
                                                        {"100", "AcDbDictionary"},
                                                        {"3", "ACAD_GROUP"},
                                                        {"350", "D"}}));
    EXPECT_EQ(VPairs(p.end() - 9, p.end()), (VPairs{{"0", "DICTIONARYVAR"},
                                                    {"5", "2C"},
                                                    {"102", "{ACAD_REACTORS"},
                                                    {"330", "2B"},
                                                    {"102", "}"},
                                                    {"330", "2B"},
                                                    {"100", "DictionaryVariables"},
                                                    {"280", "0"},
                                                    {"1", "1"}}));
    // The placeholder ends with its owner pair; the empty texts are empty lines.
    EXPECT_NE(body.find("0\r\nACDBPLACEHOLDER\r\n5\r\nF\r\n102\r\n{ACAD_REACTORS\r\n330\r\nE\r\n102\r\n}"
                        "\r\n330\r\nE\r\n0\r\nXRECORD\r\n"),
              std::string::npos);
    EXPECT_NE(body.find("3\r\n\r\n62\r\n256\r\n"), std::string::npos);
    EXPECT_NE(body.find("100\r\nAcDbXrecord\r\n90\r\n 10781\r\n"), std::string::npos);
    // An object begins with a pair of code 0, so counting those pairs counts the objects. The
    // comparison adds 1 or 0 to the sum.
    int objects = 0;
    for (const auto& pr : p) objects += pr.first == "0";
    EXPECT_EQ(objects, 47);
}

// The empty document: header with its handle seed, classes, the writer's own tables with
// handles 80..87, the model and paper space block records 1F and 1B that the fixed objects name
// as owners, their two blocks, handles for the document's own empty tables, the fixed objects
// and EOF. Every table carries its owner 0.
TEST(VDxfWriter, EmptyDocument)
{
    VDxfObject doc;
    int result = 0;
    const std::string text = VDxfWriteText(doc, nullptr, &result);
    EXPECT_EQ(result, 1);
    // The write gives out 80 through 8E: 80 to 87 for the writer's own tables and their records,
    // 88 to 8B for the two blocks and their ends, 8C to 8E for the document's LTYPE, LAYER and
    // STYLE tables. The next free one, 8F, is both the document's counter and the seed in the
    // header.
    EXPECT_EQ(doc.NextHandle, 0x8Fu);
    std::string header = VDxfBytesOf(VDxfHeader());
    const std::string seed = "9\r\n$HANDSEED\r\n5\r\n8F\r\n";
    // The bytes of a default header carry no seed, so it is put in where the writer places it,
    // right before $LTSCALE. Should that variable be missing, insert throws on the npos position
    // and the test fails here.
    header.insert(header.find("9\r\n$LTSCALE"), seed);
    std::string expect = header + ClassesOf(2);
    auto table = [](const char* name, const char* handle, const char* count) {
        return VPairs{{"0", "TABLE"}, {"2", name}, {"5", handle}, {"330", "0"}, {"100", "AcDbSymbolTable"},
                      {"70", count}};
    };
    auto add = [](VPairs& to, const VPairs& more) { to.insert(to.end(), more.begin(), more.end()); };
    auto block = [](const char* name, const char* handle, const char* end, const char* record) {
        return VPairs{{"0", "BLOCK"},
                      {"5", handle},
                      {"330", record},
                      {"100", "AcDbEntity"},
                      {"8", "0"},
                      {"100", "AcDbBlockBegin"},
                      {"2", name},
                      {"70", "0"},
                      {"10", "0.0"},
                      {"20", "0.0"},
                      {"30", "0.0"},
                      {"3", name},
                      {"1", ""},
                      {"0", "ENDBLK"},
                      {"5", end},
                      {"330", record},
                      {"100", "AcDbEntity"},
                      {"8", "0"},
                      {"100", "AcDbBlockEnd"}};
    };
    VPairs tables{{"0", "SECTION"}, {"2", "TABLES"}};
    add(tables, table("APPID", "80", "1"));
    add(tables, {{"0", "APPID"},
                 {"5", "81"},
                 {"330", "80"},
                 {"100", "AcDbSymbolTableRecord"},
                 {"100", "AcDbRegAppTableRecord"},
                 {"2", "ACAD"},
                 {"70", "0"},
                 {"0", "ENDTAB"}});
    add(tables, table("BLOCK_RECORD", "82", "2"));
    add(tables, {{"0", "BLOCK_RECORD"},
                 {"5", "1F"},
                 {"330", "82"},
                 {"100", "AcDbSymbolTableRecord"},
                 {"100", "AcDbBlockTableRecord"},
                 {"2", "*Model_Space"},
                 {"0", "BLOCK_RECORD"},
                 {"5", "1B"},
                 {"330", "82"},
                 {"100", "AcDbSymbolTableRecord"},
                 {"100", "AcDbBlockTableRecord"},
                 {"2", "*Paper_Space"},
                 {"0", "ENDTAB"}});
    add(tables, {{"0", "TABLE"},
                 {"2", "DIMSTYLE"},
                 {"5", "83"},
                 {"330", "0"},
                 {"100", "AcDbSymbolTable"},
                 {"100", "AcDbDimStyleTable"},
                 {"70", "1"},
                 {"0", "DIMSTYLE"},
                 {"105", "84"},
                 {"330", "83"},
                 {"100", "AcDbSymbolTableRecord"},
                 {"100", "AcDbDimStyleTableRecord"},
                 {"2", "ISO"},
                 {"70", "0"},
                 {"41", "2.500000000000"},
                 {"42", "0.6250000000000"},
                 {"43", "3.750000000000"},
                 {"44", "1.250000000000"},
                 {"140", "2.500000000000"},
                 {"141", "2.500000000000"},
                 {"143", "0.03937007874016"},
                 {"147", "0.6250000000000"},
                 {"73", "0"},
                 {"74", "0"},
                 {"77", "1"},
                 {"78", "8"},
                 {"171", "3"},
                 {"172", "1"},
                 {"271", "2"},
                 {"272", "2"},
                 {"274", "3"},
                 {"283", "0"},
                 {"284", "8"},
                 {"0", "ENDTAB"}});
    // The order is that of the tables in the file, not that of the handles: the first three tables
    // take theirs from the document after the blocks have theirs, the last three belong to the
    // writer's earlier run 80 to 87.
    const char* const own[][2] = {{"LTYPE", "8C"}, {"LAYER", "8D"}, {"STYLE", "8E"},
                                  {"UCS", "85"},   {"VIEW", "86"},  {"VPORT", "87"}};
    for (const auto& t : own) {
        add(tables, table(t[0], t[1], "0"));
        add(tables, {{"0", "ENDTAB"}});
    }
    add(tables, {{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "BLOCKS"}});
    add(tables, block("*Model_Space", "88", "89", "1F"));
    add(tables, block("*Paper_Space", "8A", "8B", "1B"));
    add(tables,
        {{"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "ENTITIES"}, {"0", "ENDSEC"}, {"0", "SECTION"}, {"2", "OBJECTS"}});
    expect += VDxfJoinPairs(tables) + ObjectsBody() + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    EXPECT_EQ(text, expect);

    // A second write keeps the handles the first one gave and takes new ones for its own tables.
    const VPairs again = VDxfPairsOf(VDxfWriteText(doc));
    std::vector<std::string> handles;
    // Collecting starts at the TABLES name because the header's seed also stands under code 5 and
    // is no record's handle. It ends at BLOCKS, so the handles of the blocks are not compared.
    // Code 105 is taken too, since a DIMSTYLE record has its handle there.
    bool inTables = false;
    for (const auto& pr : again) {
        if (pr.first == "2" && pr.second == "TABLES") inTables = true;
        if (pr.first == "2" && pr.second == "BLOCKS") break;
        if (inTables && (pr.first == "5" || pr.first == "105")) handles.push_back(pr.second);
    }
    EXPECT_EQ(handles,
              (std::vector<std::string>{"8F", "90", "91", "1F", "1B", "92", "93", "8C", "8D", "8E", "94", "95", "96"}));
}

// The file always has the structure of AC1015, so older versions read from a file are written
// as AC1015; an unknown text stays as it is, with every class.
TEST(VDxfWriter, OlderVersionsAreWrittenAsTheStructureTheFileHas)
{
    VDxfObject a, b;
    b.Header.Version = "AC1009";
    const std::string ta = VDxfWriteText(a), tb = VDxfWriteText(b);
    EXPECT_EQ(Section(tb, "CLASSES"), ClassesOf(2));
    EXPECT_NE(tb.find("1\r\nAC1015\r\n9\r\n$DWGCODEPAGE\r\n3\r\nANSI_932\r\n"), std::string::npos);
    // The version is replaced in the written text only; the document in memory keeps what it had.
    EXPECT_EQ(b.Header.Version, "AC1009");
    EXPECT_EQ(Section(ta, "OBJECTS"), Section(tb, "OBJECTS"));
    VDxfObject c;
    // The comparison of versions minds the case of letters, so this one counts as unknown and not
    // as an older version.
    c.Header.Version = "ac1009";
    EXPECT_EQ(Section(VDxfWriteText(c), "CLASSES"), ClassesOf(2));
    VDxfObject d;
    d.Header.Version = "AC1012";
    EXPECT_EQ(Section(VDxfWriteText(d), "CLASSES"), ClassesOf(2));
}

TEST(VDxfWriter, ProgressPositionsAndStop)
{
    VDxfObject doc;
    for (int i = 0; i < 2; ++i) doc.LayerTbl.AddData(new VDxfLayer);
    doc.LTypeTbl.AddData(new VDxfLType);
    for (int i = 0; i < 3; ++i) doc.AddData(new VDxfLine);
    g_calls.clear();
    g_stopAt = -1;
    int result = 0;
    VDxfWriteText(doc, Record, &result);
    EXPECT_EQ(result, 1);
    std::vector<unsigned> pos;
    for (const Call& c : g_calls) {
        pos.push_back(c.pos);
        EXPECT_LT(c.pos, c.total);
        EXPECT_EQ(c.ok, 1);
    }
    // A position may repeat and may jump: it goes from 2 to 4, the width of the two layers, stands
    // at 4 for three calls, one of them for the block table, and then moves by one for the lines.
    // It stays below the total even at the last call.
    EXPECT_EQ(pos, (std::vector<unsigned>{0, 1, 2, 4, 4, 4, 5, 6}));
    EXPECT_EQ(g_calls[0].rec, &doc.Header);
    EXPECT_EQ(g_calls[4].rec, &doc.BlockTbl);

    g_calls.clear();
    // Refusing the very first call, the one for the header, ends the write before the classes
    // section is begun, and the result turns to 0.
    g_stopAt = 0;
    const std::string stopped = VDxfWriteText(doc, Record, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(stopped.find("CLASSES"), std::string::npos);
    g_stopAt = -1;
}

TEST(VDxfWriter, ObjectsReadFromAFileAreNotWritten)
{
    VDxfObject doc;
    auto* dic = new VDxfDic;
    // The value is one that turns up nowhere else in the text, so a plain search shows whether the
    // dictionary was written. The qualified name makes sure the base record's member is set.
    dic->VDxfRec::Handle = 0x999;
    doc.DicTbl.AddData(dic);
    auto* model = new VDxfBlock;
    model->Name = "*MODEL_SPACE";
    doc.BlockTbl.AddData(model);
    const std::string text = VDxfWriteText(doc);
    EXPECT_EQ(text.find("999"), std::string::npos);
    EXPECT_EQ(Section(text, "OBJECTS"), "0\r\nSECTION\r\n2\r\nOBJECTS\r\n" + ObjectsBody() + "0\r\nENDSEC\r\n");
    // The block named as model space takes the model space record; no second one is written.
    EXPECT_NE(text.find("0\r\nBLOCK_RECORD\r\n5\r\n1F\r\n330\r\n82\r\n100\r\nAcDbSymbolTableRecord\r\n100\r\n"
                        "AcDbBlockTableRecord\r\n2\r\n*MODEL_SPACE\r\n"),
              std::string::npos);
    EXPECT_EQ(text.find("*Model_Space"), std::string::npos);
}

namespace {

// A file that fails once a number of bytes has been written, as a full disk does.
class VFullFile : public CMemFile {
public:
    explicit VFullFile(UINT room) : m_room(room) {}
    void Write(const void* data, UINT count) override
    {
        if (count > m_room) ThrowOsError(ENOSPC, CString("full"));
        m_room -= count;
        CMemFile::Write(data, count);
    }

private:
    UINT m_room;
};

} // namespace

// A failing file gives a result of 0; nothing is thrown into the caller.
TEST(VDxfWriter, FileErrorsAreReportedByResult)
{
    VDxfObject doc;
    VDxfFillSample(doc);
    const UINT size = static_cast<UINT>(VDxfWriteText(doc).size());
    // Each room is smaller than the finished text, so some write must fail: the first one with no
    // room, one early on, one in the middle and one near the end, where the last line pair alone
    // takes 8 bytes. The result starts at -1 so that a 0 can only come from the call.
    for (UINT room : {0u, 100u, size / 2, size - 10}) {
        VFullFile f(room);
        int result = -1;
        EXPECT_NO_THROW(result = doc.Write(&f, nullptr));
        EXPECT_EQ(result, 0);
    }
    // The cast picks the overload for an open file; a bare nullptr could also be meant for the
    // path.
    EXPECT_EQ(doc.Write(static_cast<CFile*>(nullptr), nullptr), 0);
    EXPECT_EQ(doc.Write(CString("/nonexistent-folder/x.dxf"), nullptr), 0);
}

// Written through a path, the file replaces its target only when complete.
TEST(VDxfWriter, PathWriteReplacesTargetOnlyWhenComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.dxf");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    VDxfObject doc;
    VDxfFillSample(doc);
    const CString cpath(path.toStdString().c_str());
    g_calls.clear();
    // The fourth progress call refuses, so the write is given up when it is already under way. The
    // target must then still hold its old text, which is read back below.
    g_stopAt = 3;
    EXPECT_EQ(doc.Write(cpath, Record), 0);
    g_stopAt = -1;
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
    }
    EXPECT_EQ(doc.Write(cpath, nullptr), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray all = f.readAll();
    EXPECT_TRUE(all.endsWith("0\r\nEOF\r\n"));
    // One file in the folder means that neither the stopped write nor the complete one left a
    // helper file beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// A document read from a file with repeated handles, handles of the fixed objects and none at
// all writes every handle once, its seed above them all, and owners that exist.
TEST(VDxfWriter, HandlesAreUniqueAndOwnersExist)
{
    // Handle 18 stands on the block and on the line inside it, and A0 on two lines. The layer, the
    // polyline with its vertex, the insert with its attribute and the last line, which lies in
    // paper space (67 is 1), have none at all.
    const std::string text =
        "0\r\nSECTION\r\n2\r\nTABLES\r\n0\r\nTABLE\r\n2\r\nLAYER\r\n0\r\nLAYER\r\n2\r\n0\r\n62\r\n7\r\n0\r\nENDTAB\r\n"
        "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nBLOCKS\r\n0\r\nBLOCK\r\n5\r\n18\r\n2\r\nB\r\n0\r\nLINE\r\n5\r\n18\r\n"
        "0\r\nENDBLK\r\n5\r\n19\r\n0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n"
        "0\r\nLINE\r\n5\r\nA0\r\n0\r\nLINE\r\n5\r\nA0\r\n0\r\nPOLYLINE\r\n66\r\n1\r\n0\r\nVERTEX\r\n10\r\n1\r\n"
        "0\r\nSEQEND\r\n0\r\nINSERT\r\n66\r\n1\r\n2\r\nB\r\n0\r\nATTRIB\r\n2\r\nT\r\n1\r\nV\r\n0\r\nSEQEND\r\n"
        "0\r\nLINE\r\n67\r\n1\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, text), 1);
    // The first write gives handles to the records of the document. The second pass makes sure
    // that those kept ones and the new ones for the writer's tables still do not meet.
    for (int pass = 0; pass < 2; ++pass) {
        const VPairs p = VDxfPairsOf(VDxfWriteText(doc));
        std::map<std::string, std::string> owner;
        std::set<std::string> handles;
        std::string seed, current;
        for (size_t i = 0; i < p.size(); ++i) {
            if (p[i].first == "9" && p[i].second == "$HANDSEED") seed = p[i + 1].second;
            // A record's handle follows its keyword; a table's follows its name.
            const bool table = i >= 2 && p[i - 1].first == "2" && p[i - 2].second == "TABLE";
            if ((p[i].first == "5" || p[i].first == "105") && i > 0 && (p[i - 1].first == "0" || table)) {
                EXPECT_TRUE(handles.insert(p[i].second).second) << "handle " << p[i].second << " twice";
                EXPECT_NE(p[i].second, "0");
                current = p[i].second;
            }
            // Only the first 330 after a handle counts. Where a reactors group comes first, as in
            // the fixed placeholder, this is the entry in the group, which there names the same
            // object as the owner pair behind it.
            if (p[i].first == "330" && !current.empty() && !owner.count(current)) owner[current] = p[i].second;
        }
        // 1F and 1B, the block records of model and paper space, are in the file.
        EXPECT_TRUE(handles.count("1F"));
        EXPECT_TRUE(handles.count("1B"));
        unsigned long top = 0;
        for (const std::string& h : handles) top = std::max(top, std::stoul(h, nullptr, 16));
        EXPECT_GT(std::stoul(seed, nullptr, 16), top);
        // The owner 0 stands for no owner and needs no record; any other one must be among the
        // handles collected.
        for (const auto& o : owner)
            EXPECT_TRUE(o.second == "0" || handles.count(o.second)) << o.first << " owned by " << o.second;
    }
    // The attribute stays with its insert through a write and a read.
    VDxfObject back;
    ASSERT_EQ(VDxfReadText(back, VDxfWriteText(doc)), 1);
    const VDxfInsert* ins = nullptr;
    // The text above has one INSERT among its entities, so it does not matter that the loop would
    // keep the last one found.
    for (VDxfRec* r = back.TopData(); r; r = back.NextData(r))
        if (r->GetID() == VDXF_INSERT) ins = static_cast<const VDxfInsert*>(r);
    ASSERT_NE(ins, nullptr);
    ASSERT_EQ(ins->Attribs.Count, 1);
    EXPECT_EQ(static_cast<const VDxfAttrib*>(ins->Attribs.TopData())->Text, "V");
}
