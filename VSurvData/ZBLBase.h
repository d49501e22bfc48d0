#pragma once
// What the two latitude/longitude conversions share: the datum, the plane rectangular zone (or a
// free origin) and the scale factor, their stored header, and the texts of scale factors and
// angles that the records and the coordinate commands show.

#include "CString.h"
#include "VCalcField.h"
#include "VCalcFigDraw.h"
#include "VCalcTable.h"
#include "VFileFields.h"
#include "VGeom.h"
#include "VSurvCompElm.h"
#include "VSurvDataHelper.h"
#include "VTypes.h"
#include "VVBLData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Row flags of both conversions.
constexpr BYTE ZBLREC_USED = 0x10;   // the row's input is entered
constexpr BYTE ZBLREC_CALC = 0x01;   // its results are computed
constexpr BYTE ZBLREC_HEIGHT = 0x02; // (latitude/longitude rows) a height is given

// The stored header as read, taken over only once the whole block was read.
struct ZBLHeader {
    BYTE CalcFlag = 0;
    BYTE Datum = 0;
    BYTE KeiNo = 0;
    double B0 = 0.0;
    double L0 = 0.0;
    double M0 = 0.0;
    BYTE Reserved = 0;
};

class ZBLBase : public VSurvCompElm {
public:
    CString Name;
    BYTE Datum = 1; // 1 "世界測地系", 0 "日本測地系"
    BYTE KeiNo = 1; // zone 1 to 19; 0: the origin B0, L0, M0 given freely
    double B0;      // radians
    double L0;      // radians
    double M0 = 0.9999;
    BYTE Reserved = 0;
    BYTE CalcFlag = 0; // bit 0: the rows' results are up to date

    ZBLBase();

    CString GetPrintListTitle() override { return GetCalcName(); }
    CString GetPrintListName() override { return Name; }
    CString* CalcTitle() override { return &Name; }

    double SRnd(const CString& text) const;
    CString SRndText(const double& v) const;
    // Packed D.MMSS angles to radians and back (10 decimals).
    double ARnd(const CString& text) const;
    CString ARndText(const double& a) const;
    // Degrees, "ﾟ", minutes, "'", seconds, '"' and six decimals of the second.
    CString ARndText8(const double& a) const;

    CString DatumText() const { return Datum ? "世界測地系" : "日本測地系"; }
    // The origin the calculation uses: the zone's when a zone is set, else B0 and L0.
    void Origin(double* b0, double* l0) const;

    // A point-file block's settings and rows (degrees) appended as input still to be computed.
    virtual void TakeBlock(const VBLXYData& block) = 0;
    // The point-file block named name of the settings and of the rows entered and computed.
    virtual std::unique_ptr<VBLXYData> MakeBlock(const char* name) const = 0;

    // The header's stored fields in their order, of the element or of a copy being read.
    template <class H, class Io> static int HeaderFields(H& h, Io& io)
    {
        return io.Byte(h.CalcFlag) && io.Byte(h.Datum) && io.Byte(h.KeiNo) && io.Dbl(h.B0) && io.Dbl(h.L0) &&
               io.Dbl(h.M0) && io.Byte(h.Reserved);
    }

protected:
    // The stored block: the header, then the rows (which walk their count and fields).
    int PutBlock(VGdbRec* rec, const std::function<int(VFileFieldWriter&)>& rows);
    int GetBlock(const VGdbRec* rec, const std::function<int(VFileFieldReader&)>& rows);
    // The report's title and origin table, and the table the point table goes into. A zone's
    // scale factor goes into the CSV only when zoneScaleInCsv is set; the HTML always shows it.
    VCalcReportTable& OriginReport(VCalcReport* report, bool zoneScaleInCsv);
    // Form 0 of the printed list: the origin line.
    void OriginSheet(VCalcSheet* sheet);
    // The header from a point-file block (datum, zone, origin and scale), and into one: the zone,
    // or zone 0 with the own origin in degrees.
    void SetHeaderFromBlock(const VBLXYData& block);
    void HeaderToBlock(VBLXYData* block, const char* name) const;
};

// The rows of a conversion, owned by it; an index outside the list gives null.
template <class R> class ZBLRows : public ZBLBase {
public:
    std::vector<std::unique_ptr<R>> RecBuff;

    // Each row type states its fields once (Table): the stored row walks them in stored order.
    int SetVGdbRecCalcData(VGdbRec* rec) override
    {
        return PutBlock(rec, [this](VFileFieldWriter& w) {
            return w.Rows(RecBuff, VCalcFieldsMinBytes(R::Table()), RowFields<VFileFieldWriter>);
        });
    }
    int GetVGdbRecCalcData(const VGdbRec* rec) override
    {
        std::vector<std::unique_ptr<R>> rows;
        if (!GetBlock(rec, [&rows](VFileFieldReader& rd) {
                return rd.Rows(rows, VCalcFieldsMinBytes(R::Table()), RowFields<VFileFieldReader>);
            }))
            return 0;
        RecBuff = std::move(rows);
        return 1;
    }

    void Clear() override { RecBuff.clear(); }
    int GetRecNum() const { return static_cast<int>(RecBuff.size()); }
    R* Rec(int i) const { return i >= 0 && i < GetRecNum() ? RecBuff[static_cast<size_t>(i)].get() : nullptr; }
    R* AddRec()
    {
        RecBuff.push_back(std::make_unique<R>());
        return RecBuff.back().get();
    }
    // The figures mark the rows whose flags hold all of need: point records tagged with the row's
    // index in the record's figure, marks and names in the printed one.
    int WorkFigure(VGdbRec* rec, BYTE need) { return VCalcFigSetWork(this, rec, Points(need)); }
    VGdbRec* PrintFigure(VCmdCalcPrintElmJkn* jkn, BYTE mode, BYTE need)
    {
        return VCalcFigCreatePrint(this, jkn, mode, Points(need));
    }
    // Each row type says whether it has a height (HEIGHT) and which block it is exchanged in (Block).
    void TakeBlock(const VBLXYData& block) override
    {
        SetHeaderFromBlock(block);
        for (const auto& e : block.ElmArray) {
            if (!e) continue;
            R* r = AddRec();
            r->B = VDegToRad(e->B);
            r->L = VDegToRad(e->L);
            r->X = e->X;
            r->Y = e->Y;
            r->Flag = ZBLREC_USED;
            if constexpr (R::HEIGHT) {
                if (e->Flag & 0x02) {
                    r->H = e->H;
                    r->Flag |= ZBLREC_HEIGHT;
                }
            }
        }
    }
    std::unique_ptr<VBLXYData> MakeBlock(const char* name) const override
    {
        auto block = std::make_unique<typename R::Block>();
        HeaderToBlock(block.get(), name);
        for (const auto& r : RecBuff) {
            if ((r->Flag & (ZBLREC_USED | ZBLREC_CALC)) != (ZBLREC_USED | ZBLREC_CALC)) continue;
            auto e = std::make_unique<VBLXYElm>();
            e->B = VRadToDeg(r->B);
            e->L = VRadToDeg(r->L);
            e->X = r->X;
            e->Y = r->Y;
            e->Flag = 0x01;
            if constexpr (R::HEIGHT) {
                e->H = r->H;
                e->Flag = (r->Flag & ZBLREC_HEIGHT) ? 0x02 : 0x00;
            }
            block->addElm(e.release());
        }
        return block;
    }
    // A column of the rows' angles, shown in the packed form of the conversions.
    VCalcTableCol<R> AngleCol(double R::*m)
    {
        return VCalcCol(m).Text([this, m](const R& r, int) { return ARndText8(r.*m); });
    }
    // The printed list: form 0 the origin line, form 1 the rows in use with their name, the given
    // pair, an arrow, the computed pair (and the convergence) once computed. The name column starts
    // at its base width whatever the row height; the plane-to-latitude list measures the
    // convergence of every row in use, the other only of the computed rows.
    int RowsSheet(VCalcSheet* sheet, bool latLongGiven, bool widenAllGammas)
    {
        if (!sheet || !GetDocMgr()) return 0;
        OriginSheet(sheet);
        // A rule under the heads, none between the rows.
        sheet->forms[1].headRule = true;
        VCalcTableCol<R> latLong[] = {AngleCol(&R::B), AngleCol(&R::L)};
        VCalcTableCol<R> plane[] = {VCalcCol(&R::X), VCalcCol(&R::Y)};
        VCalcTableCol<R>* given = latLongGiven ? latLong : plane;
        VCalcTableCol<R>* computed = latLongGiven ? plane : latLong;
        VCalcTable<R> t;
        t.fields = R::Table();
        t.cols = {VCalcCol(&R::PtName).Width(20).Fixed(), given[0].Width(40, 0),    given[1].Width(40, 0),
                  VCalcHeadCol<R>("-->").Width(20),       computed[0].Width(40, 1), computed[1].Width(40, 1),
                  AngleCol(&R::Gamma).Width(40)};
        t.lists = [](const R& r) { return (r.Flag & ZBLREC_USED) != 0; };
        const int name = t.Find(&R::PtName), gamma = t.Find(&R::Gamma);
        const int given0 = t.Find(latLongGiven ? &R::B : &R::X), given1 = t.Find(latLongGiven ? &R::L : &R::Y);
        t.cell = [widenAllGammas, name, gamma, given0, given1](const R& r, int c, bool) {
            const bool typed = c == name || c == given0 || c == given1;
            VCalcTableCell cell(typed || (r.Flag & ZBLREC_CALC) ? VCalcShow::Text : VCalcShow::Blank);
            if (c == gamma && widenAllGammas) cell.measure = 1;
            return cell;
        };
        return VCalcTableSheet(*this, t, RecBuff, sheet, 1, 0);
    }
    // Any row's name, in use or not; never an empty one.
    int IsPtName(const CString& name) override
    {
        if (name.IsEmpty()) return 0;
        for (const auto& r : RecBuff)
            if (r->PtName == name) return 1;
        return 0;
    }

private:
    template <class Io> static int RowFields(R& r, Io& io) { return VCalcFieldsWalk(r, io, R::Table()); }
    VCalcFig Points(BYTE need) const
    {
        VCalcFig fig;
        for (int i = 0; i < GetRecNum(); ++i)
            if ((Rec(i)->Flag & need) == need) fig.Point(Rec(i)->PtName, VPt{Rec(i)->X, Rec(i)->Y}, i);
        return fig;
    }
};
