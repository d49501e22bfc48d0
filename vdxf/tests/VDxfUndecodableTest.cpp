// Bytes that decode as no character of the file's code page come in as the substitute and are
// told, with how many values held them and where the first stands; a file that names no code page
// and is UTF-8, not Shift-JIS, reads as UTF-8; the writer puts out only what code page 932 decodes.
// Peer: Python's codecs, which ezdxf reads with.

#include "VDxfCodePage.h"
#include "VDxfSubstitute.h"
#include "VDxfTestUtil.h"
#include "VDxfText.h"
#include "VDxfTools.h"

#include "VTextCodec.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string File(const char* version, const char* page, const std::string& layer, const std::string& text)
{
    std::string f = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\n" + std::string(version) + "\r\n";
    if (page) f += "9\r\n$DWGCODEPAGE\r\n3\r\n" + std::string(page) + "\r\n";
    f += "0\r\nENDSEC\r\n0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n1\r\n21\r"
         "\n1\r\n";
    f += "0\r\nTEXT\r\n8\r\n" + layer + "\r\n1\r\n" + text + "\r\n";
    return f + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

// The line a TEXT's value stands on in File: after the header's 10 lines (14 with a code page),
// the section's 4 and the line's 12, then "0", "TEXT", "8", the layer, "1" and the text.
unsigned TextLine(bool page) { return page ? 36u : 32u; }

std::string Utf8(const CString& cp932) { return VCp932ToUtf8(cp932); }

QJsonArray RunPeer(const char* script, const QJsonArray& in)
{
    const VDxfToolRun r =
        VDxfRunTool(VDxfPython(), {"-c", script, QString::fromUtf8(QJsonDocument(in).toJson(QJsonDocument::Compact))});
    EXPECT_EQ(r.code, 0) << r.err.toStdString();
    return QJsonDocument::fromJson(r.out.toUtf8()).array();
}

} // namespace

// Every pair of code page 932 that Python's codec decodes is a character here and no other is;
// of the single bytes none decodes here that the codec refuses (it takes 0x80, 0xA0 and 0xFD to
// 0xFF for characters of its own, which the drawing's converter does not know).
TEST(VDxfUndecodable, CodePage932PairsAreThoseThePeerDecodes)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3 (with ezdxf) is not installed: no codec to compare with";
    const QJsonArray peer =
        RunPeer("import sys, json\n"
                "def ok(b):\n"
                "    try:\n"
                "        return len(b.decode('cp932')) == 1\n"
                "    except UnicodeDecodeError:\n"
                "        return False\n"
                "print(json.dumps([''.join('1' if ok(bytes([l, t])) else '0' for t in range(256)) "
                "for l in range(256)] + [''.join('1' if ok(bytes([b])) else '0' for b in range(256))]))",
                QJsonArray());
    ASSERT_EQ(peer.size(), 257);
    int pairs = 0;
    for (unsigned lead = 0; lead < 256; ++lead) {
        if (!VIsLeadByte(static_cast<unsigned char>(lead))) continue;
        const std::string row = peer[static_cast<int>(lead)].toString().toStdString();
        for (unsigned trail = 0; trail < 256; ++trail) {
            const unsigned char b[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            const VDxfCharStep step = VDxfCp932Step(b, b + 2);
            const bool ours = step.decodes && step.len == 2;
            EXPECT_EQ(ours, row[trail] == '1') << std::hex << lead << " " << trail;
            pairs += ours;
        }
    }
    EXPECT_GT(pairs, 9000);
    const std::string singles = peer[256].toString().toStdString();
    for (unsigned b = 0; b < 256; ++b) {
        const unsigned char c = static_cast<unsigned char>(b);
        const VDxfCharStep step = VDxfCp932Step(&c, &c + 1);
        if (step.decodes) {
            EXPECT_EQ(singles[b], '1') << std::hex << b;
        } else if (!VIsLeadByte(c) && b != 0x80 && b != 0xA0 && b < 0xFD) {
            EXPECT_EQ(singles[b], '0') << std::hex << b;
        }
    }
}

// Random runs of whole characters and stray bytes in a UTF-8 file read as Python's decoder with
// replacement gives them: one substitute for each longest start of a character, nothing else lost,
// and what code page 932 lacks a substitute as well.
TEST(VDxfUndecodable, DamagedUtf8ReadsAsThePeersDecoderGivesIt)
{
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3 (with ezdxf) is not installed: no codec to compare with";
    const char* const units[] = {
        "a",    "1",    " ",    "\xC3\xA9", "\xC2\xB1", "\xE6\xB8\xAC", "\xE3\x81\x82", "\xF0\x9F\x98\x80",
        "\x80", "\xBF", "\xC0", "\xC3",     "\xE3",     "\x81",         "\xED",         "\xA0",
        "\xF0", "\x9F", "\xF4", "\x90",     "\xFF"};
    std::mt19937 rng(142);
    std::vector<std::string> values;
    QJsonArray hex;
    std::string file = "0\r\nSECTION\r\n2\r\nHEADER\r\n9\r\n$ACADVER\r\n1\r\nAC1032\r\n0\r\nENDSEC\r\n"
                       "0\r\nSECTION\r\n2\r\nENTITIES\r\n";
    for (int i = 0; i < 300; ++i) {
        std::string v;
        for (int k = 1 + static_cast<int>(rng() % 8); k > 0; --k) v += units[rng() % std::size(units)];
        values.push_back(v);
        hex.append(QString::fromLatin1(QByteArray(v.data(), static_cast<int>(v.size())).toHex()));
        file += "0\r\nTEXT\r\n1\r\n" + v + "\r\n";
    }
    file += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    const QJsonArray peer = RunPeer("import sys, json\n"
                                    "def held(c):\n"
                                    "    try:\n"
                                    "        c.encode('cp932'); return c != '\\ufffd'\n"
                                    "    except UnicodeEncodeError:\n"
                                    "        return False\n"
                                    "print(json.dumps([''.join(c if held(c) else '\\u3013' for c in "
                                    "bytes.fromhex(h).decode('utf-8', 'replace')) for h in json.loads(sys.argv[1])]))",
                                    hex);
    ASSERT_EQ(peer.size(), static_cast<int>(values.size()));
    VDxfObject doc;
    ASSERT_EQ(VDxfReadText(doc, file), 1);
    int i = 0;
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r), ++i)
        EXPECT_EQ(Utf8(static_cast<const VDxfText*>(r)->Text), peer[i].toString().toStdString())
            << QByteArray(values[static_cast<size_t>(i)].data()).toHex().toStdString();
    EXPECT_EQ(i, static_cast<int>(values.size()));
}

// Files of each kind: what the text and the layer became, how many values did not decode, where the
// first stands, and whether the file was taken for UTF-8. The laser job's note names no code page
// and is UTF-8; the same note in a file that is Shift-JIS elsewhere keeps its digits.
TEST(VDxfUndecodable, UndecodedBytesAreSubstitutedCountedAndPlaced)
{
    const std::string sj = CString("測点").str();
    const struct {
        const char* what;
        std::string file;
        const char* layer;
        const char* text;
        size_t undecodable;
        unsigned line;
        bool utf8;
    } rows[] = {
        {"the laser job: no code page, UTF-8",
         File("AC1009", nullptr, "0",
              "4x\xC3\x98"
              "18 on 160 PCD"),
         "0", "4x〓18 on 160 PCD", 0, 0, true},
        {"no code page, Shift-JIS with a stray pair",
         File("AC1009", nullptr, sj + "\xFD",
              sj + " 4x\xC3\x98"
                   "18"),
         "測点_", "測点 4xﾃ〓18", 2, TextLine(false) - 2, false},
        {"Shift-JIS named, a lead byte at the end", File("AC1015", "ANSI_932", "0", sj + "\x81"), "0", "測点〓", 1,
         TextLine(true), false},
        {"Shift-JIS named, an empty row's pair keeps its trail",
         File("AC1015", "ANSI_932", "0",
              "a\x85\x5C"
              "b"),
         "0", "a〓\\b", 1, TextLine(true), false},
        {"UTF-8 by its version, a stray lead byte",
         File("AC1032", nullptr, "0",
              "\xE6\xB8\xAC\xC3"
              "18"),
         "0", "測〓18", 1, TextLine(false), false},
        {"code page 1252, a byte it leaves undefined", File("AC1018", "ANSI_1252", "0", "caf\xE9\x81"), "0", "caf〓〓",
         1, TextLine(true), false},
        {"no code page, valid in both: Shift-JIS", File("AC1009", nullptr, "0", "\xC3\xA9"), "0", "ﾃｩ", 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        VDxfObject doc;
        ASSERT_EQ(VDxfReadText(doc, r.file), 1);
        const auto* t = static_cast<const VDxfText*>(doc.NextData(doc.TopData()));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(Utf8(t->Text), Utf8(CString(r.text)));
        EXPECT_EQ(Utf8(t->Enti.Layer), Utf8(CString(r.layer)));
        EXPECT_EQ(doc.Substituted.Undecodable(), r.undecodable);
        if (r.undecodable) {
            EXPECT_EQ(doc.Substituted.FirstUndecodableLine(), r.line);
        }
        EXPECT_EQ(doc.Substituted.ReadAsUtf8(), r.utf8);
        EXPECT_TRUE(VDxfDecodesIn(t->Text.GetString(), static_cast<size_t>(t->Text.GetLength()), std::string()));
    }
}

// The notice says the file was read as UTF-8, how many values did not decode in which code page and
// where the first stands, and quotes the bytes as they were.
TEST(VDxfUndecodable, TheNoticeTellsTheCodePageTheCountAndTheFirstLine)
{
    VDxfObject laser;
    ASSERT_EQ(VDxfReadText(laser, File("AC1009", nullptr, "0",
                                       "4x\xC3\x98"
                                       "18 on 160 PCD")),
              1);
    EXPECT_EQ(
        Utf8(VDxfSubstitutedNotice(laser.Substituted)),
        u8"このファイルには文字コードの指定がなく、Shift-JIS としては読めないため UTF-8 として読み込みました。\n\n"
        u8"図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。\n"
        u8"4x<U+00D8>18 on 160 PCD → 4x〓18 on 160 PCD");
    VDxfObject sjis;
    ASSERT_EQ(VDxfReadText(sjis, File("AC1009", nullptr, CString("杭").str() + "\xFD",
                                      "4x\xC3\x98"
                                      "18 " +
                                          CString("測点").str())),
              1);
    EXPECT_EQ(Utf8(VDxfSubstitutedNotice(sjis.Substituted)),
              u8"ファイルの文字コード (Shift-JIS) では読めないバイトを含む値が 2 件あり、読めない部分を「〓」(名前では"
              u8"「_」) に置き換えました。最初は 30 行目です。\n\n"
              u8"図面で扱えない文字を置き換えて読み込みました (文字列では「〓」、名前では「_」と番号)。\n"
              u8"杭<0xFD> → 杭_\n4xﾃ<0x98>18 測点 → 4xﾃ〓18 測点");
    VDxfObject clean;
    ASSERT_EQ(VDxfReadText(clean, File("AC1009", nullptr, "0", u8"境界杭")), 1);
    EXPECT_TRUE(clean.Substituted.ReadAsUtf8());
    EXPECT_TRUE(clean.Substituted.empty());
    EXPECT_TRUE(clean.Substituted.AnyToTell());
    EXPECT_EQ(Utf8(VDxfSubstitutedNotice(clean.Substituted)),
              u8"このファイルには文字コードの指定がなく、Shift-JIS としては読めないため UTF-8 として読み込みました。");
}

// A drawing's texts and names with bytes code page 932 does not decode (from an older version, or
// taken from a peer as they came) are written as the substitute, the rest as they are, and the
// peer reads the file without mending a byte.
TEST(VDxfUndecodable, TheWriterPutsOutOnlyWhatCodePage932Decodes)
{
    VDxfObject doc;
    auto* layer = new VDxfLayer;
    layer->Name = CString((CString("杭").str() + "\xFD").c_str());
    layer->LType = "Continuous";
    doc.LayerTbl.AddData(layer);
    const struct {
        std::string text, written;
    } texts[] = {
        {"4x\xC3\x98"
         "18 on 160 PCD",
         "4x\xC3\x81\xAC"
         "18 on 160 PCD"},
        {CString("測点").str() + "\x81", CString("測点〓").str()},
        {"a\x85\x5C"
         "b\x80\xA0\xFF",
         CString("a〓\\b〓〓〓").str()},
        {CString("境界杭 No.1").str(), CString("境界杭 No.1").str()},
    };
    for (const auto& t : texts) {
        auto* text = new VDxfText;
        text->Text = CString(t.text.c_str());
        text->Enti.Layer = layer->Name;
        text->Height = 2.5;
        doc.AddData(text);
    }
    const std::string out = VDxfWriteText(doc);
    EXPECT_TRUE(VDxfDecodesIn(out.data(), out.size(), std::string()));
    for (const auto& t : texts) EXPECT_NE(out.find("\r\n1\r\n" + t.written + "\r\n"), std::string::npos) << t.written;
    EXPECT_NE(out.find("\r\n8\r\n" + CString("杭〓").str() + "\r\n"), std::string::npos);
    if (!VDxfHaveEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed: the bytes' own check only";
    QTemporaryDir dir;
    const QString path = dir.filePath("written.dxf");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(out.data(), static_cast<qint64>(out.size()));
    f.close();
    const VDxfToolRun r = VDxfRunTool(
        VDxfPython(), {"-c",
                       "import sys\nfrom ezdxf import recover\nfrom ezdxf.audit import AuditError\n"
                       "doc, auditor = recover.readfile(sys.argv[1])\n"
                       "print(sum(1 for e in auditor.errors + auditor.fixes if e.code == AuditError.DECODING_ERROR))\n"
                       "print('|'.join(t.dxf.text for t in doc.modelspace().query('TEXT')))",
                       path});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QStringList lines = r.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2) << r.out.toStdString();
    EXPECT_EQ(lines[0], "0") << "decoding fixes";
    EXPECT_EQ(lines[1].toStdString(), u8"4xﾃ〓18 on 160 PCD|測点〓|a〓\\b〓〓〓|境界杭 No.1");
}
