#include "MiscData.h"

#include "CFile.h"
#include "VCadCalcGrp.h"
#include "VCalcFigDraw.h"
#include "VFileFields.h"
#include "VGdbRec.h"
#include "VGeom.h"

#include <utility>

int VMiscCalcElm::SetSketch(VGdbRec* rec, const VMiscSketch& sketch)
{
    if (!VCalcFigSetWork(this, rec, VMiscSketchFig(sketch))) return 0;
    rec->SetFlag(1, 1);
    return 1;
}

int VMiscCalcElm::PutBlock(VGdbRec* rec, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    rec->SetName(title);
    return PutCalcData(rec, 1, write);
}

int VMiscCalcElm::GetBlock(const VGdbRec* rec, const std::function<int(CFile*)>& read)
{
    if (!rec) return 0;
    title = rec->GetName();
    return GetCalcData(rec, 1, 1, [&read](CFile* f, std::int32_t) { return read(f); });
}

int HensinKData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutBlock(rec, [this](CFile* f) { return MiscWriteRows(f, rows); });
}

int HensinKData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) { return MiscReadRows(f, HENSINK_ROW_MINBYTES, &rows); });
}

int HensinMData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutBlock(rec, [this](CFile* f) { return MiscWriteRows(f, rows); });
}

int HensinMData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) { return MiscReadRows(f, HENSINM_ROW_MINBYTES, &rows); });
}

namespace {

// A row walked by its one field list (MiscRec.cpp) in the walker's direction.
struct RowList {
    template <class R> int operator()(const R& r, VFileFieldWriter& w) const { return MiscWriteRow(w.f, r); }
    template <class R> int operator()(R& r, VFileFieldReader& w) const { return MiscReadRow(w.f, &r); }
};

// The side and the three rows (all const for writing).
template <class B, class R, class Op> int KouhoFields(B& side, R& rows, Op op)
{
    return op.Byte(side) && op.Each(rows.data(), rows.size(), RowList());
}

// The state, the prism height, the reserved byte and the counted rows (all const for writing).
template <class B, class D, class R, class Op> int SuijunFields(B& state, D& prism, B& reserved, R& rows, Op op)
{
    return op.Byte(state) && op.Dbl(prism) && op.Byte(reserved) && op.Rows(rows, SUIJUN_ROW_MINBYTES, RowList());
}

} // namespace

int KouhoData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutBlock(
        rec, [this](CFile* f) { return KouhoFields(std::as_const(side), std::as_const(rows), VFileFieldWriter{f}); });
}

int KouhoData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) {
        BYTE s = 0;
        std::vector<KouhoRec> read(KOUHO_ROWS);
        if (!KouhoFields(s, read, VFileFieldReader{f})) return 0;
        side = s;
        rows = std::move(read);
        return 1;
    });
}

VCalcFig KouhoData::FigureParts() const
{
    VCalcFig fig;
    for (int i = 0; i < KOUHO_ROWS; ++i)
        if (rows[i].IsSet()) fig.Point(rows[i].name, VPt{rows[i].x, rows[i].y}, i);
    const KouhoRec& p = rows[KOUHO_P];
    if (!p.IsSet()) return fig;
    const VPt at{p.x, p.y};
    for (int k : {KOUHO_A, KOUHO_B}) {
        const KouhoRec& r = rows[k];
        const VPt from{r.x, r.y};
        fig.Leg(from, at, r.dist, VGetAngle(r.x, r.y, p.x, p.y), KOUHO_P);
    }
    return fig;
}

int KouhoData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, FigureParts()); }

VGdbRec* KouhoData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, FigureParts());
}

int SuijunData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutBlock(rec, [this](CFile* f) {
        return SuijunFields(std::as_const(state), std::as_const(prism), std::as_const(reserved), std::as_const(rows),
                            VFileFieldWriter{f});
    });
}

int SuijunData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) {
        BYTE st = 0, rs = 0;
        double p = 0.0;
        std::vector<SuijunRec> read;
        if (!SuijunFields(st, p, rs, read, VFileFieldReader{f})) return 0;
        state = st;
        prism = p;
        reserved = rs;
        rows = std::move(read);
        return 1;
    });
}
