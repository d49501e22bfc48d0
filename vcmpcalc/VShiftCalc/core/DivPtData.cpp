#include "ShiftData.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// Beyond this many parts the points are too close to stake and the list too long to use.
constexpr std::int32_t kMaxCount = 10000;

// A base point's count sits between its radius and its flags.
const auto kBlock = [](auto& op, auto& base, auto& count, auto& pts) {
    for (size_t k = 0; k < 2; ++k) {
        auto& b = base[k];
        if (!(op.Int(b.ptNo) && op.Str(b.name) && op.Dbl(b.x) && op.Dbl(b.y) && op.Dbl(b.radius) && op.Int(count[k]) &&
              op.Byte(b.flags)))
            return 0;
    }
    return VShiftRowFields(op, pts);
};

} // namespace

std::int32_t DivPtData::ReadCount(const CString& text)
{
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t') ++s;
    if (*s == '+' || *s == '-') ++s;
    long long v = 0;
    for (; std::isdigit(static_cast<unsigned char>(*s)); ++s) {
        v = v * 10 + (*s - '0');
        if (v > kMaxCount) return kMaxCount + 1;
    }
    return v < 2 ? 0 : static_cast<std::int32_t>(v);
}

int DivPtData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    if (IsBaseName(name)) return 1;
    for (const DivPtPoint& p : Rows)
        if (p.Name == name) return 1;
    return 0;
}

double DivPtData::Step() const
{
    const std::int32_t n = DivNum[0];
    return n > 0 ? Geom().Length() / n : 0.0;
}

// The n - 1 points between the ends; a point kept from an earlier count keeps its name.
VShiftOutcome DivPtData::Compute()
{
    Invalidate();
    VShiftOutcome out;
    // Points of an earlier 計算 no longer hold once this one is refused.
    for (DivPtPoint& p : Rows) p.Flags &= static_cast<BYTE>(~VSHIFT_ROW_DONE);
    out.message = VShiftGeom::Problem(Base[0], Base[1]);
    if (!out.message.IsEmpty()) return out;
    const std::int32_t n = DivNum[0];
    if (n < 2 || n > kMaxCount) {
        out.message.Format("分割数は２から%dまでの整数を入力して下さい。", kMaxCount);
        return out;
    }
    const VShiftGeom g = Geom();
    const double step = g.Length() / n;
    Rows.resize(static_cast<size_t>(n - 1));
    for (std::int32_t k = 1; k < n; ++k) {
        DivPtPoint& p = Rows[static_cast<size_t>(k - 1)];
        const VPt at = g.At(step * k);
        p.X = at.x;
        p.Y = at.y;
        p.Flags = VSHIFT_ROW_USED | VSHIFT_ROW_DONE;
    }
    CalcState |= VSHIFT_CALC;
    out.ran = 1;
    return out;
}

// Version 1: the state, both base points each with its count, then the counted points.
int DivPtData::SetVGdbRecCalcData(VGdbRec* rec) { return Store(rec, kBlock, Base, DivNum, Rows); }
int DivPtData::GetVGdbRecCalcData(const VGdbRec* rec) { return Load(rec, kBlock, Base, DivNum, Rows); }

namespace {

using K = VCalcFieldKind;
using DivF = VCalcField<DivPtPoint>;
const DivF kDivRow[] = {
    DivF::Label(),
    DivF::PtNo(&DivPtPoint::PtNo, 0),
    VShiftName<DivPtPoint>("求点", &DivPtPoint::Name, 1),
    VShiftOut<DivPtPoint>("X座標", K::Coord, &DivPtPoint::X, 2),
    VShiftOut<DivPtPoint>("Y座標", K::Coord, &DivPtPoint::Y, 3),
    DivF::Flags(&DivPtPoint::Flags, 4),
};

} // namespace

VCalcFields<DivPtPoint> DivPtPoint::Table() { return kDivRow; }

VCalcFig DivPtData::Figure(bool)
{
    VCalcFig fig;
    BaseFigure(&fig);
    for (size_t i = 0; i < Rows.size(); ++i) fig.Point(Rows[i].Name, VPt{Rows[i].X, Rows[i].Y}, static_cast<int>(i));
    return fig;
}
