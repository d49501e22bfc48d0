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
    if (const VDxfTbl* owner = rec.GetParent(-1)) VDxfWriteHandle(file, 330, owner->Handle);
}

unsigned ReadTableHandle(DWORD& handle, const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next())
        if (r.Code() == 5) r.Handle(handle);
    return r.Pos();
}

void WriteTable(CFile* file, const VDxfTbl& tbl, const char* name, int count)
{
    VDxfWriteTableHead(file, name, tbl.Handle, count);
    for (VDxfRec* rec = tbl.TopData(); rec; rec = tbl.NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "ENDTAB");
}

// A caller may set any count; only the dashes held are written.
int DashesWritten(const VDxfLType& t) { return std::clamp(t.DashCount, 0, VDxfLType::kMaxDashes); }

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
                VDxfWriteInt(file, 73, n == 1 ? 2 : n);
            }),
        F::Custom(
            {40}, [](T& t, VDxfPairReader& r) { t.TotalLength = r.Real(); },
            [](CFile* file, const T& t) {
                double total = t.TotalLength;
                if (total == 0.0)
                    for (int i = 0; i < DashesWritten(t); ++i) total += t.Dashes[i];
                VDxfWriteReal(file, 40, total);
            }),
        // The dashes, read in file order by the entry's Read.
        F::Custom({}, nullptr,
                  [](CFile* file, const T& t) {
                      const int n = DashesWritten(t);
                      if (n == 1) {
                          VDxfWritePair(file, 49, "0.0");
                          VDxfWritePair(file, 74, "0");
                          VDxfWriteReal(file, 49, -t.Dashes[0]);
                          VDxfWritePair(file, 74, "0");
                          return;
                      }
                      for (int i = 0; i < n; ++i) {
                          VDxfWriteReal(file, 49, (i % 2) ? -t.Dashes[i] : t.Dashes[i]);
                          VDxfWritePair(file, 74, "0");
                      }
                  }),
    };
    return fields;
}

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
        F::Name(6, &T::LType),
        F::LineWeight(370, &T::LineWeight),
        F::Fixed(390, "F"),
    };
    return fields;
}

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

void VDxfWriteTableHead(CFile* file, const char* name, DWORD handle, int count, const char* marker)
{
    VDxfWritePair(file, 0, "TABLE");
    VDxfWritePair(file, 2, name);
    VDxfWriteHandle(file, 5, handle);
    if (VDxfWriting()) VDxfWritePair(file, 330, "0");
    VDxfWritePair(file, 100, "AcDbSymbolTable");
    if (marker) VDxfWritePair(file, 100, marker);
    VDxfWriteInt(file, 70, count);
}

VDxfRec* VDxfLType::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLType::Read(const char* buf, unsigned len, unsigned pos)
{
    int dashes = 0;
    return LTypeFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        if (r.Code() != 49) return false;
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

VDxfRec* VDxfLTypeTbl::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLTypeTbl::Read(const char* buf, unsigned len, unsigned pos)
{
    return ReadTableHandle(Handle, buf, len, pos);
}

int VDxfLTypeTbl::Write(CFile* file) const
{
    WriteTable(file, *this, "LTYPE", std::max(Count - 2, 0));
    return 1;
}

VDxfRec* VDxfLayerTbl::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLayerTbl::Read(const char* buf, unsigned len, unsigned pos)
{
    return ReadTableHandle(Handle, buf, len, pos);
}

int VDxfLayerTbl::Write(CFile* file) const
{
    WriteTable(file, *this, "LAYER", Count);
    return 1;
}

VDxfRec* VDxfStyleTbl::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfStyleTbl::Read(const char* buf, unsigned len, unsigned pos)
{
    return ReadTableHandle(Handle, buf, len, pos);
}

int VDxfStyleTbl::Write(CFile* file) const
{
    WriteTable(file, *this, "STYLE", Count);
    return 1;
}
