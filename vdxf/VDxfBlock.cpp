#include "VDxfBlock.h"

#include "VDxfPair.h"
#include "VDxfWriteContext.h"

VDxfBlock::VDxfBlock(const VDxfBlock& src) : VDxfTbl() { *this = src; }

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

VDxfRec* VDxfBlock::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfBlock::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(Handle); break;
        case 8: Layer = r.Name(); break;
        case 2: Name = r.Name(); break;
        case 70: Flags = r.Int(); break;
        case 10: BaseX = r.Real(); break;
        case 20: BaseY = r.Real(); break;
        case 30: BaseZ = r.Real(); break;
        case 3: SecondName = r.Name(); break;
        case 1: XrefPath = r.Text(); break;
        default: break;
        }
    }
    return r.Pos();
}

namespace {

// BLOCK and ENDBLK are owned by the block's BLOCK_RECORD.
void WriteBlockHead(CFile* file, const char* keyword, DWORD handle, DWORD record)
{
    VDxfWritePair(file, 0, keyword);
    VDxfWriteHandle(file, 5, handle);
    if (record) VDxfWriteHandle(file, 330, record);
    VDxfWritePair(file, 100, "AcDbEntity");
}

DWORD RecordOf(const VDxfBlock& block)
{
    const VDxfWriteContext* ctx = VDxfWriting();
    if (!ctx) return 0;
    const auto it = ctx->BlockRecords.find(&block);
    return it == ctx->BlockRecords.end() ? 0 : it->second;
}

} // namespace

void VDxfWriteEmptyBlock(CFile* file, const char* name, DWORD handle, DWORD record)
{
    WriteBlockHead(file, "BLOCK", handle, record);
    VDxfWritePair(file, 8, "0");
    VDxfWritePair(file, 100, "AcDbBlockBegin");
    VDxfWritePair(file, 2, name);
    VDxfWritePair(file, 70, "0");
    VDxfWritePair(file, 10, "0.0");
    VDxfWritePair(file, 20, "0.0");
    VDxfWritePair(file, 30, "0.0");
    VDxfWritePair(file, 3, name);
    VDxfWritePair(file, 1, "");
    WriteBlockHead(file, "ENDBLK", handle + 1u, record);
    VDxfWritePair(file, 8, "0");
    VDxfWritePair(file, 100, "AcDbBlockEnd");
}

int VDxfBlock::Write(CFile* file) const
{
    const DWORD record = RecordOf(*this);
    WriteBlockHead(file, "BLOCK", Handle, record);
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
    WriteBlockHead(file, "ENDBLK", static_cast<DWORD>(Handle + 1u), record);
    VDxfWritePair(file, 8, Layer);
    VDxfWritePair(file, 100, "AcDbBlockEnd");
    return 1;
}

VDxfBlockTbl::VDxfBlockTbl(const VDxfBlockTbl& src) : VDxfTbl() { Handle = src.Handle; }

VDxfBlockTbl& VDxfBlockTbl::operator=(const VDxfBlockTbl& src)
{
    Handle = src.Handle;
    return *this;
}

VDxfRec* VDxfBlockTbl::Clone() const { return VDxfCloneOf(*this); }

int VDxfBlockTbl::Write(CFile* file) const
{
    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "BLOCKS");
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    if (const VDxfWriteContext* ctx = VDxfWriting()) {
        if (ctx->MissingModel) VDxfWriteEmptyBlock(file, "*Model_Space", ctx->MissingModel, ctx->ModelSpace);
        if (ctx->MissingPaper) VDxfWriteEmptyBlock(file, "*Paper_Space", ctx->MissingPaper, ctx->PaperSpace);
    }
    VDxfWritePair(file, 0, "ENDSEC");
    return 1;
}
