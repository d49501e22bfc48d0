// The mesh parameters as the user keeps them: the parameter file byte by byte, its older version,
// damaged files refused whole, the forced file name, and the settings store field by field.

#include "VCadMeshPrm.h"
#include "CString.h"
#include "VSysReg.h"
#include "VTestBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class ByteBuilder : public VByteBuilderT<ByteBuilder> {};

// The default block as the file table lays it out, version 2 or 1 (without the placement type).
Bytes DefaultFile(std::int32_t version)
{
    ByteBuilder b;
    b.i32(version)
        .u8(1)
        .f64(20.0)
        .u8(1)
        .f64(50.0)
        .f64(50.0)
        .i32(5)
        .i32(5)
        .f64(2.0)
        .u8(0xF3)
        .u8(0)
        .f64(2.0)
        .f64(2.0)
        .i32(1);
    b.text("X:").text("Y:").text("").f64(1.0);
    if (version == 2) b.i32(0);
    b.u8(10).u8(11).u8(12).u8(13).u8(14);
    return b.get();
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteAll(const QString& path, const Bytes& b)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<qint64>(b.size()));
}

CString Cp(const QString& s) { return CString(QFile::encodeName(s).constData()); }

class MeshPrmFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(MeshPrmFile, DefaultBlockWritesTheExactBytes)
{
    const VCadMeshPrm prm;
    ASSERT_EQ(VCadMeshPrmWritePath(Cp(Path("a.msp")), &prm), 1);
    const QByteArray got = ReadAll(Path("a.msp"));
    const Bytes want = DefaultFile(2);
    ASSERT_EQ(got.size(), 101);
    EXPECT_EQ(Bytes(got.begin(), got.end()), want);
    const QByteArray tail = got.right(5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<BYTE>(tail[i]), 10 + i);
}

TEST_F(MeshPrmFile, ReadsBothVersionsBack)
{
    VCadMeshPrm changed;
    changed.TBHG_Dx = 25.0;
    changed.Zahyo_DxTStr = "北";
    changed.Zahyo_BStr = "m";
    changed.Zahyo_HType = 1;
    changed.Layer_Tonbo2 = 40;
    ASSERT_EQ(VCadMeshPrmWritePath(Cp(Path("b.msp")), &changed), 1);
    VCadMeshPrm back;
    ASSERT_EQ(VCadMeshPrmReadPath(Cp(Path("b.msp")), &back), 1);
    EXPECT_EQ(back.TBHG_Dx, 25.0);
    EXPECT_EQ(back.Zahyo_DxTStr, CString("北"));
    EXPECT_EQ(back.Zahyo_BStr, CString("m"));
    EXPECT_EQ(back.Zahyo_HType, 1);
    EXPECT_EQ(back.Layer_Tonbo2, 40);

    // A version-1 file is one field shorter and leaves the placement type at its default.
    const Bytes v1 = DefaultFile(1);
    EXPECT_EQ(v1.size(), 97u);
    WriteAll(Path("v1.msp"), v1);
    VCadMeshPrm old;
    ASSERT_EQ(VCadMeshPrmReadPath(Cp(Path("v1.msp")), &old), 1);
    EXPECT_EQ(old.Zahyo_HType, 0);
    EXPECT_EQ(old.Layer_InWaku, 10);
    EXPECT_EQ(old.Zahyo_DyTStr, CString("Y:"));
}

// A damaged file is refused as a whole: nothing of it reaches the caller's block.
TEST_F(MeshPrmFile, DamagedFilesAreRefusedWhole)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    Bytes v3 = DefaultFile(2);
    v3[0] = 3;
    Bytes v0 = DefaultFile(2);
    v0[0] = 0;
    Bytes shortFile = DefaultFile(2);
    shortFile.resize(shortFile.size() - 1);
    Bytes longText = DefaultFile(2);
    // The first text's count (after the 4 + 1+8+1+8+8+4+4+8+1+1+8+8+4 bytes) beyond the file's end.
    const size_t at = 4 + 1 + 8 + 1 + 8 + 8 + 4 + 4 + 8 + 1 + 1 + 8 + 8 + 4;
    const std::int32_t huge = 0x7FFFFFF0;
    std::memcpy(longText.data() + at, &huge, 4);
    Bytes negText = DefaultFile(2);
    const std::int32_t neg = -5;
    std::memcpy(negText.data() + at, &neg, 4);
    const Case cases[] = {{"version 3", v3},
                          {"version 0", v0},
                          {"one byte short", shortFile},
                          {"text beyond the end", longText},
                          {"negative text length", negText},
                          {"empty", {}}};
    for (const Case& c : cases) {
        WriteAll(Path("bad.msp"), c.bytes);
        VCadMeshPrm prm;
        prm.TBHG_Dx = 7.0;
        EXPECT_EQ(VCadMeshPrmReadPath(Cp(Path("bad.msp")), &prm), 0) << c.what;
        EXPECT_EQ(prm.TBHG_Dx, 7.0) << c.what;
        EXPECT_EQ(prm.Zahyo_DxTStr, CString("X:")) << c.what;
    }
}

TEST_F(MeshPrmFile, FailedWriteLeavesTheOldFile)
{
    WriteAll(Path("keep.msp"), DefaultFile(1));
    const VCadMeshPrm prm;
    // A folder of that name cannot be written over.
    ASSERT_TRUE(QDir(dir.path()).mkdir("dir.msp"));
    EXPECT_EQ(VCadMeshPrmWritePath(Cp(Path("dir.msp")), &prm), 0);
    EXPECT_EQ(VCadMeshPrmWritePath(Cp(Path("nowhere/x.msp")), &prm), 0);
    EXPECT_EQ(ReadAll(Path("keep.msp")).size(), 97);
}

TEST(MeshPrmName, ExtensionIsForced)
{
    EXPECT_EQ(VCadMeshPrmFileName("/d/abc.txt"), CString("/d/abc.msp"));
    EXPECT_EQ(VCadMeshPrmFileName("/d/abc"), CString("/d/abc.msp"));
    EXPECT_EQ(VCadMeshPrmFileName("/d.x/abc"), CString("/d.x/abc.msp"));
    EXPECT_EQ(VCadMeshPrmFileName("abc.msp"), CString("abc.msp"));
}

TEST(MeshPrmReg, FieldByFieldWithDefaultsForWhatIsMissingOrUnusable)
{
    VCadMeshPrm fresh;
    ReadMeshPrmReg("RegTest", &fresh);
    EXPECT_EQ(fresh.Waku_D, 20.0);
    EXPECT_EQ(fresh.Zahyo_Flag, 0xF3);
    EXPECT_EQ(fresh.Zahyo_DyTStr, CString("Y:"));

    VCadMeshPrm p;
    p.Waku_D = 5.0;
    p.TBHG_DyBNum = 3;
    p.Zahyo_BStr = "号";
    p.Layer_Other = 99;
    WriteMeshPrmReg("RegTest", &p);
    BYTE raw[8] = {};
    ASSERT_EQ(VSysGetUserReg("VCADDOC", "VCadMeshPrm", "RegTestWaku_D", raw, 8), 1);
    double d = 0;
    std::memcpy(&d, raw, 8);
    EXPECT_EQ(d, 5.0);
    VCadMeshPrm back;
    ReadMeshPrmReg("RegTest", &back);
    EXPECT_EQ(back.Waku_D, 5.0);
    EXPECT_EQ(back.TBHG_DyBNum, 3);
    EXPECT_EQ(back.Zahyo_BStr, CString("号"));
    EXPECT_EQ(back.Layer_Other, 99);

    // A spacing that is not a number, or a digit count out of range, takes the default.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    VSysSetUserReg("VCADDOC", "VCadMeshPrm", "RegTestTBHG_Dx", &nan, 8);
    const std::int32_t keta = 9;
    VSysSetUserReg("VCADDOC", "VCadMeshPrm", "RegTestZahyo_Keta", &keta, 4);
    // A value wider than its field is not taken either.
    const double wide[2] = {1.0, 2.0};
    VSysSetUserReg("VCADDOC", "VCadMeshPrm", "RegTestTBHG_DxBNum", wide, 16);
    VCadMeshPrm guarded;
    ReadMeshPrmReg("RegTest", &guarded);
    EXPECT_EQ(guarded.TBHG_Dx, 50.0);
    EXPECT_EQ(guarded.Zahyo_Keta, 1);
    EXPECT_EQ(guarded.TBHG_DxBNum, 5);
}

} // namespace
