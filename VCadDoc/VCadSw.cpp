/*
 * Keeps one byte table per switch kind and decides with them whether a record is drawn, drawn
 * grey, found or snapped to. The setters change bits of a cell and the queries read them, both by
 * way of Cell, while the filter functions take the properties from a record and put each to the
 * table of its kind. Draw, search and snap share one Filter. A render pass can take the mask of
 * VCadSwDrawOffKinds and test records with VIsDrawOKKinds; the mask describes the tables at that
 * moment and must be taken again once a switch changes.
 */
#include "VCadSw.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VFileIO.h"
#include "VGdbTbl.h"
#include "VShape.h"

#include <climits>
#include <cstdint>

namespace {

constexpr BYTE kDefault = VCADSW_BIT_SNAP | VCADSW_BIT_SRCH | VCADSW_BIT_DRAW;
constexpr BYTE kVersion = 1;

// The unsigned comparison refuses negative kinds too, as they become very large numbers.
bool ValidKind(VCADSWID kind) { return static_cast<unsigned>(kind) < static_cast<unsigned>(VCADSWID_NUM); }

// Element-like records are element records, except perhaps an embedded object of another class.
const VCElm* AsElm(const VGdbRec* rec)
{
    if (!IsVCElmGrp(rec)) return nullptr;
    // The result can be null here although the record passed the group test, so callers have to
    // check it.
    if (rec->GetID() == VGDBID_OLE) return dynamic_cast<const VCElm*>(rec);
    return static_cast<const VCElm*>(rec);
}

} // namespace

VCadSw::VCadSw()
{
    for (VBufferByte& t : m_tables) t.SetDef(kDefault);
}

// Runs the default constructor first so that the tables have their default before anything is
// assigned.
VCadSw::VCadSw(const VCadSw& other) : VCadSw() { *this = other; }

VCadSw& VCadSw::operator=(const VCadSw& other)
{
    if (this == &other) return *this;
    for (int k = 0; k < VCADSWID_NUM; ++k) {
        m_tables[k].Clear();
        m_tables[k] = other.m_tables[k];
    }
    return *this;
}

VCadSw::~VCadSw() = default;

void VCadSw::Clear()
{
    for (VBufferByte& t : m_tables) t.Clear();
}

// A query never grows a table: a record with layer 1,500,000,000 would otherwise make every
// table it is tested against that long. Cells beyond the table read its default.
int VCadSw::Cell(VCADSWID kind, int index) const
{
    // An int result keeps -1 apart from the cell values 0 to 255; the queries turn it into on, the
    // setters into no change.
    if (!ValidKind(kind) || index < 0) return -1;
    return m_tables[kind].Get(index);
}

VCADSW VCadSw::IsSnapOK(VCADSWID kind, int index)
{
    const int c = Cell(kind, index);
    if (c < 0) return VCADSW_ON;
    return (c & VCADSW_BIT_SNAP) ? VCADSW_ON : VCADSW_OFF;
}

VCADSW VCadSw::IsSrchOK(VCADSWID kind, int index)
{
    const int c = Cell(kind, index);
    if (c < 0) return VCADSW_ON;
    return (c & VCADSW_BIT_SRCH) ? VCADSW_ON : VCADSW_OFF;
}

VCADSW VCadSw::IsDrawOK(VCADSWID kind, int index)
{
    const int c = Cell(kind, index);
    if (c < 0) return VCADSW_ON;
    // Grey is asked first because SetDraw stores a grey cell with the draw bit clear; the other
    // order would report it as off.
    if (c & VCADSW_BIT_GRAY) return VCADSW_GRAY;
    return (c & VCADSW_BIT_DRAW) ? VCADSW_ON : VCADSW_OFF;
}

// Indexes the tables without a check: SetBit and SetDraw have validated the kind and, through
// Cell, the index.
void VCadSw::Store(VCADSWID kind, int index, BYTE value)
{
    // A cell set to what it reads already stays unheld, so tables hold only what was changed.
    if (value == m_tables[kind].Get(index)) return;
    m_tables[kind].Put(index, value);
}

void VCadSw::SetBit(VCADSWID kind, int index, VCADSW value, BYTE bit)
{
    if (!ValidKind(kind)) return;
    // Only held cells are changed. In a table of 5 cells, switching all off leaves index 5 and
    // above on the default, which is on.
    if (index == -1) {
        const int n = m_tables[kind].GetNum();
        for (int i = 0; i < n; ++i) SetBit(kind, i, value, bit);
        return;
    }
    const int c = Cell(kind, index);
    if (c < 0) return;
    // Anything but on clears the bit, grey included: a cell of 7 with the snap bit cleared becomes
    // 6, and the other switches in it stay.
    Store(kind, index, static_cast<BYTE>(value == VCADSW_ON ? (c | bit) : (c & ~bit)));
}

void VCadSw::SetDraw(VCADSWID kind, int index, VCADSW value)
{
    if (!ValidKind(kind)) return;
    if (index == -1) {
        const int n = m_tables[kind].GetNum();
        for (int i = 0; i < n; ++i) SetDraw(kind, i, value);
        return;
    }
    const int c = Cell(kind, index);
    if (c < 0) return;
    // Both draw bits are cleared first so that at most one of them is set afterwards. A cell of 7
    // becomes 3 when switched off and 11 when greyed; the snap and search bits are kept.
    int v = c & ~(VCADSW_BIT_DRAW | VCADSW_BIT_GRAY);
    if (value == VCADSW_ON)
        v |= VCADSW_BIT_DRAW;
    else if (value == VCADSW_GRAY)
        v |= VCADSW_BIT_GRAY;
    Store(kind, index, static_cast<BYTE>(v));
}

void VCadSw::SetSnapSw(VCADSWID kind, int index, VCADSW value) { SetBit(kind, index, value, VCADSW_BIT_SNAP); }
void VCadSw::SetSrchSw(VCADSWID kind, int index, VCADSW value) { SetBit(kind, index, value, VCADSW_BIT_SRCH); }
void VCadSw::SetDrawSw(VCADSWID kind, int index, VCADSW value) { SetDraw(kind, index, value); }

void VCadSw::SetSnapSwAll(VCADSW value)
{
    for (int k = 0; k < VCADSWID_NUM; ++k) SetSnapSw(static_cast<VCADSWID>(k), -1, value);
}
void VCadSw::SetSrchSwAll(VCADSW value)
{
    for (int k = 0; k < VCADSWID_NUM; ++k) SetSrchSw(static_cast<VCADSWID>(k), -1, value);
}
void VCadSw::SetDrawSwAll(VCADSW value)
{
    for (int k = 0; k < VCADSWID_NUM; ++k) SetDrawSw(static_cast<VCADSWID>(k), -1, value);
}

const VBufferByte* VCadSw::GetTable(VCADSWID kind) const { return ValidKind(kind) ? &m_tables[kind] : nullptr; }

int VCadSw::Write(CFile* f) const
{
    const BYTE version = kVersion;
    // A fixed 32-bit count keeps the stored layout independent of the size of int. The tables
    // follow in the order of their kinds, which are therefore part of the format.
    const std::int32_t count = VCADSWID_NUM;
    if (!VFileWrite(f, &version, sizeof version) || !VFileWrite(f, &count, sizeof count)) return 0;
    for (const VBufferByte& t : m_tables)
        if (!t.Write(f)) return 0;
    return 1;
}

int VCadSw::Read(CFile* f)
{
    // The old switches are gone even when reading fails; tables read before the failure keep what
    // they got.
    Clear();
    BYTE version = 0;
    if (!VFileRead(f, &version, sizeof version) || version != kVersion) return 0;
    std::int32_t count = 0;
    if (!VFileRead(f, &count, sizeof count) || count < 0) return 0;
    // Never past the twelve tables; a stream of another count is not one this table wrote.
    const int n = count < VCADSWID_NUM ? count : VCADSWID_NUM;
    for (int k = 0; k < n; ++k)
        if (!m_tables[k].Read(f)) return 0;
    // A smaller count, say 5, still fills the first five tables but answers 0, so callers must not
    // take 0 to mean nothing was loaded.
    return count == VCADSWID_NUM ? 1 : 0;
}

// ---------------------------------------------------------------- record filters

namespace {

enum class Test { Draw, Srch, Snap };

// The matrix table's cell of a matrix number; INT_MAX has none and answers as an index out of range.
int MatCell(int mat) { return mat == INT_MAX ? -1 : mat + 1; }

// Grey counts as on, so a grey record passes the draw filter; VIsDrawGray tells the two apart.
bool On(VCadSw* sw, Test t, VCADSWID kind, int index)
{
    switch (t) {
    case Test::Draw: return sw->IsDrawOK(kind, index) != VCADSW_OFF;
    case Test::Srch: return sw->IsSrchOK(kind, index) != VCADSW_OFF;
    case Test::Snap: return sw->IsSnapOK(kind, index) != VCADSW_OFF;
    }
    return true;
}

// kinds: the switch kinds to test (bits 1 << kind); a kind left out is known to be on, and its
// index is not even worked out (a record's layer walks its parents).
int Filter(const VGdbRec* rec, VCadSw* sw, int mode, Test t, unsigned kinds = ~0u)
{
    // Without a record there is nothing to accept; without a table nothing is switched off.
    if (!rec) return 0;
    if (!sw) return 1;
    const auto off = [&](VCADSWID kind, auto index) { return (kinds & (1u << kind)) && !On(sw, t, kind, index()); };
    if (off(VCADSWID_REC, [&] { return static_cast<int>(rec->GetID()); })) return 0;
    // Matrix number -1 reads cell 0 and -2 would give the index -1, which no table holds. Parts
    // records with -2 pass at once, and element records with -2 skip the matrix test.
    const int mat = rec->MatNo();
    if (IsVCPartsGrp(rec)) {
        if (mat == -2) return 1;
        return off(VCADSWID_MAT, [&] { return MatCell(mat); }) ? 0 : 1;
    }
    if (!IsVCElmGrp(rec)) return 1;
    // An element's matrix switch is tested for search and snap only; the draw filter does not ask
    // it.
    if (t != Test::Draw && mat != -2 && off(VCADSWID_MAT, [&] { return MatCell(mat); })) return 0;
    const VCElm* elm = AsElm(rec);
    const VShape* shape = elm ? elm->GetVShape() : nullptr;
    const VCElmAttr* a = elm ? elm->ElmAttr() : nullptr;
    if (!shape || !a) return 0;
    const int kind = shape->GetID();
    if (off(VCADSWID_SHAPE, [&] { return kind; })) return 0;
    if (off(VCADSWID_LAYER, [&] { return rec->GetLayerNo(mode); })) return 0;
    if (off(VCADSWID_TYPE, [&] { return rec->GetTypeNo(mode); })) return 0;
    if (off(VCADSWID_PEN, [&] { return static_cast<int>(a->pen); })) return 0;
    if (off(VCADSWID_DISPNO, [&] { return static_cast<int>(a->dispNo); })) return 0;
    // Texts answer to their own colour and font and leave before the line and arrow tests, so a
    // line style or arrowhead switched off does not hide them.
    if (kind == VShapeIDString) {
        if (off(VCADSWID_COLOR, [&] { return static_cast<int>(a->textColor); })) return 0;
        return off(VCADSWID_FONT, [&] { return static_cast<int>(a->font); }) ? 0 : 1;
    }
    if (off(VCADSWID_COLOR, [&] { return static_cast<int>(a->color); })) return 0;
    if (off(VCADSWID_LINE, [&] { return static_cast<int>(a->line); })) return 0;
    // Both ends are tested: one arrowhead kind switched off is enough to refuse the element.
    if (off(VCADSWID_ARROW, [&] { return static_cast<int>(a->arrowS); })) return 0;
    return off(VCADSWID_ARROW, [&] { return static_cast<int>(a->arrowE); }) ? 0 : 1;
}

} // namespace

int VIsDrawOK(const VGdbRec* rec, VCadSw* sw, int mode) { return Filter(rec, sw, mode, Test::Draw); }
int VIsDrawOKKinds(const VGdbRec* rec, VCadSw* sw, int mode, unsigned kinds)
{
    return Filter(rec, sw, mode, Test::Draw, kinds);
}

// A set bit means that some value of the kind is off, not that a given record is. With just one
// layer off the result is 1; with a pen off as well it is 1 + 4 = 5. No table gives 0, matching
// Filter, which then accepts the record.
unsigned VCadSwDrawOffKinds(const VCadSw* sw)
{
    if (!sw) return 0;
    unsigned kinds = 0;
    for (int k = 0; k < VCADSWID_NUM; ++k) {
        const VBufferByte* t = sw->GetTable(static_cast<VCADSWID>(k));
        if (!t) continue;
        // Drawn unless the draw bit is clear and the cell is not grey (grey cells are drawn grey).
        const auto off = [](int c) { return !(c & VCADSW_BIT_GRAY) && !(c & VCADSW_BIT_DRAW); };
        // Get(-1) is the default every cell beyond the table reads.
        bool any = off(t->Get(-1));
        for (int i = 0, n = t->GetNum(); i < n && !any; ++i) any = off(t->Get(i));
        if (any) kinds |= 1u << k;
    }
    return kinds;
}
int VIsSrchOK(const VGdbRec* rec, VCadSw* sw, int, int mode) { return Filter(rec, sw, mode, Test::Srch); }
int VIsSnapOK(const VGdbRec* rec, VCadSw* sw, int mode) { return Filter(rec, sw, mode, Test::Snap); }

// One grey switch is enough. The attributes and the record are each optional, and the tests that
// need a missing one are skipped. The matrix is included here for elements, unlike in the draw
// filter.
int VIsDrawGray(VCadSw* sw, int layer, int type, int pen, const VCElmAttr* a, const VGdbRec* rec)
{
    if (!sw) return 0;
    const auto gray = [sw](VCADSWID kind, int index) { return sw->IsDrawOK(kind, index) == VCADSW_GRAY; };
    if (gray(VCADSWID_LAYER, layer) || gray(VCADSWID_TYPE, type) || gray(VCADSWID_PEN, pen)) return 1;
    if (a) {
        if (gray(VCADSWID_COLOR, a->color) || gray(VCADSWID_LINE, a->line) || gray(VCADSWID_DISPNO, a->dispNo) ||
            gray(VCADSWID_ARROW, a->arrowS) || gray(VCADSWID_ARROW, a->arrowE) || gray(VCADSWID_FONT, a->font))
            return 1;
    }
    if (!rec) return 0;
    if (gray(VCADSWID_MAT, MatCell(rec->MatNo()))) return 1;
    if (const VCElm* elm = AsElm(rec)) {
        if (const VShape* s = elm->GetVShape())
            if (gray(VCADSWID_SHAPE, s->GetID())) return 1;
    }
    return gray(VCADSWID_REC, rec->GetID()) ? 1 : 0;
}

int GetVGdbGrpNum(const VCCdb* cdb)
{
    if (!cdb) return 0;
    int n = 0;
    // The qualified IsOKRec call runs the VUndoRec version even where a derived class overrides
    // it. GetVGdbGrpIdx uses the same condition, so its places stay below this count.
    for (const VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r))
        if (r->GetID() == VGDBID_GRP && r->VUndoRec::IsOKRec()) ++n;
    return n;
}

int GetVGdbGrpIdx(const VCGrp* grp)
{
    if (!grp) return -1;
    const VCCdb* cdb = grp->GetCdb();
    if (!cdb) return -1;
    int i = 0;
    for (const VGdbRec* r = cdb->TopData(); r; r = cdb->NextData(r)) {
        // Skipped records take no place: of live A, dead B and live C, C has place 1, and asking
        // for B ends in -1.
        if (r->GetID() != VGDBID_GRP || !r->VUndoRec::IsOKRec()) continue;
        if (r == grp) return i;
        ++i;
    }
    return -1;
}
