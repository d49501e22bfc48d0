/*
 * Holds a base line and a chain of triangles, turns them into the text lines of a point file and
 * back, and makes a closed polygon of each row for drawing. A row names two earlier points by
 * number. GetPNo1 and GetPNo2 resolve a number that is missing or points too far ahead, and
 * PointXY turns the result into coordinates. The text and TriRows carry the raw numbers, while
 * createGElm draws with the resolved ones.
 */
#include "VTRIPOLYData.h"

#include "VGBuff.h"
#include "VPoly.h"

#include <memory>

void VTRIPOLYData::Init()
{
    Pos1X = Pos1Y = Pos2X = Pos2Y = 0.0;
    ZRnd = DRnd = MRnd = 4;
    ZRndType = DRndType = MRndType = 1;
    ElmArray.clear();
}

VTRIPOLYElm* VTRIPOLYData::getElm(int i) const
{
    if (i < 0 || i >= getElmNum()) return nullptr;
    return ElmArray[static_cast<size_t>(i)].get();
}

void VTRIPOLYData::addElm(VTRIPOLYElm* e)
{
    if (e) ElmArray.emplace_back(e);
}

int VTRIPOLYData::delElm(int i)
{
    if (i < 0 || i >= getElmNum()) return 0;
    ElmArray.erase(ElmArray.begin() + i);
    return 1;
}

CString VTRIPOLYData::toString() const
{
    CString s;
    s.Format("TRIPOLYDATA\n$POS1,%.15f,%.15f\n$POS2,%.15f,%.15f\n$ZRND,%d,%d\n$DRND,%d,%d\n$MRND,%d,%d\n", Pos1X, Pos1Y,
             Pos2X, Pos2Y, ZRnd, ZRndType, DRnd, DRndType, MRnd, MRndType);
    // The point numbers go out as stored, so a -1 comes back as -1 and is resolved again after
    // reading.
    for (const auto& e : ElmArray)
        if (e)
            s.AppendFormat("$E,%d,%d,%.15f,%.15f,%.15f,%.15f,%.15f\n", e->PNo1, e->PNo2, e->Len1, e->Len2, e->X, e->Y,
                           e->Val);
    return s + "TRIPOLYDATAEND\n";
}

int VTRIPOLYData::setStringLine(const CString& line)
{
    if (line.IsEmpty()) return 1;
    const VVBLLine l(line);
    auto pair = [&l](double* a, double* b) {
        if (l.Has(0)) *a = l.Double(0);
        if (l.Has(1)) *b = l.Double(1);
    };
    auto ipair = [&l](std::int32_t* a, std::int32_t* b) {
        if (l.Has(0)) *a = l.Int(0);
        if (l.Has(1)) *b = l.Int(1);
    };
    // A row line may stop early: fields it lacks keep the defaults of a new row, such as -1 for
    // both point numbers. The other keys also pass over blank fields and leave the current value.
    if (l.key == "$E") {
        auto e = std::make_unique<VTRIPOLYElm>();
        if (l.fields.size() > 0) e->PNo1 = l.Int(0);
        if (l.fields.size() > 1) e->PNo2 = l.Int(1);
        double* d[5] = {&e->Len1, &e->Len2, &e->X, &e->Y, &e->Val};
        for (size_t i = 0; i < 5 && i + 2 < l.fields.size(); ++i) *d[i] = l.Double(i + 2);
        ElmArray.push_back(std::move(e));
    } else if (l.key == "$POS1") {
        pair(&Pos1X, &Pos1Y);
    } else if (l.key == "$POS2") {
        pair(&Pos2X, &Pos2Y);
    } else if (l.key == "$ZRND") {
        ipair(&ZRnd, &ZRndType);
    } else if (l.key == "$DRND") {
        ipair(&DRnd, &DRndType);
    } else if (l.key == "$MRND") {
        ipair(&MRnd, &MRndType);
    } else if (l.key == "TRIPOLYDATAEND") {
        return -1;
    }
    // Unknown keys, the opening keyword among them, are passed over.
    return 1;
}

int VTRIPOLYData::GetPNo1(int i) const
{
    if (i < 0 || i >= getElmNum()) return -1;
    const VTRIPOLYElm* e = getElm(i);
    if (!e) return 0;
    if (e->PNo1 == -1) return 0;
    // Row i can build on points 0 to i + 1, since its own point is i + 2. In row 3 a stored 9 is
    // out of reach and becomes 4, the point of row 2.
    if (e->PNo1 >= 0 && e->PNo1 <= i + 1) return e->PNo1;
    return i > 0 ? i + 1 : 0;
}

int VTRIPOLYData::GetPNo2(int i) const
{
    if (i < 0 || i >= getElmNum()) return -1;
    const VTRIPOLYElm* e = getElm(i);
    if (!e) return 1;
    if (e->PNo2 >= 0 && e->PNo2 <= i + 1) return e->PNo2;
    // A number out of reach is taken from the nearest earlier row whose number is not -1: with 0,
    // -1, -1 in rows 0 to 2, row 2 gets 0. Without such a row it is point 1.
    for (int j = i - 1; j >= 0; --j) {
        const VTRIPOLYElm* p = getElm(j);
        if (!p || p->PNo2 == -1) continue;
        return p->PNo2 >= 0 && p->PNo2 <= i + 1 ? p->PNo2 : 1;
    }
    return 1;
}

int VTRIPOLYData::PointXY(int k, double* x, double* y) const
{
    if (k == 0) {
        *x = Pos1X;
        *y = Pos1Y;
        return 1;
    }
    if (k == 1) {
        *x = Pos2X;
        *y = Pos2Y;
        return 1;
    }
    const VTRIPOLYElm* e = getElm(k - 2);
    if (!e) return 0;
    *x = e->X;
    *y = e->Y;
    return 1;
}

int VTRIPOLYData::createGElm(VGBuff* out) const
{
    if (!out) return 0;
    for (int i = 0; i < getElmNum(); ++i) {
        const VTRIPOLYElm* e = getElm(i);
        if (!e) continue;
        auto p = std::make_unique<VPoly>();
        p->closed = 1;
        double x = 0, y = 0;
        if (PointXY(GetPNo1(i), &x, &y)) p->AddPt(x, y);
        if (PointXY(GetPNo2(i), &x, &y)) p->AddPt(x, y);
        p->AddPt(e->X, e->Y);
        out->Add(p.release());
    }
    return 1;
}

std::vector<TRIPolyInRow> VTRIPOLYData::TriRows() const
{
    std::vector<TRIPolyInRow> rows;
    for (const auto& e : ElmArray)
        if (e) rows.push_back({e->PNo1, e->PNo2, e->Len1, e->Len2});
    return rows;
}
