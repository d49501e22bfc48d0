/*
 * Keeps the seven attribute tables of a drawing (pens, colours, lines, display numbers, arrows,
 * fonts and layers) and stores them as one tagged stream. Each table is the same template, and the
 * public calls for each kind only forward to it. Writing puts the tag and then each table as a
 * count and its entries; reading takes them back in the same order into a scratch set, which
 * replaces the live tables only when all of it was read. The set's name is outside both copying
 * and storing.
 */
#include "VGdbAttr.h"

#include "CFile.h"
#include "CMemFile.h"
#include "VFileIO.h"
#include "VFontCache.h"
#include "VGdbSaveFile.h"
#include "VShapeRecord.h"

#include <new>
#include <type_traits>
#include <vector>

namespace {
// One table: heap entries owned by the set, handed out by pointer.
template <typename T> class Table {
public:
    // Entries sit in their own heap blocks, so a pointer from At stays good while the vector grows
    // or other entries are inserted or deleted. It dies when its own entry is deleted, or when the
    // table is cleared or assigned to.
    Table() = default;
    Table(const Table& o) { *this = o; }
    Table& operator=(const Table& o)
    {
        if (this == &o) return *this;
        // The copies are built aside and swapped in last, so an allocation that throws leaves this
        // table as it was. The old entries are freed when v goes out of scope.
        std::vector<std::unique_ptr<T>> v;
        v.reserve(o.m_v.size());
        for (const auto& e : o.m_v) v.push_back(std::make_unique<T>(*e));
        m_v.swap(v);
        return *this;
    }

    int Num() const { return static_cast<int>(m_v.size()); }
    void Clear() { m_v.clear(); }
    // Gives the new entry's index, so 0 is a success here, while Ins, Set, Del and CopyFrom use 0
    // for failure.
    int Add(const T& e)
    {
        m_v.push_back(std::make_unique<T>(e));
        return Num() - 1;
    }
    // With 2 entries, Ins(5, e) first adds defaults at 2, 3 and 4 and then puts e at 5, making 6
    // in all. With i inside the table, the entries from i on move up by one.
    int Ins(int i, const T& e)
    {
        if (i < 0) return 0;
        try {
            // Beyond the end the gap gets default entries, so that every slot holds one.
            while (Num() < i) m_v.push_back(std::make_unique<T>());
            m_v.insert(m_v.begin() + i, std::make_unique<T>(e));
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return 1;
    }
    // Assigns into the existing entry, so pointers already handed out see the new values. Unlike
    // At, an index out of range is refused and not turned into 0.
    int Set(int i, const T& e)
    {
        if (i < 0 || i >= Num()) return 0;
        *m_v[static_cast<size_t>(i)] = e;
        return 1;
    }
    int Del(int i)
    {
        if (i < 0 || i >= Num()) return 0;
        // Later entries move down by one, so an index kept elsewhere for one of them now names its
        // neighbour.
        m_v.erase(m_v.begin() + i);
        return 1;
    }
    // A stale index falls back to the first entry.
    T* At(int i) const
    {
        // An empty table has no first entry to fall back to, so null is the answer for every
        // index.
        if (m_v.empty()) return nullptr;
        if (i < 0 || i >= Num()) i = 0;
        return m_v[static_cast<size_t>(i)].get();
    }
    // Copy: this table's entries up to the other's count take the other's fields.
    int CopyFrom(const Table& o)
    {
        try {
            // Entries past the other's count stay: copying 3 entries over 5 replaces the first
            // three and leaves the last two. Existing entries are assigned in place, so their
            // pointers hold, which the assignment operator does not offer.
            for (int i = 0; i < o.Num(); ++i) {
                if (i >= Num()) m_v.push_back(std::make_unique<T>());
                *m_v[static_cast<size_t>(i)] = *o.m_v[static_cast<size_t>(i)];
            }
        } catch (const std::bad_alloc&) {
            return 0;
        }
        return 1;
    }

private:
    std::vector<std::unique_ptr<T>> m_v;
};

template <typename T> int Put(CFile* f, const T& v) { return VRecPut(f, v); }

template <typename T> int Get(CFile* f, T* v) { return VRecGet(f, v); }

int PutText(CFile* f, const CString& s) { return VFileWriteCString(f, s); }

int GetText(CFile* f, CString* s) { return VFileReadCString(f, s); }

// Each WriteEntry has a ReadEntry below with the same fields in the same order. The stream carries
// no field marks, so a change to one side alone would misread everything after it.
int WriteEntry(CFile* f, const VCPen& e) { return PutText(f, e.name) && Put(f, e.width) && Put(f, e.color); }
int WriteEntry(CFile* f, const VCColor& e) { return PutText(f, e.name) && Put(f, e.color); }
int WriteEntry(CFile* f, const VCLine& e)
{
    // The size array goes out whole whatever num says, so a line entry's fixed part has one
    // length.
    return PutText(f, e.name) && Put(f, e.num) && VFileWrite(f, e.size, sizeof e.size) && Put(f, e.flags);
}
int WriteEntry(CFile* f, const VCDispNo& e) { return PutText(f, e.name); }
int WriteEntry(CFile* f, const VCArrow& e)
{
    return PutText(f, e.name) && Put(f, e.type) && Put(f, e.size1) && Put(f, e.size2);
}
int WriteEntry(CFile* f, const VCFont& e)
{
    return PutText(f, e.name) && PutText(f, e.font.face) && Put(f, e.font.flags);
}
int WriteEntry(CFile* f, const VCLayer& e)
{
    return PutText(f, e.name) && Put(f, e.pen) && Put(f, e.color) && Put(f, e.line);
}

int ReadEntry(CFile* f, VCPen* e) { return GetText(f, &e->name) && Get(f, &e->width) && Get(f, &e->color); }
int ReadEntry(CFile* f, VCColor* e) { return GetText(f, &e->name) && Get(f, &e->color); }
int ReadEntry(CFile* f, VCLine* e)
{
    return GetText(f, &e->name) && Get(f, &e->num) && VFileRead(f, e->size, sizeof e->size) && Get(f, &e->flags);
}
int ReadEntry(CFile* f, VCDispNo* e) { return GetText(f, &e->name); }
int ReadEntry(CFile* f, VCArrow* e)
{
    return GetText(f, &e->name) && Get(f, &e->type) && Get(f, &e->size1) && Get(f, &e->size2);
}
int ReadEntry(CFile* f, VCFont* e)
{
    return GetText(f, &e->name) && GetText(f, &e->font.face) && Get(f, &e->font.flags);
}
int ReadEntry(CFile* f, VCLayer* e)
{
    return GetText(f, &e->name) && Get(f, &e->pen) && Get(f, &e->color) && Get(f, &e->line);
}

// The fewest bytes a stored entry of each kind takes, to refuse counts the stream cannot hold.
constexpr ULONGLONG MinBytes(const VCPen*) { return 16; }
// These follow the fields in WriteEntry and must change with them. A display number is nothing but
// a text, so 4 is the least a text takes; a font has two texts and its flags, 4 + 4 + 1 = 9.
constexpr ULONGLONG MinBytes(const VCColor*) { return 8; }
constexpr ULONGLONG MinBytes(const VCLine*) { return 86; }
constexpr ULONGLONG MinBytes(const VCDispNo*) { return 4; }
constexpr ULONGLONG MinBytes(const VCArrow*) { return 9; }
constexpr ULONGLONG MinBytes(const VCFont*) { return 9; }
constexpr ULONGLONG MinBytes(const VCLayer*) { return 7; }

template <typename T> int WriteTable(CFile* f, const Table<T>& t)
{
    // The count has a fixed 32-bit width because it is part of the stored form and is read back as
    // such.
    const std::int32_t n = t.Num();
    if (!Put(f, n)) return 0;
    for (int i = 0; i < n; ++i)
        if (!WriteEntry(f, *t.At(i))) return 0;
    return 1;
}

// A failure can leave t partly filled, so the caller has to pass a table it can throw away.
template <typename T> int ReadTable(CFile* f, Table<T>* t, bool oldFonts)
{
    std::int32_t n = 0;
    // The sign is tested before the cast, which would turn a negative count into a huge one, and
    // the product is taken in 64 bits. A count of 1000 pens needs 16000 bytes still in the stream.
    // The null pointer only picks the MinBytes overload.
    if (!Get(f, &n) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * MinBytes(static_cast<T*>(nullptr))))
        return 0;
    for (std::int32_t i = 0; i < n; ++i) {
        // Adds a default entry and reads straight into it; the index from Add is in range, so At
        // gives that very entry.
        T* e = t->At(t->Add(T()));
        if (!ReadEntry(f, e)) return 0;
        // Has to be a compile-time test, since the other entry types have no font member to
        // compile against.
        if constexpr (std::is_same_v<T, VCFont>)
            if (oldFonts) {
                // The stored flags were read above to keep the stream in step, but under the old
                // tag they are dropped and set afresh.
                e->font.flags = 0;
                VGSetVStrFontFlag(&e->font);
            }
    }
    return 1;
}
} // namespace

struct VGdbAttr::Data {
    CString name;
    Table<VCPen> pen;
    Table<VCColor> color;
    Table<VCLine> line;
    Table<VCDispNo> dispno;
    Table<VCArrow> arrow;
    Table<VCFont> font;
    Table<VCLayer> layer;

    // Leaves name out, so a copied set starts unnamed, and assigning or reading keeps the name the
    // target had.
    void CopyTables(const Data& o)
    {
        pen = o.pen;
        color = o.color;
        line = o.line;
        dispno = o.dispno;
        arrow = o.arrow;
        font = o.font;
        layer = o.layer;
    }
};

VGdbAttr::VGdbAttr() : m_d(std::make_unique<Data>())
{
    // Every table starts with at least one default entry, so a lookup with any index gives an
    // entry until the table is cleared or emptied. Display numbers get ten, at indices 0 to 9.
    AddPen();
    AddColor();
    AddLine();
    for (int i = 0; i < 10; ++i) AddDispNo();
    AddArrow();
    AddFont();
    AddLayer();
}

VGdbAttr::VGdbAttr(const VGdbAttr& other) : m_d(std::make_unique<Data>()) { m_d->CopyTables(*other.m_d); }

VGdbAttr& VGdbAttr::operator=(const VGdbAttr& other)
{
    if (this != &other) m_d->CopyTables(*other.m_d);
    return *this;
}

VGdbAttr::~VGdbAttr() = default;

CString& VGdbAttr::name() { return m_d->name; }

const CString& VGdbAttr::Name() const { return m_d->name; }

// Leaves all seven tables empty, without the defaults of the constructor, so lookups give null
// until something is added.
void VGdbAttr::Clear()
{
    ClearPen();
    ClearColor();
    ClearLine();
    ClearDispNo();
    ClearArrow();
    ClearFont();
    ClearLayer();
}

// Merges the tables picked by mask, entry by entry, and does not shorten any. It stops at the
// first failure, and tables already done keep their new values.
int VGdbAttr::Copy(const VGdbAttr& o, unsigned short mask)
{
    if ((mask & VGDBATTR_PEN) && !m_d->pen.CopyFrom(o.m_d->pen)) return 0;
    if ((mask & VGDBATTR_COLOR) && !m_d->color.CopyFrom(o.m_d->color)) return 0;
    if ((mask & VGDBATTR_LINE) && !m_d->line.CopyFrom(o.m_d->line)) return 0;
    if ((mask & VGDBATTR_DISPNO) && !m_d->dispno.CopyFrom(o.m_d->dispno)) return 0;
    if ((mask & VGDBATTR_ARROW) && !m_d->arrow.CopyFrom(o.m_d->arrow)) return 0;
    if ((mask & VGDBATTR_FONT) && !m_d->font.CopyFrom(o.m_d->font)) return 0;
    if ((mask & VGDBATTR_LAYER) && !m_d->layer.CopyFrom(o.m_d->layer)) return 0;
    return 1;
}

// The same nine calls repeat for each kind below, with the index, fallback and return rules of
// Table.
int VGdbAttr::GetPenNum() const { return m_d->pen.Num(); }
void VGdbAttr::ClearPen() { m_d->pen.Clear(); }
int VGdbAttr::AddPen(const VCPen& e) { return m_d->pen.Add(e); }
int VGdbAttr::AddPen() { return m_d->pen.Add(VCPen()); }
int VGdbAttr::InsPen(int i, const VCPen& e) { return m_d->pen.Ins(i, e); }
int VGdbAttr::SetPen(int i, const VCPen& e) { return m_d->pen.Set(i, e); }
int VGdbAttr::DelPen(int i) { return m_d->pen.Del(i); }
// The caller edits the stored entry itself through this pointer; an index out of range edits entry
// 0.
VCPen* VGdbAttr::Pen(int i) { return m_d->pen.At(i); }
const VCPen* VGdbAttr::GetPen(int i) const { return m_d->pen.At(i); }

int VGdbAttr::GetColorNum() const { return m_d->color.Num(); }
void VGdbAttr::ClearColor() { m_d->color.Clear(); }
int VGdbAttr::AddColor(const VCColor& e) { return m_d->color.Add(e); }
int VGdbAttr::AddColor() { return m_d->color.Add(VCColor()); }
int VGdbAttr::InsColor(int i, const VCColor& e) { return m_d->color.Ins(i, e); }
int VGdbAttr::SetColor(int i, const VCColor& e) { return m_d->color.Set(i, e); }
int VGdbAttr::DelColor(int i) { return m_d->color.Del(i); }
VCColor* VGdbAttr::Color(int i) { return m_d->color.At(i); }
const VCColor* VGdbAttr::GetColor(int i) const { return m_d->color.At(i); }

int VGdbAttr::GetLineNum() const { return m_d->line.Num(); }
void VGdbAttr::ClearLine() { m_d->line.Clear(); }
int VGdbAttr::AddLine(const VCLine& e) { return m_d->line.Add(e); }
int VGdbAttr::AddLine() { return m_d->line.Add(VCLine()); }
int VGdbAttr::InsLine(int i, const VCLine& e) { return m_d->line.Ins(i, e); }
int VGdbAttr::SetLine(int i, const VCLine& e) { return m_d->line.Set(i, e); }
int VGdbAttr::DelLine(int i) { return m_d->line.Del(i); }
VCLine* VGdbAttr::Line(int i) { return m_d->line.At(i); }
const VCLine* VGdbAttr::GetLine(int i) const { return m_d->line.At(i); }

int VGdbAttr::GetDispNoNum() const { return m_d->dispno.Num(); }
void VGdbAttr::ClearDispNo() { m_d->dispno.Clear(); }
int VGdbAttr::AddDispNo(const VCDispNo& e) { return m_d->dispno.Add(e); }
int VGdbAttr::AddDispNo() { return m_d->dispno.Add(VCDispNo()); }
int VGdbAttr::InsDispNo(int i, const VCDispNo& e) { return m_d->dispno.Ins(i, e); }
int VGdbAttr::SetDispNo(int i, const VCDispNo& e) { return m_d->dispno.Set(i, e); }
int VGdbAttr::DelDispNo(int i) { return m_d->dispno.Del(i); }
VCDispNo* VGdbAttr::DispNo(int i) { return m_d->dispno.At(i); }
const VCDispNo* VGdbAttr::GetDispNo(int i) const { return m_d->dispno.At(i); }

int VGdbAttr::GetArrowNum() const { return m_d->arrow.Num(); }
void VGdbAttr::ClearArrow() { m_d->arrow.Clear(); }
int VGdbAttr::AddArrow(const VCArrow& e) { return m_d->arrow.Add(e); }
int VGdbAttr::AddArrow() { return m_d->arrow.Add(VCArrow()); }
int VGdbAttr::InsArrow(int i, const VCArrow& e) { return m_d->arrow.Ins(i, e); }
int VGdbAttr::SetArrow(int i, const VCArrow& e) { return m_d->arrow.Set(i, e); }
int VGdbAttr::DelArrow(int i) { return m_d->arrow.Del(i); }
VCArrow* VGdbAttr::Arrow(int i) { return m_d->arrow.At(i); }
const VCArrow* VGdbAttr::GetArrow(int i) const { return m_d->arrow.At(i); }

int VGdbAttr::GetFontNum() const { return m_d->font.Num(); }
void VGdbAttr::ClearFont() { m_d->font.Clear(); }
int VGdbAttr::AddFont(const VCFont& e) { return m_d->font.Add(e); }
int VGdbAttr::AddFont() { return m_d->font.Add(VCFont()); }
int VGdbAttr::InsFont(int i, const VCFont& e) { return m_d->font.Ins(i, e); }
int VGdbAttr::SetFont(int i, const VCFont& e) { return m_d->font.Set(i, e); }
int VGdbAttr::DelFont(int i) { return m_d->font.Del(i); }
VCFont* VGdbAttr::Font(int i) { return m_d->font.At(i); }
const VCFont* VGdbAttr::GetFont(int i) const { return m_d->font.At(i); }

int VGdbAttr::GetLayerNum() const { return m_d->layer.Num(); }
void VGdbAttr::ClearLayer() { m_d->layer.Clear(); }
int VGdbAttr::AddLayer(const VCLayer& e) { return m_d->layer.Add(e); }
int VGdbAttr::AddLayer() { return m_d->layer.Add(VCLayer()); }
int VGdbAttr::InsLayer(int i, const VCLayer& e) { return m_d->layer.Ins(i, e); }
int VGdbAttr::SetLayer(int i, const VCLayer& e) { return m_d->layer.Set(i, e); }
int VGdbAttr::DelLayer(int i) { return m_d->layer.Del(i); }
VCLayer* VGdbAttr::Layer(int i) { return m_d->layer.At(i); }
const VCLayer* VGdbAttr::GetLayer(int i) const { return m_d->layer.At(i); }

// The first match wins when names repeat. Test for -1 before passing the result to GetLayer, which
// would take it as entry 0.
int VGdbAttr::GetLayerNameToIdx(const CString& name) const
{
    for (int i = 0; i < GetLayerNum(); ++i)
        if (GetLayer(i)->name == name) return i;
    return -1;
}

int VGdbAttr::Write(CFile* f) const
{
    const Data& d = *m_d;
    // The order of the tables is part of the format, as nothing in the stream says which table
    // comes next. Only the current tag is written, so a set read under the old tag is stored in
    // the new form.
    return Put(f, kTag) && WriteTable(f, d.pen) && WriteTable(f, d.color) && WriteTable(f, d.line) &&
                   WriteTable(f, d.dispno) && WriteTable(f, d.arrow) && WriteTable(f, d.font) && WriteTable(f, d.layer)
               ? 1
               : 0;
}

int VGdbAttr::Read(CFile* f)
{
    std::int32_t tag = 0;
    if (!Get(f, &tag) || (tag != kTag && tag != kTagOld)) return 0;
    const bool old = tag == kTagOld;
    // Everything is read into d first, so a short or damaged stream returns 0 with the live tables
    // unchanged.
    Data d;
    if (!ReadTable(f, &d.pen, old) || !ReadTable(f, &d.color, old) || !ReadTable(f, &d.line, old) ||
        !ReadTable(f, &d.dispno, old) || !ReadTable(f, &d.arrow, old) || !ReadTable(f, &d.font, old) ||
        !ReadTable(f, &d.layer, old))
        return 0;
    m_d->CopyTables(d);
    return 1;
}

int VGdbAttr::Read(const CString& path)
{
    CFile f;
    if (!f.Open(path, CFile::modeRead | CFile::shareDenyRead | CFile::typeBinary)) return 0;
    return Read(&f);
}

int VGdbAttr::Write(const CString& path) const
{
    // The whole stream is built in memory first, so a failure while writing the tables returns
    // before the file at path is touched.
    CMemFile mem;
    if (!Write(&mem)) return 0;
    return VGdbSaveFile(path, mem.Bytes());
}
