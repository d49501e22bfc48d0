#include "VCZWorkData.h"

#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCalcTable.h"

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

using ZWF = VCalcField<VCZWorkRec>;
using ZWK = VCalcFieldKind;

// Typing a coordinate makes the row a point's, typing the height a point's with a height; Delete
// on the height takes the height away, not the point.
constexpr ZWF ZWOwnsHeight(ZWF f)
{
    f.own = VCZWORK_REC_H;
    return f;
}

// The report's name column is "測点名", the grid's and the printed sheet's "点名".
constexpr ZWF kZWRow[] = {
    ZWF::Label(),
    ZWF::Name("点名", &VCZWorkRec::name, 1).Input(0).Reported("測点名"),
    ZWF::Value("X座標", ZWK::Coord, &VCZWorkRec::x, 2).Input(VCZWORK_REC_PT),
    ZWF::Value("Y座標", ZWK::Coord, &VCZWorkRec::y, 3).Input(VCZWORK_REC_PT),
    ZWOwnsHeight(ZWF::Value("標高", ZWK::Coord, &VCZWorkRec::h, 4).Input(VCZWORK_REC_PT | VCZWORK_REC_H)),
    ZWF::Text("備考", &VCZWorkRec::remark, 6, 150).Input(0),
    ZWF::PtNo(&VCZWorkRec::ptNo, 0),
    ZWF::Flags(&VCZWorkRec::flags, 5),
};

constexpr int kZWPtNoAt = 0;
constexpr int kZWRemarkAt = 6;

// Field f as version stores it: no remark before 4, no point number before 2 and the fields after
// it a place earlier.
constexpr ZWF ZWFieldIn(const ZWF& f, std::int32_t version)
{
    if ((version < 4 && f.at == kZWRemarkAt) || (version < 2 && f.at == kZWPtNoAt)) return f.Unstored();
    ZWF g = f;
    if (version < 2 && f.at > kZWPtNoAt) g.at = f.at - 1;
    return g;
}

constexpr ZWF kZWRowV1[] = {ZWFieldIn(kZWRow[0], 1), ZWFieldIn(kZWRow[1], 1), ZWFieldIn(kZWRow[2], 1),
                            ZWFieldIn(kZWRow[3], 1), ZWFieldIn(kZWRow[4], 1), ZWFieldIn(kZWRow[5], 1),
                            ZWFieldIn(kZWRow[6], 1), ZWFieldIn(kZWRow[7], 1)};
constexpr ZWF kZWRowV2[] = {ZWFieldIn(kZWRow[0], 2), ZWFieldIn(kZWRow[1], 2), ZWFieldIn(kZWRow[2], 2),
                            ZWFieldIn(kZWRow[3], 2), ZWFieldIn(kZWRow[4], 2), ZWFieldIn(kZWRow[5], 2),
                            ZWFieldIn(kZWRow[6], 2), ZWFieldIn(kZWRow[7], 2)};
static_assert(sizeof(kZWRowV1) == sizeof(kZWRow) && sizeof(kZWRowV2) == sizeof(kZWRow),
              "each field has its form in every version");

// Every version's rows are checked against the smallest row of any (version 1's with an empty
// name), so a count no block could hold is refused before a row is read.
constexpr ULONGLONG kMinRowBytes = VCalcFieldsMinBytes(VCalcFields<VCZWorkRec>(kZWRowV1));
static_assert(kMinRowBytes == 4 + 24 + 1, "a version 1 row: name length, X, Y, height, flags");

// The stored form: sort mode, the list's flags (from version 3), then the rows in their version's
// fields.
template <class R, class Op> int VCZWorkFields(R& rows, Op op, std::int32_t version)
{
    const VCalcFields<VCZWorkRec> t = VCZWorkRecFields(version);
    return op.Byte(rows.sortMode) && (version < 3 || op.Byte(rows.flags)) &&
           op.Rows(rows.recs, kMinRowBytes, [&t](auto& r, Op& w) { return VCalcFieldsWalk(r, w, t); });
}

// The remark has its column in the reports and on the sheet only where the list asks for it, and
// shows on a row without a point too.
bool ZWIsRemark(const ZWF& f) { return f.str == &VCZWorkRec::remark; }

} // namespace

VCalcFields<VCZWorkRec> VCZWorkRecFields(std::int32_t version)
{
    if (version < 2) return kZWRowV1;
    if (version < 4) return kZWRowV2;
    return kZWRow;
}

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
    // The stored form's length: sort mode, flags and count, then per row its fields, texts with
    // their lengths.
    const VCalcFields<VCZWorkRec> t = VCZWorkRecFields();
    size_t size = 1 + 1 + 4;
    for (const auto& r : m_pRows->recs) {
        size += VCalcFieldsMinBytes(t);
        for (const ZWF& f : t)
            if (f.at != VCALCFIELD_NOTSTORED && VCalcFieldIsText(f.kind))
                size += static_cast<size_t>(f.Str(*r).GetLength());
    }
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

// The list's one table: after the row number its point columns, the remark where the list asks
// for it. A row without a point is on the HTML page only, with its remark; the printed sheet
// numbers the points, keeps X and Y at one width and drops the height column when no point has
// a height.
VCalcTable<VCZWorkRec> VCZWorkData::Table() const
{
    VCalcTable<VCZWorkRec> t;
    t.fields = VCZWorkRecFields();
    t.numbered = true;
    t.cols = {VCalcCounterCol<VCZWorkRec>("番号").Width(15).SheetOnly(),
              VCalcCol(&VCZWorkRec::name).Width(40).SheetHead("点名"), VCalcCol(&VCZWorkRec::x).Width(30, 0),
              VCalcCol(&VCZWorkRec::y).Width(30, 0), VCalcCol(&VCZWorkRec::h).Width(30).Vanishes()};
    if (GetZWFlag() & VCZWORK_FLAG_REMARK) t.cols.push_back(VCalcCol(&VCZWorkRec::remark).Width(100).Html(0, "500"));
    std::vector<const ZWF*> of;
    for (int c = 0; c < static_cast<int>(t.cols.size()); ++c) of.push_back(t.Field(c));
    const auto pt = [](const VCZWorkRec& r) { return (r.flags & VCZWORK_REC_PT) != 0; };
    t.htmlOnlyRows = [pt](const VCZWorkRec& r) { return !pt(r); };
    t.shows = [pt, of, fields = t.fields](const VCZWorkRec& r, int c) {
        const ZWF* f = of[static_cast<size_t>(c)];
        const bool shown = f && (pt(r) || ZWIsRemark(*f)) && fields.Shows(*f, r);
        return shown ? VCalcShow::Text : VCalcShow::Blank;
    };
    t.counterAll = true;
    t.nameStyle = VCALCSHEET_LEFT;
    t.numberStyle = VCALCSHEET_RIGHT;
    t.headStyle = VCALCSHEET_TITLE;
    return t;
}

int VCZWorkData::CreateCalcReport(VCalcReport* report)
{
    *report = VCalcReport(title.IsEmpty() ? CString("座標リスト") : title, title);
    return VCalcTableReport(*this, Table(), m_pRows->recs, &report->AddTable());
}

int VCZWorkData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    sheet->forms.assign(1, VCalcSheetForm());
    sheet->unit = 0.125;
    VCalcTable<VCZWorkRec> t = Table();
    // The sheet lists the points.
    t.lists = [](const VCZWorkRec& r) { return (r.flags & VCZWORK_REC_PT) != 0; };
    return VCalcTableSheet(*this, t, m_pRows->recs, sheet, 0, 0, shapeOnly != 0);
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
