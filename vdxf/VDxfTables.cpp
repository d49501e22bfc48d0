#include "VDxfTables.h"

#include "VDxfEnti.h"
#include "VDxfPair.h"
#include "VDxfWriteContext.h"

#include <algorithm>

namespace {

void WriteEntryHead(CFile* file, const VDxfRec& rec, const char* keyword, const char* marker, const CString& name,
                    int flags)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, rec.Handle);
    if (const VDxfTbl* owner = rec.GetParent(-1)) VDxfWriteHandle(file, 330, owner->Handle);
    VDxfWritePair(file, 100, "AcDbSymbolTableRecord");
    VDxfWritePair(file, 100, marker);
    VDxfWritePair(file, 2, name);
    VDxfWriteInt(file, 70, flags);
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

VDxfLType::VDxfLType(const VDxfLType& src) : VDxfRec() { *this = src; }

VDxfLType& VDxfLType::operator=(const VDxfLType& src)
{
    Handle = src.Handle;
    Name = src.Name;
    Description = src.Description;
    Flags = src.Flags;
    DashCount = src.DashCount;
    TotalLength = src.TotalLength;
    std::copy(src.Dashes, src.Dashes + kMaxDashes, Dashes);
    return *this;
}

VDxfRec* VDxfLType::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLType::Read(const char* buf, unsigned len, unsigned pos)
{
    int dashes = 0;
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 2: Name = r.Name(); break;
        case 3: Description = r.Text(); break;
        case 40: TotalLength = r.Real(); break;
        case 49:
            if (dashes < kMaxDashes) Dashes[dashes++] = r.Real();
            break;
        case 70: Flags = r.Int(); break;
        case 73: DashCount = std::clamp(r.Int(), 0, kMaxDashes); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfLType::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "LTYPE", "AcDbLinetypeTableRecord", Name, Flags);
    VDxfWritePair(file, 3, Description);
    VDxfWritePair(file, 72, "65");
    // A caller may set any count; only the dashes held are written.
    const int n = std::clamp(DashCount, 0, kMaxDashes);
    VDxfWriteInt(file, 73, n == 1 ? 2 : n);
    double total = TotalLength;
    if (total == 0.0) {
        for (int i = 0; i < n; ++i) total += Dashes[i];
    }
    VDxfWriteReal(file, 40, total);
    if (n == 1) {
        VDxfWritePair(file, 49, "0.0");
        VDxfWritePair(file, 74, "0");
        VDxfWriteReal(file, 49, -Dashes[0]);
        VDxfWritePair(file, 74, "0");
    } else {
        for (int i = 0; i < n; ++i) {
            VDxfWriteReal(file, 49, (i % 2) ? -Dashes[i] : Dashes[i]);
            VDxfWritePair(file, 74, "0");
        }
    }
    return 1;
}

VDxfLayer::VDxfLayer(const VDxfLayer& src) : VDxfRec() { *this = src; }

VDxfLayer& VDxfLayer::operator=(const VDxfLayer& src)
{
    Handle = src.Handle;
    Name = src.Name;
    Flags = src.Flags;
    Color = src.Color;
    LType = src.LType;
    LineWeight = src.LineWeight;
    return *this;
}

VDxfRec* VDxfLayer::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfLayer::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 2: Name = r.Name(); break;
        case 6: LType = r.Name(); break;
        case 62: Color = r.Int(); break;
        case 70: Flags = r.Int(); break;
        case 370: LineWeight = r.Int(); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfLayer::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "LAYER", "AcDbLayerTableRecord", Name, Flags);
    VDxfWriteInt(file, 62, Color);
    VDxfWritePair(file, 6, LType);
    VDxfWriteInt(file, 370, VDxfStdLineWeight(LineWeight));
    VDxfWritePair(file, 390, "F");
    return 1;
}

VDxfStyle::VDxfStyle(const VDxfStyle& src) : VDxfRec() { *this = src; }

VDxfStyle& VDxfStyle::operator=(const VDxfStyle& src)
{
    Handle = src.Handle;
    Name = src.Name;
    Flags = src.Flags;
    Height = src.Height;
    WidthFactor = src.WidthFactor;
    Oblique = src.Oblique;
    Generation = src.Generation;
    FontFile = src.FontFile;
    BigFontFile = src.BigFontFile;
    return *this;
}

VDxfRec* VDxfStyle::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfStyle::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 2: Name = r.Name(); break;
        case 3: FontFile = r.Text(); break;
        case 4: BigFontFile = r.Text(); break;
        case 40: Height = r.Real(); break;
        case 41: WidthFactor = r.Real(); break;
        case 50: Oblique = r.Real(); break;
        case 70: Flags = r.Int(); break;
        case 71: Generation = r.Int(); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfStyle::Write(CFile* file) const
{
    WriteEntryHead(file, *this, "STYLE", "AcDbTextStyleTableRecord", Name, Flags);
    VDxfWriteReal(file, 40, Height);
    VDxfWriteReal(file, 41, WidthFactor);
    VDxfWriteReal(file, 50, Oblique);
    VDxfWriteInt(file, 71, Generation);
    VDxfWritePair(file, 42, "2.5");
    VDxfWritePair(file, 3, FontFile);
    VDxfWritePair(file, 4, BigFontFile);
    return 1;
}

VDxfLTypeTbl::VDxfLTypeTbl(const VDxfLTypeTbl& src) : VDxfTbl() { Handle = src.Handle; }

VDxfLTypeTbl& VDxfLTypeTbl::operator=(const VDxfLTypeTbl& src)
{
    Handle = src.Handle;
    return *this;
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

VDxfLayerTbl::VDxfLayerTbl(const VDxfLayerTbl& src) : VDxfTbl() { Handle = src.Handle; }

VDxfLayerTbl& VDxfLayerTbl::operator=(const VDxfLayerTbl& src)
{
    Handle = src.Handle;
    return *this;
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

VDxfStyleTbl::VDxfStyleTbl(const VDxfStyleTbl& src) : VDxfTbl() { Handle = src.Handle; }

VDxfStyleTbl& VDxfStyleTbl::operator=(const VDxfStyleTbl& src)
{
    Handle = src.Handle;
    return *this;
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
