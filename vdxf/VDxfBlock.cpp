#include "VDxfBlock.h"

#include "VDxfPair.h"

VDxfBlock::VDxfBlock(const VDxfBlock& src) : VDxfTbl()
{
    *this = src;
}

VDxfBlock& VDxfBlock::operator=(const VDxfBlock& src)
{
    Handle = src.Handle;
    Layer = src.Layer;
    Name = src.Name;
    Flags = src.Flags;
    BaseX = src.BaseX;
    BaseY = src.BaseY;
    BaseZ = src.BaseZ;
    SecondName = src.SecondName;
    XrefPath = src.XrefPath;
    return *this;
}

VDxfRec* VDxfBlock::Clone() const
{
    return VDxfCloneOf(*this);
}

unsigned VDxfBlock::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 8: Layer = r.Text(); break;
        case 2: Name = r.Text(); break;
        case 70: Flags = r.Int(); break;
        case 10: BaseX = r.Real(); break;
        case 20: BaseY = r.Real(); break;
        case 30: BaseZ = r.Real(); break;
        case 3: SecondName = r.Text(); break;
        case 1: XrefPath = r.Text(); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfBlock::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, "BLOCK", Handle);
    VDxfWritePair(file, 8, Layer);
    VDxfWritePair(file, 100, "AcDbBlockBegin");
    VDxfWritePair(file, 2, Name);
    VDxfWriteInt(file, 70, Flags);
    VDxfWriteReal(file, 10, BaseX);
    VDxfWriteReal(file, 20, BaseY);
    VDxfWriteReal(file, 30, BaseZ);
    VDxfWritePair(file, 3, SecondName);
    VDxfWritePair(file, 1, XrefPath);
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "ENDBLK");
    VDxfWriteHandle(file, 5, static_cast<DWORD>(Handle + 1u));
    VDxfWritePair(file, 100, "AcDbEntity");
    VDxfWritePair(file, 8, Layer);
    VDxfWritePair(file, 100, "AcDbBlockEnd");
    return 1;
}

VDxfBlockTbl::VDxfBlockTbl(const VDxfBlockTbl& src) : VDxfTbl()
{
    Handle = src.Handle;
}

VDxfBlockTbl& VDxfBlockTbl::operator=(const VDxfBlockTbl& src)
{
    Handle = src.Handle;
    return *this;
}

VDxfRec* VDxfBlockTbl::Clone() const
{
    return VDxfCloneOf(*this);
}

int VDxfBlockTbl::Write(CFile* file) const
{
    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "BLOCKS");
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "ENDSEC");
    return 1;
}
