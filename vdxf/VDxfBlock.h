#pragma once
// The BLOCKS section and its block definitions. A block is a container of the entity records
// that make it up; it writes its BLOCK header, its entities and its ENDBLK, which takes the
// handle after the block's own.

#include "VDxfRec.h"

#include "CString.h"

class VDxfBlock : public VDxfTbl {
public:
    // A copy holds none of the source's entities.
    VDxfRec* Clone() const override;
    // Reads the BLOCK header; the reader adds the entities that follow until ENDBLK.
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_BLOCK; }

    CString Layer;
    CString Name;
    int Flags = 0;
    double BaseX = 0.0;
    double BaseY = 0.0;
    double BaseZ = 0.0;
    CString SecondName;
    CString XrefPath;
};

// A block without contents on layer "0": the model or paper space block a document lacks.
void VDxfWriteEmptyBlock(CFile* file, const char* name, DWORD handle, DWORD record);

class VDxfBlockTbl : public VDxfTbl {
public:
    VDxfRec* Clone() const override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_BLOCKTBL; }
};
