/*
 * Reads and writes the line type, layer and text style tables and their entries from one list of
 * field rows per record kind, so that what is read and what is written stay in step. An entry's
 * Write puts out its keyword, handle and owner first and then the rows in their order; its Read
 * runs the same rows over the buffer. A table's Write gives the head, then each entry through that
 * entry's own Write, then the closing pair. Line types need more than the rows: their dashes
 * repeat one group code, so their Read collects them beside the list.
 */
#include "VDxfTables.h"

#include "VDxfField.h"
#include "VDxfWriteContext.h"

#include <algorithm>

namespace {

// An entry begins with its keyword, its handle and its table's handle as owner; its rows follow.
void WriteEntryHead(CFile* file, const VDxfRec& rec, const char* keyword)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, rec.Handle);
    // An entry without a parent has no owner to name and goes out without the 330 pair.
    if (const VDxfTbl* owner = rec.GetParent(-1)) VDxfWriteHandle(file, 330, owner->Handle);
}

// The pairs a symbol table begins with, read by the tables and written by them and by the
// writer's own tables.
struct TableHead {
    CString name;
    DWORD handle;
    int count;
    // The table's own subclass marker, or null.
    const char* marker;
};

const VDxfFields<TableHead>& TableHeadFields()
{
    using F = VDxfField<TableHead>;
    using T = TableHead;
    // The rows are written in this order, so a table's own marker follows the common one. The 330
    // pair appears only while VDxfWriting() gives a context, and a null marker leaves no second
    // 100 pair.
    static const VDxfFields<T> fields{
        F::Fixed(0, "TABLE"),
        F::Name(2, &T::name),
        F::Handle(5, &T::handle),
        F::Fixed(330, "0").If([](const T&) { return VDxfWriting() != nullptr; }),
        F::Fixed(100, "AcDbSymbolTable"),
        F::Fixed(100, [](const T& t) { return t.marker; }).If([](const T& t) { return t.marker != nullptr; }),
        F::Int(70, &T::count),
    };
    return fields;
}

// Of a table's own pairs only its handle is kept; the entries are records of their own.
unsigned ReadTable(VDxfTbl& tbl, const char* buf, unsigned len, unsigned pos)
{
    // Starts from the handle the table already has, so that a head without group 5 leaves it
    // unchanged when it is copied back below.
    TableHead head{"", tbl.Handle, 0, nullptr};
    const unsigned end = TableHeadFields().Read(head, buf, len, pos);
    tbl.Handle = head.handle;
    return end;
}

// A table's name, and the entries it begins with that its count leaves out: the ByBlock and
// ByLayer line types.
struct SymbolTable {
    const char* name;
    int leading;
};

// Any id but the first two falls through to STYLE, so a further table needs a case of its own
// here.
constexpr SymbolTable SymbolTableOf(VDxfID id)
{
    return id == VDXF_LTYPETBL   ? SymbolTable{"LTYPE", 2}
           : id == VDXF_LAYERTBL ? SymbolTable{"LAYER", 0}
                                 : SymbolTable{"STYLE", 0};
}

void WriteTable(CFile* file, const VDxfTbl& tbl, const char* name, int count)
{
    TableHeadFields().Write(file, TableHead{name, tbl.Handle, count, nullptr});
    // Every entry held is written, also those that the count in the head leaves out.
    for (VDxfRec* rec = tbl.TopData(); rec; rec = tbl.NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "ENDTAB");
}

// A caller may set any count; only the dashes held are written.
int DashesWritten(const VDxfLType& t) { return std::clamp(t.DashCount, 0, VDxfLType::kMaxDashes); }

// The handle row is for reading only: WriteEntryHead has already written group 5 when these rows
// go out.
const VDxfFields<VDxfLType>& LTypeFields()
{
    using F = VDxfField<VDxfLType>;
    using T = VDxfLType;
    static const VDxfFields<T> fields{
        F::Handle(5, &T::Handle).Never(),
        F::Fixed(100, "AcDbSymbolTableRecord"),
        F::Fixed(100, "AcDbLinetypeTableRecord"),
        F::Name(2, &T::Name),
        F::Int(70, &T::Flags),
        F::Text(3, &T::Description),
        F::Fixed(72, "65"),
        F::Custom(
            {73}, [](T& t, VDxfPairReader& r) { t.DashCount = std::clamp(r.Int(), 0, T::kMaxDashes); },
            [](CFile* file, const T& t) {
                const int n = DashesWritten(t);
                // Must agree with the number of 49 pairs written below: a single dash goes out as
                // two elements, so a count of 1 is written as 2.
                VDxfWriteInt(file, 73, n == 1 ? 2 : n);
            }),
        F::Custom(
            {40}, [](T& t, VDxfPairReader& r) { t.TotalLength = r.Real(); },
            [](CFile* file, const T& t) {
                double total = t.TotalLength;
                // Two dashes of 6 and 3 with no total set give 9. The sum stays in a local and the
                // record keeps its 0.0; a total other than zero is written as it stands.
                if (total == 0.0)
                    for (int i = 0; i < DashesWritten(t); ++i) total += t.Dashes[i];
                VDxfWriteReal(file, 40, total);
            }),
        // The dashes, read in file order by the entry's Read.
        F::Custom({}, nullptr,
                  [](CFile* file, const T& t) {
                      const int n = DashesWritten(t);
                      // One length alone would be a dash with no gap after it. It is written as a
                      // dot and a gap instead: a length of 3 gives 0.0, then -3.
                      if (n == 1) {
                          VDxfWritePair(file, 49, "0.0");
                          VDxfWritePair(file, 74, "0");
                          VDxfWriteReal(file, 49, -t.Dashes[0]);
                          VDxfWritePair(file, 74, "0");
                          return;
                      }
                      for (int i = 0; i < n; ++i) {
                          // The sign comes from the position: lengths 5, 2, 1, 2 go out as 5, -2,
                          // 1, -2.
                          VDxfWriteReal(file, 49, (i % 2) ? -t.Dashes[i] : t.Dashes[i]);
                          VDxfWritePair(file, 74, "0");
                      }
                  }),
    };
    return fields;
}

// Only -1 keeps group 420 out; a true colour of 0, which is black, is still written.
const VDxfFields<VDxfLayer>& LayerFields()
{
    using F = VDxfField<VDxfLayer>;
    using T = VDxfLayer;
    static const VDxfFields<T> fields{
        F::Handle(5, &T::Handle).Never(),
        F::Fixed(100, "AcDbSymbolTableRecord"),
        F::Fixed(100, "AcDbLayerTableRecord"),
        F::Name(2, &T::Name),
        F::Int(70, &T::Flags),
        F::Int(62, &T::Color),
        F::Int(420, &T::TrueColor).Unless(-1),
        F::Name(6, &T::LType),
        F::LineWeight(370, &T::LineWeight),
        F::Fixed(390, "F"),
    };
    return fields;
}

// Group 42 has no member behind it, so each style is written with the same 2.5.
const VDxfFields<VDxfStyle>& StyleFields()
{
    using F = VDxfField<VDxfStyle>;
    using T = VDxfStyle;
    static const VDxfFields<T> fields{
        F::Handle(5, &T::Handle).Never(),
        F::Fixed(100, "AcDbSymbolTableRecord"),
        F::Fixed(100, "AcDbTextStyleTableRecord"),
        F::Name(2, &T::Name),
        F::Int(70, &T::Flags),
        F::Real(40, &T::Height),
        F::Real(41, &T::WidthFactor),
        F::Real(50, &T::Oblique),
        F::Int(71, &T::Generation),
        F::Fixed(42, "2.5"),
        F::Text(3, &T::FontFile),
        F::Text(4, &T::BigFontFile),
    };
    return fields;
}

} // namespace

// Goes through the same rows as the tables above, so that both kinds of head keep one form.
void VDxfWriteTableHead(CFile* file, const char* name, DWORD handle, int count, const char* marker)
{
    TableHeadFields().Write(file, TableHead{name, handle, count, marker});
}

VDxfRec* VDxfLType::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLType::Read(const char* buf, unsigned len, unsigned pos)
{
    // Counts the 49 pairs met in this read, apart from DashCount, which comes from group 73.
    int dashes = 0;
    return LTypeFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        if (r.Code() != 49) return false;
        // An eleventh dash and those after it are still taken, by the true returned below, but not
        // stored, which keeps the index inside the array.
        if (dashes < kMaxDashes) Dashes[dashes++] = r.Real();
        return true;
    });
}

int VDxfLType::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "LTYPE");
    LTypeFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfLayer::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLayer::Read(const char* buf, unsigned len, unsigned pos)
{
    return LayerFields().Read(*this, buf, len, pos);
}

int VDxfLayer::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "LAYER");
    LayerFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfStyle::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfStyle::Read(const char* buf, unsigned len, unsigned pos)
{
    return StyleFields().Read(*this, buf, len, pos);
}

int VDxfStyle::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "STYLE");
    StyleFields().Write(file, *this);
    return 1;
}

template <VDxfID Id> VDxfRec* VDxfSymbolTbl<Id>::Clone() const { return VDxfCloneOf(*this); }

template <VDxfID Id> unsigned VDxfSymbolTbl<Id>::Read(const char* buf, unsigned len, unsigned pos)
{
    return ReadTable(*this, buf, len, pos);
}

template <VDxfID Id> int VDxfSymbolTbl<Id>::Write(CFile* file) const
{
    constexpr SymbolTable t = SymbolTableOf(Id);
    // A line type Count of 5 is written as 3; a Count of 1 gives 0, not -1.
    WriteTable(file, *this, t.name, std::max(Count - t.leading, 0));
    return 1;
}

// The member templates are defined only in this file and the header declares these instances
// extern, so an id without a line here would fail to link.
template class VDxfSymbolTbl<VDXF_LTYPETBL>;
template class VDxfSymbolTbl<VDXF_LAYERTBL>;
template class VDxfSymbolTbl<VDXF_STYLETBL>;
