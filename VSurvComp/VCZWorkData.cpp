#include "VCZWorkData.h"

#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"

#include "VCadCalcGrp.h"
#include "VCadZahyo.h"
#include "VCmdCalcOutputHtml.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VFileFields.h"
#include "VFileIO.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VPoint.h"
#include "VString.h"
#include "VSurvCompCsv.h"

#include <algorithm>
#include <cstring>

struct VCZWorkData::Rows {
    BYTE sortMode = 0;
    std::vector<std::unique_ptr<VCZWorkRec>> recs;
    BYTE flags = 0;
    // Set while CreateVGdbRecReleasingRows draws the figure.
    bool releaseDrawn = false;
};

namespace {

// Splits a name into its stem length and the digits of its trailing number (leading zeros off);
// false when it has no trailing number.
bool SplitName(const CString& s, int* stemLen, const char** digits, int* digitLen)
{
    const char* p = s.GetString();
    const int n = s.GetLength();
    int i = n;
    while (i > 0 && p[i - 1] >= '0' && p[i - 1] <= '9') --i;
    *stemLen = i;
    if (i == n) return false;
    int k = i;
    while (k < n - 1 && p[k] == '0') ++k;
    *digits = p + k;
    *digitLen = n - k;
    return true;
}

// Coordinate-list rows with heights: X and Y stay apart when the row has none.
int CompareRows(BYTE key, const VCZWorkRec& a, const VCZWorkRec& b)
{
    auto cmp = [](double u, double v) { return u < v ? -1 : u > v ? 1 : 0; };
    switch (key) {
    case 0: return VComparePtName(a.name, b.name);
    case 1: return cmp(a.x, b.x);
    case 2: return cmp(a.y, b.y);
    case 3: {
        const bool ha = a.flags & VCZWORK_REC_H;
        const bool hb = b.flags & VCZWORK_REC_H;
        if (ha != hb) return ha ? -1 : 1;
        return ha ? cmp(a.h, b.h) : 0;
    }
    default: return 0;
    }
}

// True when row d must come before row c in the mode's order.
bool RowBefore(BYTE mode, const VCZWorkRec& d, const VCZWorkRec& c)
{
    if (mode <= 3) return CompareRows(mode, d, c) < 0;
    if (mode >= 50 && mode <= 53) return CompareRows(static_cast<BYTE>(mode - 50), d, c) > 0;
    return false;
}

// Smallest stored row: name length, X, Y, height, flags (version 1).
constexpr ULONGLONG kMinRowBytes = 4 + 24 + 1;

// The stored form: sort mode, the list's flags (from version 3), then the rows, each with its
// number (from 2), name, coordinates, flags and remark (from 4).
template <class R, class Op> int VCZWorkFields(R& rows, Op op, std::int32_t version)
{
    return op.Byte(rows.sortMode) && (version < 3 || op.Byte(rows.flags)) &&
           op.Rows(rows.recs, kMinRowBytes, [version](auto& r, Op& w) {
               return (version < 2 || w.Int(r.ptNo)) && w.Str(r.name) && w.Dbl(r.x) && w.Dbl(r.y) && w.Dbl(r.h) &&
                      w.Byte(r.flags) && (version < 4 || w.Str(r.remark));
           });
}

} // namespace

int VComparePtName(const CString& a, const CString& b)
{
    int sa = 0, sb = 0, la = 0, lb = 0;
    const char* da = nullptr;
    const char* db = nullptr;
    const bool na = SplitName(a, &sa, &da, &la);
    const bool nb = SplitName(b, &sb, &db, &lb);
    const int common = std::min(sa, sb);
    const int c = std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(common));
    if (c != 0) return c < 0 ? -1 : 1;
    if (sa != sb) return sa < sb ? -1 : 1;
    if (na != nb) return na ? 1 : -1;
    if (!na) return 0;
    if (la != lb) return la < lb ? -1 : 1;
    const int d = std::memcmp(da, db, static_cast<size_t>(la));
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

VCZWorkData::VCZWorkData() : m_pRows(std::make_unique<Rows>()) {}
VCZWorkData::~VCZWorkData() = default;

int VCZWorkData::GetNum() const { return static_cast<int>(m_pRows->recs.size()); }

VCZWorkRec* VCZWorkData::Rec(int i) const { return i >= 0 && i < GetNum() ? m_pRows->recs[i].get() : nullptr; }

int VCZWorkData::AddRec(VCZWorkRec* row)
{
    if (!row) return 0;
    m_pRows->recs.emplace_back(row);
    return 1;
}

int VCZWorkData::InsRec(int i, VCZWorkRec* row)
{
    if (!row) return 0;
    i = std::clamp(i, 0, GetNum());
    m_pRows->recs.emplace(m_pRows->recs.begin() + i, row);
    return 1;
}

int VCZWorkData::DelRec(int i)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_pRows->recs.erase(m_pRows->recs.begin() + i);
    return 1;
}

void VCZWorkData::Clear() { m_pRows->recs.clear(); }

void VCZWorkData::Sort(BYTE mode)
{
    m_pRows->sortMode = mode;
    auto& v = m_pRows->recs;
    for (size_t i = 0; i < v.size(); ++i)
        for (size_t j = i + 1; j < v.size(); ++j)
            if (RowBefore(mode, *v[j], *v[i])) std::swap(v[i], v[j]);
}

BYTE VCZWorkData::GetSortMode() const { return m_pRows->sortMode; }
BYTE* VCZWorkData::ZWFlag() { return &m_pRows->flags; }
void VCZWorkData::SetZWFlag(BYTE flags) { m_pRows->flags = flags; }
BYTE VCZWorkData::GetZWFlag() const { return m_pRows->flags; }

void VCZWorkData::CheckZahyo()
{
    VCadZahyo* table = GetZahyo();
    for (auto& r : m_pRows->recs) {
        r->flags &= VCZWORK_REC_KEEP;
        if (!(r->flags & VCZWORK_REC_PT) || r->name.IsEmpty()) continue;
        const int i = table ? table->NameToIdx(r->name) : -1;
        if (i < 0) {
            r->flags |= VCZWORK_REC_NONAME;
            continue;
        }
        if (const VPoint* p = table->GetPt(i)) {
            if (!VIsZero(p->pt.x - r->x)) r->flags |= VCZWORK_REC_DIFFX;
            if (!VIsZero(p->pt.y - r->y)) r->flags |= VCZWORK_REC_DIFFY;
        } else {
            r->flags |= VCZWORK_REC_DIFFX | VCZWORK_REC_DIFFY;
        }
        const double* h = table->GetH(i);
        if (r->flags & VCZWORK_REC_H) {
            if (!h || !VIsZero(*h - r->h)) r->flags |= VCZWORK_REC_DIFFH;
        } else if (h) {
            r->flags |= VCZWORK_REC_DIFFH;
        }
    }
}

// ---- stored form

int VCZWorkData::SetVGdbRecCalcData(VGdbRec* rec)
{
    if (!rec) return 0;
    // The stored form's length: sort mode, flags and count, then per row its number, name,
    // coordinates, flags and remark, texts with their lengths.
    size_t size = 1 + 1 + 4;
    for (const auto& r : m_pRows->recs)
        size += 4 + (4 + static_cast<size_t>(r->name.GetLength())) + 24 + 1 +
                (4 + static_cast<size_t>(r->remark.GetLength()));
    const int ok = PutCalcData(rec, VCZWORK_VERSION, size, [this](CFile* f) {
        return VCZWorkFields(static_cast<const Rows&>(*m_pRows), VFileFieldWriter{f}, VCZWORK_VERSION);
    });
    if (ok) rec->SetName(title);
    return ok;
}

// The list changes only when the whole form was read, so a damaged record never shows as a
// shorter list.
int VCZWorkData::GetVGdbRecCalcData(const VGdbRec* rec)
{
    if (!rec) return 0;
    Rows read;
    return GetCalcData(rec, 1, VCZWORK_VERSION, [this, rec, &read](CFile* f, std::int32_t version) {
        if (!VCZWorkFields(read, VFileFieldReader{f}, version)) return 0;
        for (auto& r : read.recs) r->flags &= VCZWORK_REC_KEEP;
        title = rec->GetName();
        *m_pRows = std::move(read);
        return 1;
    });
}

int VCZWorkData::SetVGdbRecCalcVShape(VGdbRec* rec)
{
    // A few thousand points at a time: a part of the figure model is larger than the point's
    // records, and an imported list can hold a million rows.
    constexpr int kBatch = 4096;
    int i = 0;
    return VCalcFigSetWorkInBatches(this, rec, [this, &i](VCalcFig& fig, const VCmdCalcPrintElmJkn&) {
        fig.parts.reserve(kBatch);
        for (int n = 0; i < GetNum() && n < kBatch; ++i) {
            const VCZWorkRec& r = *Rec(i);
            if (r.flags & VCZWORK_REC_PT) {
                VCalcFigPart& p = fig.Point(r.name, VPt{r.x, r.y}, i);
                p.hasHeight = (r.flags & VCZWORK_REC_H) != 0;
                p.height = r.h;
                ++n;
            }
            // The part holds its own copy; the row's room goes to the points drawn next.
            if (m_pRows->releaseDrawn) m_pRows->recs[static_cast<size_t>(i)].reset();
        }
        return i < GetNum();
    });
}

VGdbRec* VCZWorkData::CreateVGdbRecReleasingRows()
{
    struct Release {
        Rows& rows;
        ~Release()
        {
            rows.releaseDrawn = false;
            rows.recs.clear();
        }
    } release{*m_pRows};
    m_pRows->releaseDrawn = true;
    return CreateVGdbRec();
}

// ---- figure

VGdbRec* VCZWorkData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    VDocMgr* mgr = GetDocMgr();
    VCmdCalcPrintElmJkn* docJkn = mgr ? mgr->GetCalcPrintElmJkn(VCZWORK_ID) : nullptr;
    if (!jkn) jkn = docJkn;
    if (!jkn) return nullptr;
    std::unique_ptr<VCParts> fig(VCPartsClone());
    fig->SetTypeNo(static_cast<int>(VCZWORK_ID));
    fig->SetFlag(VCALC_REC_FLAG, 0);
    const double r = (docJkn ? docJkn->plot.size : jkn->plot.size) / 2.0;
    auto withOrder = [](VCElmAttr a) {
        a.dispNo = 2;
        return a;
    };
    const VCElmAttr plotAttr = withOrder(jkn->plot.attr);
    const VCElmAttr coordAttr = withOrder(jkn->coord.attr);
    const VCElmAttr nameAttr = withOrder(jkn->pt.attr);
    const BYTE listFlags = GetZWFlag();
    for (int i = 0; i < GetNum(); ++i) {
        const VCZWorkRec& row = *Rec(i);
        if (!(row.flags & VCZWORK_REC_PT)) continue;
        const double x = (mode & 0x01) ? row.x : row.y;
        const double y = (mode & 0x01) ? row.y : row.x;
        if (VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_PLOT)) {
            if (VGdbRec* mark = VCmdCalcPrintCreatePlot(jkn->plot.kind, jkn->plot.size, plotAttr, x, y)) {
                mark->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
                mark->SetLayerNo(jkn->plot.layer);
                fig->AddData(mark);
            }
        }
        double nameOffset = r + 0.5;
        CString coord;
        auto addLine = [&](const CString& line) {
            if (!coord.IsEmpty()) coord += "\r\n";
            coord += line;
            nameOffset += jkn->coord.size;
        };
        if ((listFlags & VCZWORK_FLAG_XY) && VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_COORD)) {
            addLine("X=" + ZText(row.x));
            addLine("Y=" + ZText(row.y));
        }
        if ((listFlags & VCZWORK_FLAG_Z) && VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_HEIGHT) &&
            (row.flags & VCZWORK_REC_H))
            addLine("Z=" + HText(row.h));
        if (!coord.IsEmpty())
            fig->AddData(CreatePrintText(coord, x, y, jkn->coord.size, r + 0.5, coordAttr, jkn->coord.layer, 108));
        if (VCmdIsCalcPrintElmJknSw(jkn, VCMDCALCPRINT_PTNAME) && !row.name.IsEmpty())
            fig->AddData(CreatePrintText(row.name, x, y, jkn->pt.size, nameOffset, nameAttr, jkn->pt.layer, 101));
    }
    return fig.release();
}

// ---- CSV, HTML and the printed list

int VCZWorkData::CreateCalcReport(VCalcReport* report)
{
    const bool remark = GetZWFlag() & VCZWORK_FLAG_REMARK;
    *report = VCalcReport(title.IsEmpty() ? CString("座標リスト") : title, title);
    VCalcReportTable& t = report->AddTable();
    t.NumberCol().Col("測点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
    t.Col("標高", 3, "right");
    if (remark) t.Col("備考", 0, "left").Width("500");
    for (int i = 0; i < GetNum(); ++i) {
        const VCZWorkRec& r = *Rec(i);
        // A row without a point is listed on the page only.
        const bool pt = (r.flags & VCZWORK_REC_PT) != 0;
        t.NumberedRow(i, !pt);
        if (pt) {
            t.Text(r.name).Text(ZText(r.x)).Text(ZText(r.y)).TextIf(r.flags & VCZWORK_REC_H, ZText(r.h));
        } else {
            t.Blank(4);
        }
        if (remark) t.Text(r.remark);
    }
    return 1;
}

int VCZWorkData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    const bool remark = GetZWFlag() & VCZWORK_FLAG_REMARK;
    const double widths[] = {15, 40, 30, 30, 30, 100};
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcSheetForm& f = sheet->forms[0];
    f.baseWidths.assign(widths, widths + (remark ? 6 : 5));
    if (shapeOnly) return 1;
    bool anyH = false;
    for (int i = 0; i < GetNum(); ++i) {
        const VCZWorkRec& r = *Rec(i);
        if (!(r.flags & VCZWORK_REC_PT)) continue;
        anyH = anyH || (r.flags & VCZWORK_REC_H);
        const int k = static_cast<int>(f.main.size());
        f.main.push_back(i);
        CString no;
        no.Format("%d", k + 1);
        sheet->Add(0, k, 0, VCALCSHEET_RIGHT, no);
        sheet->Add(0, k, 1, VCALCSHEET_LEFT, r.name);
        sheet->Add(0, k, 2, VCALCSHEET_RIGHT, ZText(r.x));
        sheet->Add(0, k, 3, VCALCSHEET_RIGHT, ZText(r.y));
        if (r.flags & VCZWORK_REC_H) sheet->Add(0, k, 4, VCALCSHEET_RIGHT, ZText(r.h));
        if (remark) sheet->Add(0, k, 5, VCALCSHEET_LEFT, r.remark);
    }
    const char* const heads[] = {"番号", "点名", "X座標", "Y座標", anyH ? "標高" : "", remark ? "備考" : ""};
    f.Head(heads, heads + f.baseWidths.size(), 0, VCALCSHEET_TITLE);
    // Every row number counts, the coordinates share one width, and the height column goes when
    // no point has a height.
    sheet->widen = [this](const double& height, std::vector<std::vector<double>>* forms) {
        std::vector<double>& w = (*forms)[0];
        const int cols = static_cast<int>(w.size());
        auto widen = [&](int c, double need) { w[c] = std::max(w[c], need); };
        double xy = 0.0;
        bool anyH = false;
        for (int i = 0; i < GetNum(); ++i) {
            const VCZWorkRec& r = *Rec(i);
            CString no;
            no.Format("%d", i + 1);
            widen(0, VCalcSheetTextWidth(no, height));
            if (!(r.flags & VCZWORK_REC_PT)) continue;
            widen(1, VCalcSheetTextWidth(r.name, height));
            xy = std::max({xy, VCalcSheetTextWidth(ZText(r.x), height), VCalcSheetTextWidth(ZText(r.y), height)});
            if (r.flags & VCZWORK_REC_H) {
                anyH = true;
                widen(4, VCalcSheetTextWidth(ZText(r.h), height));
            }
            if (cols > 5) widen(5, VCalcSheetTextWidth(r.remark, height));
        }
        widen(2, xy);
        widen(3, xy);
        w[2] = w[3] = std::max(w[2], w[3]);
        if (!anyH) w[4] = 0.0;
    };
    return 1;
}

CString VCZWorkData::GetPrintListTitle() { return "座標リスト"; }
CString VCZWorkData::GetPrintListName() { return title; }

int VCZWorkData::CreateV3DFileSave(V3DFileSave*) { return 0; }

int VCZWorkData::IsPtName(const CString& name)
{
    if (name.IsEmpty()) return 0;
    for (const auto& r : m_pRows->recs)
        if (r->name == name) return 1;
    return 0;
}

unsigned int VCZWorkData::GetID() { return VCZWORK_ID; }
CString VCZWorkData::GetCalcName() { return "座標ﾘｽﾄ"; }
