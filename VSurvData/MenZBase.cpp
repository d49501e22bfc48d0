#include "MenZBase.h"

#include "VArc.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VGCross.h"
#include "VGMenseki.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <array>

const VCalcComputedCol MenZBase::kTermCols[2] = {{"Xr+1 - Xr-1", &VDocMgr::ZRndText, 6},
                                                 {"Yr(Xr+1-Xr-1)", &VDocMgr::BMRndText, 6}};

MenZBase::~MenZBase() = default;

void MenZBase::Clear() { RecBuff.clear(); }

MenZRRec* MenZBase::Rec(int i) const
{
    if (i < 0 || i >= GetRecNum()) return nullptr;
    return RecBuff[static_cast<size_t>(i)].get();
}

MenZRRec* MenZBase::AddRec()
{
    RecBuff.push_back(std::make_unique<MenZRRec>());
    return RecBuff.back().get();
}

// ---- stored record

namespace {

using MenZF = VCalcField<MenZRRec>;
using MenZK = VCalcFieldKind;

// A corner typed or found makes its row a point row. The radius of the side to the next corner
// is shown and typed as the coordinates are; the record with arcs stores it before the flag, the
// straight-sided record neither stores nor shows it.
std::array<MenZF, 7> MenZTable(bool arcs)
{
    const MenZF radius = MenZF::Value("半径", MenZK::Coord, &MenZRRec::R, 4).Input(MENZREC_POINT);
    return {MenZF::Label(),
            MenZF::PtNo(&MenZRRec::PtNo, 0),
            MenZF::Name("点名", &MenZRRec::PtName, 1).Input(MENZREC_POINT).ShownIf(0),
            MenZF::Value("X座標", MenZK::Coord, &MenZRRec::X, 2).Input(MENZREC_POINT),
            MenZF::Value("Y座標", MenZK::Coord, &MenZRRec::Y, 3).Input(MENZREC_POINT),
            arcs ? radius : radius.Unstored().Hidden(),
            MenZF::Flags(&MenZRRec::Flag, arcs ? 5 : 4)};
}
const std::array<MenZF, 7> kMenZRow = MenZTable(false);
const std::array<MenZF, 7> kMenZRRow = MenZTable(true);

// The block of either record, for its own values and for the fresh ones a read fills: 情報 came
// with the arcs and with the straight-sided record's version 2.
template <class W> int MenZFields(double& menseki, CString& info, std::vector<std::unique_ptr<MenZRRec>>& rows,
                                  const VCalcFields<MenZRRec>& t, bool arcs, std::int32_t version, W w)
{
    return w.Dbl(menseki) && (!(arcs || version >= 2) || w.Str(info)) &&
           w.Rows(rows, VCalcFieldsMinBytes(t), [t](auto& r, auto& op) { return VCalcFieldsWalk(r, op, t); });
}

} // namespace

VCalcFields<MenZRRec> MenZBase::Fields() const
{
    const std::array<MenZF, 7>& t = HasArcs() ? kMenZRRow : kMenZRow;
    return {t.data(), static_cast<int>(t.size())};
}

int MenZBase::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    rec->SetName(Name);
    const std::int32_t version = StoreVersion();
    return PutCalcData(rec, version, [&](CFile* f) {
        return MenZFields(Menseki, Info, RecBuff, Fields(), HasArcs(), version, VFileFieldWriter{f});
    });
}

// A damaged block (cut off, a count beyond its bytes, another version) changes nothing but the
// name, so that the caller never takes a half-read calculation for the stored one.
int MenZBase::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Name = rec->GetName();
    const bool arcs = HasArcs();
    double menseki = 0.0;
    CString info = Info;
    std::vector<std::unique_ptr<MenZRRec>> rows;
    const int ok = GetCalcData(rec, OldestVersion(), StoreVersion(), [&](CFile* f, std::int32_t version) {
        return MenZFields(menseki, info, rows, Fields(), arcs, version, VFileFieldReader{f});
    });
    if (!ok) return 0;
    Menseki = menseki;
    Info = info;
    RecBuff = std::move(rows);
    return 1;
}

// ---- rings

int MenZBase::IsPenUp(int i) const
{
    if (i <= 0 || i >= GetRecNum()) return 0;
    return !Rec(i)->IsPoint() && Rec(i - 1)->IsPoint() ? 1 : 0;
}

int MenZBase::IsPenUpOk() const
{
    int n = 0;
    for (int i = 0; i < GetRecNum(); ++i) n += IsPenUp(i);
    return n >= 2 ? 1 : 0;
}

MenZRRec* MenZBase::GetMenRecNext(int& i) const
{
    if (i < 0) i = 0;
    for (; i < GetRecNum(); ++i) {
        if (Rec(i)->IsPoint()) return Rec(i++);
    }
    i = GetRecNum();
    return nullptr;
}

std::vector<MenZBase::Ring> MenZBase::RawRings() const
{
    std::vector<Ring> rings;
    Ring cur;
    for (int i = 0; i < GetRecNum(); ++i) {
        if (Rec(i)->IsPoint()) {
            cur.rows.push_back(i);
        } else if (IsPenUp(i)) {
            cur.endRow = i;
            rings.push_back(std::move(cur));
            cur = Ring();
        }
    }
    if (!cur.rows.empty()) rings.push_back(std::move(cur));
    return rings;
}

// Two rings with one closing row between them are two rings, as the total counts them; only a
// single ring is shown as one, whether a blank row follows it or not.
std::vector<MenZBase::Ring> MenZBase::GetRings() const
{
    std::vector<Ring> rings = RawRings();
    if (rings.size() == 1) rings.front().endRow = -1;
    return rings;
}

VPoly MenZBase::RingPoly(const Ring& ring, bool swap, double sign) const
{
    VPoly poly;
    poly.closed = 1;
    for (int i : ring.rows) {
        const MenZRRec* r = Rec(i);
        poly.AddPt(swap ? r->Y : r->X, swap ? r->X : r->Y);
    }
    if (!HasArcs()) return poly;
    const int n = poly.GetPtNum();
    for (int k = 0; k < n; ++k) {
        const MenZRRec* r = Rec(ring.rows[static_cast<size_t>(k)]);
        if (VIsZero(r->R)) continue;
        poly.SetHalf(k, sign * r->R, (r->Flag & MENZREC_LARGE) ? 1 : 0);
        // A radius too short for its chord leaves the side straight.
        VArc arc;
        if (poly.GetArc(k, &arc) && !VJudgePos(arc.start.x, arc.start.y, arc.end.x, arc.end.y, arc.mid.x, arc.mid.y))
            poly.DelHalf(k);
    }
    return poly;
}

CString MenZBase::CrossText() const
{
    const std::vector<Ring> rings = RawRings();
    for (size_t k = 0; k < rings.size(); ++k) {
        int a = 0, b = 0;
        // An arc side crosses where the arc runs, not its chord: the ring is taken as the area
        // takes it.
        if (!VGGetRingCross(RingPoly(rings[k], false, -1.0), &a, &b)) continue;
        CString ring, text;
        if (rings.size() > 1) ring.Format("%d番目の区画の", static_cast<int>(k) + 1);
        text.Format("%s辺 %s と辺 %s が交差しています。点の順序を確認して下さい。", ring.GetString(),
                    SideName(rings[k], a).GetString(), SideName(rings[k], b).GetString());
        return text;
    }
    return CString();
}

int MenZBase::ReCalcMen()
{
    Menseki = 0.0;
    // A ring entered in the wrong order crosses itself; its shoelace sum is no area of anything.
    if (!CrossText().IsEmpty()) {
        for (const Ring& ring : RawRings())
            if (ring.closed()) Rec(ring.endRow)->X = 0.0;
        return 0;
    }
    for (const Ring& ring : RawRings()) {
        const VPoly poly = RingPoly(ring, false, -1.0);
        const double area = poly.GetPtNum() ? VGMenseki(poly, HasArcs() ? 0 : 1) : 0.0;
        if (ring.closed()) Rec(ring.endRow)->X = area;
        Menseki += area;
    }
    return 1;
}

int MenZBase::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : RecBuff)
        if (r->PtName == name) return 1;
    return 0;
}

CString MenZBase::SideName(const Ring& ring, int k) const
{
    const size_t n = ring.rows.size();
    CString text;
    text.Format("%s-%s", Rec(ring.rows[static_cast<size_t>(k)])->PtName.GetString(),
                Rec(ring.rows[(static_cast<size_t>(k) + 1) % n])->PtName.GetString());
    return text;
}
