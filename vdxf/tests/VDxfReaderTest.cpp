/*
 * Feeds DXF text built in memory to the reader and checks which records land in which list of the
 * document, what the read returns and how far it gets. Small helpers wrap record text in a section
 * and count the records of a container by kind, while a shared callback logs its calls and decides
 * whether reading goes on. That log and the answer are globals, so a test that counts calls clears
 * the log first, and one that changes the answer sets it back. One test instead writes a sample
 * document, reads the text back and compares both sides as written bytes.
 */
#include "VDxfSample.h"
#include "VDxfTestUtil.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The arguments of one callback call. The record pointer refers into the document being read, so
// it may be followed only while that document lives; the log itself outlasts each test.
struct Call {
    const VDxfRec* rec;
    unsigned total, pos;
    int ok;
};
std::vector<Call> g_calls;
int g_answer = 1;

// Passed to the reader as its callback. Returning 0 ends the read after the current record, 1 lets
// it go on.
int Record(const VDxfRec* rec, unsigned total, unsigned pos, int ok)
{
    g_calls.push_back({rec, total, pos, ok});
    return g_answer;
}

// The body must be empty or end with a line break, because the 0 of ENDSEC is put straight behind
// it.
std::string Framed(const std::string& section, const std::string& body)
{
    return "0\r\nSECTION\r\n2\r\n" + section + "\r\n" + body + "0\r\nENDSEC\r\n";
}

// Ends the text with EOF, so other sections go in front of the result, not behind it.
std::string Entities(const std::string& body) { return Framed("ENTITIES", body) + "0\r\nEOF\r\n"; }

// The kinds of a container's records, with their counts.
std::map<int, int> Kinds(const VDxfTbl& t)
{
    // A kind that does not occur gets no entry, so comparing whole maps also proves that no
    // unexpected kind was read.
    std::map<int, int> k;
    for (VDxfRec* r = t.TopData(); r; r = t.NextData(r)) ++k[r->GetID()];
    return k;
}

} // namespace

TEST(VDxfReader, EmptyAndMinimalFiles)
{
    g_calls.clear();
    VDxfObject doc;
    // An empty text is a failure, but a lone EOF pair is a valid file without records.
    EXPECT_EQ(VDxfReadText(doc, "", Record), 0);
    EXPECT_EQ(VDxfReadText(doc, "0\r\nEOF\r\n", Record), 1);
    EXPECT_EQ(doc.Count, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(doc.Read(CString("/nonexistent/none.dxf"), nullptr), 0);
}

TEST(VDxfReader, PolylineCollectsItsVertices)
{
    const std::string v = "0\r\nVERTEX\r\n8\r\n0\r\n10\r\n1\r\n20\r\n2\r\n";
    const std::string text =
        Entities("0\r\nPOLYLINE\r\n66\r\n1\r\n70\r\n1\r\n" + v + v + v + "0\r\nSEQEND\r\n0\r\nLINE\r\n");
    VDxfObject doc;
    g_calls.clear();
    EXPECT_EQ(VDxfReadText(doc, text, Record), 1);
    ASSERT_EQ(doc.Count, 2);
    auto* poly = static_cast<VDxfPoly*>(doc.TopData());
    ASSERT_EQ(poly->GetID(), VDXF_POLYLINE);
    EXPECT_EQ(poly->Count, 3);
    EXPECT_EQ(poly->Flags, 1);
    EXPECT_EQ(doc.NextData(poly)->GetID(), VDXF_LINE);
    // Five calls match the polyline, its three vertices and the line, which leaves none for
    // SEQEND.
    ASSERT_EQ(g_calls.size(), 5u);
    for (const Call& c : g_calls) {
        EXPECT_EQ(c.total, text.size());
        EXPECT_EQ(c.ok, 1);
        // The position is the start of the keyword that ended the record: V of VERTEX, S of
        // SEQEND, L of LINE or E of ENDSEC. It never points at the 0 before it.
        EXPECT_EQ(text.compare(c.pos, 1, "S") == 0 || text.compare(c.pos, 1, "V") == 0 ||
                      text.compare(c.pos, 1, "L") == 0 || text.compare(c.pos, 1, "E") == 0,
                  true);
    }
}

TEST(VDxfReader, ContainersOpenAndClose)
{
    const std::string blocks =
        Framed("BLOCKS",
               "0\r\nBLOCK\r\n2\r\nB1\r\n0\r\nPOLYLINE\r\n0\r\nVERTEX\r\n0\r\nSEQEND\r\n0\r\nCIRCLE\r\n0\r\nENDBLK\r\n"
               "0\r\nBLOCK\r\n2\r\nB2\r\n0\r\nPOLYLINE\r\n0\r\nVERTEX\r\n0\r\nENDBLK\r\n0\r\nVERTEX\r\n");
    // The SEQEND here has no open polyline to close; it must neither add a record nor keep the
    // LINE after it from being read.
    const std::string ents = Framed("ENTITIES", "0\r\nINSERT\r\n2\r\nB1\r\n0\r\nSEQEND\r\n0\r\nLINE\r\n");
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, blocks + ents + "0\r\nEOF\r\n"), 1);
    ASSERT_EQ(doc.BlockTbl.Count, 2);
    auto* b1 = static_cast<VDxfBlock*>(doc.BlockTbl.TopData());
    EXPECT_EQ(b1->Name, "B1");
    EXPECT_EQ(Kinds(*b1), (std::map<int, int>{{VDXF_POLYLINE, 1}, {VDXF_CIRCLE, 1}}));
    // ENDBLK with a polyline open closes nothing; the vertex after it still goes into the polyline.
    auto* b2 = static_cast<VDxfBlock*>(doc.BlockTbl.NextData(b1));
    ASSERT_EQ(b2->Count, 1);
    EXPECT_EQ(static_cast<VDxfPoly*>(b2->TopData())->Count, 2);
    // The end of the BLOCKS section closes whatever was left open.
    EXPECT_EQ(Kinds(doc), (std::map<int, int>{{VDXF_INSERT, 1}, {VDXF_LINE, 1}}));
}

TEST(VDxfReader, TablesAndEntries)
{
    const std::string tables = Framed(
        "TABLES", "0\r\nTABLE\r\n2\r\nLTYPE\r\n5\r\n5\r\n70\r\n9\r\n0\r\nLTYPE\r\n2\r\nContinuous\r\n0\r\nENDTAB\r\n"
                  "0\r\nTABLE\r\n2\r\nLAYER\r\n5\r\n2\r\n0\r\nLAYER\r\n2\r\nLINE\r\n6\r\nLTYPE\r\n0\r\nLAYER\r\n2\r\nTE"
                  "XT\r\n0\r\nENDTAB\r\n"
                  "0\r\nTABLE\r\n2\r\nSTYLE\r\n0\r\nSTYLE\r\n2\r\nSTYLE\r\n0\r\nENDTAB\r\n"
                  "0\r\nTABLE\r\n2\r\nVPORT\r\n0\r\nVPORT\r\n2\r\n*ACTIVE\r\n0\r\nENDTAB\r\n");
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, Framed("HEADER", "9\r\n$ACADVER\r\n1\r\nAC1015\r\n") + tables + "0\r\nEOF\r\n"), 1);
    EXPECT_EQ(doc.Header.Version, "AC1015");
    EXPECT_EQ(doc.LTypeTbl.Handle, 5u);
    // The count is of entries read, not the one the table states: group 70 says 9 here, but a
    // single LTYPE entry follows.
    EXPECT_EQ(doc.LTypeTbl.Count, 1);
    EXPECT_EQ(doc.LayerTbl.Count, 2);
    EXPECT_EQ(doc.LayerTbl.Handle, 2u);
    EXPECT_EQ(static_cast<VDxfLayer*>(doc.LayerTbl.TopData())->LType, "LTYPE");
    EXPECT_EQ(doc.StyleTbl.Count, 1);
    // The VPORT entry must not fall through into the list of entities.
    EXPECT_EQ(doc.Count, 0);
}

// A keyword starts a record only as a group 0 value: a layer or a text named like an entity
// keyword, or the record names of CLASS entries, start nothing.
TEST(VDxfReader, KeywordsCountOnlyAsGroupZeroValues)
{
    const std::string text =
        Framed("CLASSES", "0\r\nCLASS\r\n1\r\nLWPOLYLINE\r\n2\r\nAcDbPolyline\r\n0\r\nCLASS\r\n1\r\nHATCH\r\n") +
        Entities("0\r\n3DFACE\r\n8\r\nLINE\r\n10\r\n0\r\n0\r\nTEXT\r\n1\r\nLINE\r\n8\r\nARC\r\n"
                 "0\r\nATTRIB\r\n2\r\nBLOCK\r\n1\r\nCIRCLE\r\n0\r\nLINE\r\n8\r\n  SEQEND \r\n");
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, text), 1);
    // The coordinate 0 of the 3DFACE is also a trap: taken for a code, it would shift every pair
    // after it and lose the TEXT.
    EXPECT_EQ(Kinds(doc), (std::map<int, int>{{VDXF_3DFACE, 1}, {VDXF_TEXT, 1}, {VDXF_ATTRIB, 1}, {VDXF_LINE, 1}}));
    auto* t = static_cast<VDxfText*>(doc.NextData(doc.TopData()));
    EXPECT_EQ(t->Text, "LINE");
    EXPECT_EQ(t->Enti.Layer, "ARC");
}

TEST(VDxfReader, KeywordsAreExactButTrimmed)
{
    VDxfObject doc;
    // The lower-case keyword starts nothing, so the one record comes from the padded LINE, and the
    // 3 belongs to it.
    EXPECT_EQ(VDxfReadText(doc, Entities("0\r\nline\r\n0\r\n  LINE\t\r\n10\r\n3\r\n")), 1);
    ASSERT_EQ(doc.Count, 1);
    EXPECT_DOUBLE_EQ(static_cast<VDxfLine*>(doc.TopData())->StartX, 3.0);
}

// A file cut inside a section keeps what it read but reports the cut: the rest is missing.
TEST(VDxfReader, TextEndingInsideARecordKeepsItAndFails)
{
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n10\r\n4"), 0);
    // The text has eight lines, and the last, the 4 without a line break, is still taken as the
    // value of code 10. The cut is reported at that line.
    EXPECT_EQ(doc.ErrorLine, 8u);
    EXPECT_FALSE(doc.ErrorText.IsEmpty());
    ASSERT_EQ(doc.Count, 1);
    EXPECT_DOUBLE_EQ(static_cast<VDxfLine*>(doc.TopData())->StartX, 4.0);
    // A second read appends.
    EXPECT_EQ(VDxfReadText(doc, Entities("0\r\nCIRCLE\r\n")), 1);
    EXPECT_EQ(doc.Count, 2);
    EXPECT_EQ(doc.NextHandle, 128u);
}

TEST(VDxfReader, CallbackStopsTheRead)
{
    VDxfObject src;
    VDxfFillSample(src);
    const std::string text = VDxfWriteText(src);
    VDxfObject doc;
    g_calls.clear();
    g_answer = 0;
    // A read stopped by the callback still counts as a success.
    EXPECT_EQ(VDxfReadText(doc, text, Record), 1);
    // Set back before the assertion below, which leaves the test when it fails and would otherwise
    // pass the 0 on to later tests.
    g_answer = 1;
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].rec, &doc.Header);
    EXPECT_EQ(doc.LayerTbl.Count, 0);
}

// Reading our own file gives exactly the records written.
TEST(VDxfReader, OwnFileReadsBackTheRecordsWritten)
{
    for (const char* version : {"", "AC1012", "AC1009"}) {
        VDxfObject src;
        VDxfFillSample(src);
        src.Header.Version = version;
        const std::string text = VDxfWriteText(src);
        for (const char* eol : {"\r\n", "\n"}) {
            std::string t = text;
            if (std::string(eol) == "\n") {
                std::string lf;
                // Drops a CR only where an LF follows, so a CR standing alone would stay in the
                // text.
                for (size_t i = 0; i < t.size(); ++i)
                    if (!(t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n')) lf += t[i];
                t = lf;
            }
            VDxfObject doc;
            ASSERT_EQ(VDxfReadText(doc, t), 1);
            // The walks below end with the shorter list; equal counts by kind make sure that no
            // missing record goes unnoticed there.
            EXPECT_EQ(Kinds(doc), Kinds(src)) << version;
            EXPECT_EQ(doc.LTypeTbl.Count, src.LTypeTbl.Count);
            EXPECT_EQ(doc.LayerTbl.Count, src.LayerTbl.Count);
            EXPECT_EQ(doc.StyleTbl.Count, src.StyleTbl.Count);
            EXPECT_EQ(doc.BlockTbl.Count, src.BlockTbl.Count);
            EXPECT_EQ(doc.ImageInfoTbl.Count, 0);
            EXPECT_EQ(doc.GroupTbl.Count, 0);
            // The fixed OBJECTS section holds nine DICTIONARY objects.
            EXPECT_EQ(doc.DicTbl.Count, 9);
            // Every record writes the same again.
            for (VDxfRec *a = src.TopData(), *b = doc.TopData(); a && b; a = src.NextData(a), b = doc.NextData(b)) {
                // The handle of a SEQEND is not kept on reading.
                if (a->GetID() == VDXF_POLYLINE)
                    static_cast<VDxfPoly*>(b)->SeqEndHandle = static_cast<VDxfPoly*>(a)->SeqEndHandle;
                EXPECT_EQ(VDxfBytesOf(*a), VDxfBytesOf(*b)) << a->GetID();
            }
            for (VDxfRec *a = src.LayerTbl.TopData(), *b = doc.LayerTbl.TopData(); a && b;
                 a = src.LayerTbl.NextData(a), b = doc.LayerTbl.NextData(b))
                EXPECT_EQ(VDxfBytesOf(*a), VDxfBytesOf(*b));
            EXPECT_EQ(VDxfBytesOf(doc.BlockTbl), VDxfBytesOf(src.BlockTbl));
            EXPECT_EQ(doc.Header.VersionText(), src.Header.VersionText());
        }
    }
}

namespace {

// A file whose length is taken as over 2 GiB, and one whose reading fails.
class VHugeFile : public CMemFile {
public:
    // 3 << 30 is 3221225472, above the 2147483647 a signed 32-bit length can hold. Only the length
    // is pretended, so the test needs no such memory.
    ULONGLONG GetLength() const override { return 3ull << 30; }
};
class VBrokenFile : public CMemFile {
public:
    // The eight bytes are a valid minimal file that would give 1, so a result of 0 can come only
    // from the failing read.
    VBrokenFile() : CMemFile(reinterpret_cast<const BYTE*>("0\r\nEOF\r\n"), 8) {}
    UINT Read(void*, UINT) override { ThrowOsError(EIO, CString("broken")); }
};

} // namespace

TEST(VDxfReader, OversizedAndFailingFilesGiveZero)
{
    VDxfObject doc;
    VHugeFile huge;
    EXPECT_EQ(doc.Read(&huge, nullptr), 0);
    VBrokenFile broken;
    // Starts at a value that is neither success nor failure, so a read that returned nothing would
    // show.
    int result = -1;
    EXPECT_NO_THROW(result = doc.Read(&broken, nullptr));
    EXPECT_EQ(result, 0);
    // The cast selects the overload that takes a file rather than a name.
    EXPECT_EQ(doc.Read(static_cast<CFile*>(nullptr), nullptr), 0);
}

TEST(VDxfReader, ObjectsGoToTheirLists)
{
    const std::string text =
        Framed("OBJECTS", "0\r\nDICTIONARY\r\n5\r\nC\r\n3\r\nACAD_GROUP\r\n350\r\nD\r\n"
                          "0\r\nACDBDICTIONARYWDFLT\r\n5\r\nE\r\n0\r\nGROUP\r\n5\r\n20\r\n340\r\nA1\r\n"
                          "0\r\nIMAGEDEF\r\n5\r\n7F\r\n1\r\nphoto.jpg\r\n0\r\nLINE\r\n") +
        "0\r\nEOF\r\n";
    VDxfObject doc;
    EXPECT_EQ(VDxfReadText(doc, text), 1);
    // ACDBDICTIONARYWDFLT is not counted as a dictionary, and the LINE at the end of the section
    // does not become an entity.
    EXPECT_EQ(doc.DicTbl.Count, 1);
    EXPECT_EQ(doc.GroupTbl.Count, 1);
    ASSERT_EQ(doc.ImageInfoTbl.Count, 1);
    EXPECT_EQ(static_cast<VDxfImageInfo*>(doc.ImageInfoTbl.TopData())->FileName, "photo.jpg");
    EXPECT_EQ(doc.Count, 0);
}

// Without any section frame the records are read as a plain list.
TEST(VDxfReader, BareRecordsWithoutSections)
{
    VDxfObject doc;
    // The empty line is the layer name. If it were skipped, 62 would become the layer and the
    // colour 3 a code. No EOF is needed here, whereas a text that ends inside an open section
    // fails.
    EXPECT_EQ(VDxfReadText(doc, "0\nLINE\n8\n\n62\n3\n0\nCIRCLE\n40\n2\n"), 1);
    ASSERT_EQ(doc.Count, 2);
    EXPECT_EQ(static_cast<VDxfLine*>(doc.TopData())->Enti.Color, 3);
}
