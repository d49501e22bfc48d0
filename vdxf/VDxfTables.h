#pragma once
// The LTYPE, LAYER and STYLE symbol tables of the TABLES section and their entries. Names need
// not be unique; callers walk a table and compare names.

#include "VDxfRec.h"

#include "CString.h"

class VDxfLType : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_LTYPE; }

    static constexpr int kMaxDashes = 10;

    CString Name;
    CString Description;
    int Flags = 0;
    // 0 to 10: a file's larger count is cut to the dashes held.
    int DashCount = 0;
    // 0.0: the writer uses the sum of the dashes.
    double TotalLength = 0.0;
    // Lengths without sign; the writer makes every second one a gap.
    double Dashes[kMaxDashes] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
};

class VDxfLayer : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_LAYER; }

    CString Name;
    int Flags = 0;
    // Sign included: in DXF a negative colour marks a layer that is off.
    int Color = 0;
    // 0xRRGGBB beside the index; -1 when absent.
    int TrueColor = -1;
    CString LType;
    int LineWeight = 0;
};

class VDxfStyle : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_STYLE; }

    CString Name;
    int Flags = 0;
    double Height = 0.0;
    double WidthFactor = 1.0;
    double Oblique = 0.0;
    int Generation = 0;
    CString FontFile;
    CString BigFontFile;
};

// The three tables share one form: a copy is empty with the source's handle, Read keeps only
// the table's handle, Write gives TABLE .. ENDTAB with every entry. The line type table's count
// leaves out the ByBlock and ByLayer entries it begins with.
template <VDxfID Id> class VDxfSymbolTbl : public VDxfTbl {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return Id; }
};

extern template class VDxfSymbolTbl<VDXF_LTYPETBL>;
extern template class VDxfSymbolTbl<VDXF_LAYERTBL>;
extern template class VDxfSymbolTbl<VDXF_STYLETBL>;

using VDxfLTypeTbl = VDxfSymbolTbl<VDXF_LTYPETBL>;
using VDxfLayerTbl = VDxfSymbolTbl<VDXF_LAYERTBL>;
using VDxfStyleTbl = VDxfSymbolTbl<VDXF_STYLETBL>;

// The pairs a symbol table begins with: 0 TABLE, 2 name, 5 handle, 100 "AcDbSymbolTable", the
// table's own subclass marker when it has one, and 70 count.
void VDxfWriteTableHead(CFile* file, const char* name, DWORD handle, int count, const char* marker = nullptr);
