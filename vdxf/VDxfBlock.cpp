/*
 * Reads and writes the block definitions of a DXF drawing. One field table serves both directions
 * for a block's header, while the common head, the contained entities and the closing ENDBLK are
 * written around it in code. The handle of the owning record comes from the write context current
 * at that moment.
 */
#include "VDxfBlock.h"

#include "VDxfField.h"
#include "VDxfWriteContext.h"

namespace {

const VDxfFields<VDxfBlock>& BlockFields()
{
    using F = VDxfField<VDxfBlock>;
    using B = VDxfBlock;
    // Built on the first call and shared by all blocks afterwards. On writing, WriteBlockHead has
    // already put out group 5 ahead of these fields.
    static const VDxfFields<B> fields{
        F::Handle(5, &B::Handle).Never(),
        F::Name(8, &B::Layer),
        F::Fixed(100, "AcDbBlockBegin"),
        F::Name(2, &B::Name),
        F::Int(70, &B::Flags),
        F::Real(10, &B::BaseX),
        F::Real(20, &B::BaseY),
        F::Real(30, &B::BaseZ),
        F::Name(3, &B::SecondName),
        F::Text(1, &B::XrefPath),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfBlock::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfBlock::Read(const char* buf, unsigned len, unsigned pos)
{
    return BlockFields().Read(*this, buf, len, pos);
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

// Looks the owner up by the block's address, so a clone does not share its source's record. Gives
// 0 without a write context or for a block not in the map, and WriteBlockHead then leaves out
// group 330.
DWORD RecordOf(const VDxfBlock& block)
{
    const VDxfWriteContext* ctx = VDxfWriting();
    if (!ctx) return 0;
    const auto it = ctx->BlockRecords.find(&block);
    return it == ctx->BlockRecords.end() ? 0 : it->second;
}

} // namespace

// Uses two handles: given 31, BLOCK gets 31 and ENDBLK 32, so the caller must keep the second one
// free.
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
    BlockFields().Write(file, *this);
    // The entities must stand between BLOCK and ENDBLK, since that position is what makes them
    // part of this block.
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    WriteBlockHead(file, "ENDBLK", static_cast<DWORD>(Handle + 1u), record);
    VDxfWritePair(file, 8, Layer);
    VDxfWritePair(file, 100, "AcDbBlockEnd");
    return 1;
}

VDxfRec* VDxfBlockTbl::Clone() const { return VDxfCloneOf(*this); }

int VDxfBlockTbl::Write(CFile* file) const
{
    VDxfWritePair(file, 0, "SECTION");
    VDxfWritePair(file, 2, "BLOCKS");
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    // A nonzero Missing handle asks for that block, which has to be out before ENDSEC closes the
    // section.
    if (const VDxfWriteContext* ctx = VDxfWriting()) {
        if (ctx->MissingModel) VDxfWriteEmptyBlock(file, "*Model_Space", ctx->MissingModel, ctx->ModelSpace);
        if (ctx->MissingPaper) VDxfWriteEmptyBlock(file, "*Paper_Space", ctx->MissingPaper, ctx->PaperSpace);
    }
    VDxfWritePair(file, 0, "ENDSEC");
    return 1;
}
