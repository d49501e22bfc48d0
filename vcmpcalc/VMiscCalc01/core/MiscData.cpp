#include "MiscData.h"

#include "CFile.h"
#include "VCadCalcGrp.h"
#include "VCalcFigDraw.h"
#include "VFileIO.h"
#include "VGdbRec.h"
#include "VGeom.h"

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

int KouhoData::SetVGdbRecCalcData(VGdbRec* rec)
{
    return PutBlock(rec, [this](CFile* f) {
        if (!VFileWrite(f, &side, 1)) return 0;
        for (const KouhoRec& r : rows)
            if (!MiscWriteRow(f, r)) return 0;
        return 1;
    });
}

int KouhoData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) {
        BYTE s = 0;
        std::vector<KouhoRec> read(KOUHO_ROWS);
        if (!VFileRead(f, &s, 1)) return 0;
        for (KouhoRec& r : read)
            if (!MiscReadRow(f, &r)) return 0;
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
        return VFileWrite(f, &state, 1) && VFileWrite(f, &prism, 8) && VFileWrite(f, &reserved, 1) &&
               MiscWriteRows(f, rows);
    });
}

int SuijunData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    return GetBlock(rec, [this](CFile* f) {
        BYTE st = 0, rs = 0;
        double p = 0.0;
        std::vector<SuijunRec> read;
        if (!VFileRead(f, &st, 1) || !VFileRead(f, &p, 8) || !VFileRead(f, &rs, 1) ||
            !MiscReadRows(f, SUIJUN_ROW_MINBYTES, &read))
            return 0;
        state = st;
        prism = p;
        reserved = rs;
        rows = std::move(read);
        return 1;
    });
}
