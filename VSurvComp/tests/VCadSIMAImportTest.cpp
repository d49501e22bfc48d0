// The SIMA import as the core library makes it, with no window: what lands in the calculation
// block, the calc-work list and the point table.
#include "VCadSIMAImport.h"

#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VGBuff.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VSimaArea.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// An area element reduced to what SIMA sees, counting the calls that say its rows are all in.
class ImportArea : public VSurvCompElm, public VSimaArea {
public:
    explicit ImportArea(unsigned int id) : m_id(id) {}
    unsigned int GetID() override { return m_id; }
    CString GetSimaTitle() const override { return m_title; }
    void SetSimaTitle(const CString& t) override { m_title = t; }
    int GetSimaRowNum() const override { return static_cast<int>(m_rows.size()); }
    VSimaAreaRow GetSimaRow(int i) const override { return m_rows[static_cast<size_t>(i)]; }
    void AddSimaRow(const VSimaAreaRow& r) override { m_rows.push_back(r); }
    CString SimaRowsDone() override
    {
        ++s_done;
        return CString();
    }
    static int s_done;

private:
    unsigned int m_id;
    CString m_title;
    std::vector<VSimaAreaRow> m_rows;
};
int ImportArea::s_done = 0;

VSurvCompElm* MakeImportArea(unsigned int id) { return new ImportArea(id); }

class VCadSIMAImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImportArea::s_done = 0;
        VCadSetSIMAAreaMaker(MakeImportArea);
    }
    void TearDown() override { VCadSetSIMAAreaMaker(nullptr); }

    CString Write(const char* name, const std::string& bytes)
    {
        const std::string path = (dir.path() + "/" + name).toStdString();
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return VPathFromNative(path);
    }

    int Import(const CString& path, bool asAreas, VGBuff* shapes, VCadSIMAImported* got)
    {
        VCadSIMAImportPrm prm;
        prm.asAreas = asAreas;
        prm.viewMat = &mat;
        return VCadImportSIMA(path, &d.man, d.cdb(), d.calc, &d.work, prm, shapes, got);
    }

    QTemporaryDir dir;
    VSurvCompDoc d;
    VMatrix mat;
};

const char kParcel[] = "G00,01,site,\r\n"
                       "A00,\r\n"
                       "A01,4,K1,0.000,0.000,1.500,\r\n"
                       "A01,5,K2,10.000,0.000,,\r\n"
                       "A01,6,K3,10.000,20.000,,\r\n"
                       "A99,\r\n"
                       "D00,1,lot,1,\r\n"
                       "B01,4,K1,\r\n"
                       "B01,5,K2,\r\n"
                       "B01,6,K3,\r\n"
                       "D99,\r\n"
                       "A99,END\r\n";

// The list and each parcel are registered in the block and the calc-work list, the parcel told its
// rows are in, and its vertices become points of the table at their place, with the file's numbers.
TEST_F(VCadSIMAImportTest, ParcelsBecomeAreasAndTheirVerticesPointsWithoutAWindow)
{
    const int before = d.calc->GetDataNum();
    VGBuff shapes;
    VCadSIMAImported got;
    ASSERT_EQ(Import(Write("lot.sim", kParcel), true, &shapes, &got), 1);
    ASSERT_NE(got.listRec, nullptr);
    EXPECT_EQ(d.calc->GetDataNum(), before + 2);
    EXPECT_EQ(d.work.GetNum(), 2);
    EXPECT_EQ(ImportArea::s_done, 1);
    ASSERT_TRUE(got.hasBox);
    // The rows span 10 by 20 (the drawing may take them north up): the box holds them all.
    const double w = std::fabs(got.listBox.x2 - got.listBox.x1), h = std::fabs(got.listBox.y2 - got.listBox.y1);
    EXPECT_GE(std::min(w, h), 10.0);
    EXPECT_GE(std::max(w, h), 20.0);

    VCadZahyo table;
    table.Init(d.cdb());
    const struct {
        const char* name;
        int no;
        double x, y;
    } want[] = {{"K1", 4, 0, 0}, {"K2", 5, 10, 0}, {"K3", 6, 10, 20}};
    for (const auto& w : want) {
        const int i = table.NameToIdx(w.name);
        ASSERT_GE(i, 0) << w.name;
        EXPECT_EQ(i + 1, w.no) << w.name;
        ASSERT_TRUE(table.GetPt(i)) << w.name;
        EXPECT_DOUBLE_EQ(table.GetPt(i)->pt.x, w.x) << w.name;
        EXPECT_DOUBLE_EQ(table.GetPt(i)->pt.y, w.y) << w.name;
    }
    ASSERT_TRUE(table.GetH(table.NameToIdx("K1")));
    EXPECT_DOUBLE_EQ(*table.GetH(table.NameToIdx("K1")), 1.5);
    shapes.Clear(1);
}

// Two rows of one name: a vertex takes the number and height of the row at its own place, the
// later one here, not the first row of that name.
TEST_F(VCadSIMAImportTest, AVertexTakesTheRowOfItsNameAtItsPlace)
{
    const char file[] = "G00,01,site,\r\n"
                        "A00,\r\n"
                        "A01,4,K1,0.000,0.000,1.500,\r\n"
                        "A01,5,K2,10.000,0.000,,\r\n"
                        "A01,6,K3,0.000,20.000,,\r\n"
                        "A01,7,K1,10.000,20.000,2.500,\r\n"
                        "A99,\r\n"
                        "D00,1,lot,1,\r\n"
                        "B01,5,K2,\r\n"
                        "B01,7,K1,\r\n"
                        "B01,6,K3,\r\n"
                        "D99,\r\n"
                        "A99,END\r\n";
    VGBuff shapes;
    VCadSIMAImported got;
    ASSERT_EQ(Import(Write("twice.sim", file), true, &shapes, &got), 1);
    VCadZahyo table;
    table.Init(d.cdb());
    const int i = table.NameToIdx("K1");
    ASSERT_GE(i, 0);
    EXPECT_EQ(i + 1, 7);
    ASSERT_TRUE(table.GetPt(i));
    EXPECT_DOUBLE_EQ(table.GetPt(i)->pt.x, 10.0);
    EXPECT_DOUBLE_EQ(table.GetPt(i)->pt.y, 20.0);
    ASSERT_TRUE(table.GetH(i));
    EXPECT_DOUBLE_EQ(*table.GetH(i), 2.5);
    shapes.Clear(1);
}

// Parcels read as figures leave the point table alone; a file that cannot be opened or holds
// nothing registers nothing and hands no shapes over.
TEST_F(VCadSIMAImportTest, FiguresOnlyOrNothingRegistered)
{
    VGBuff shapes;
    VCadSIMAImported got;
    ASSERT_EQ(Import(Write("lot.sim", kParcel), false, &shapes, &got), 1);
    EXPECT_EQ(d.work.GetNum(), 1);
    EXPECT_EQ(ImportArea::s_done, 0);
    EXPECT_GT(shapes.GetNum(), 0);
    VCadZahyo table;
    table.Init(d.cdb());
    EXPECT_LT(table.NameToIdx("K1"), 0);
    shapes.Clear(1);

    const int before = d.calc->GetDataNum();
    for (const CString& path : {Write("empty.sim", ""), VPathFromNative((dir.path() + "/none.sim").toStdString())}) {
        EXPECT_EQ(Import(path, true, &shapes, &got), 0) << path.GetString();
        EXPECT_EQ(got.listRec, nullptr);
        EXPECT_EQ(d.calc->GetDataNum(), before);
        EXPECT_EQ(d.work.GetNum(), 1);
        EXPECT_EQ(shapes.GetNum(), 0);
    }
}

} // namespace
