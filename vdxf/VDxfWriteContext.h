#pragma once
// What a document's Write tells the records it writes: the owners of its entities, the text
// encoding of the file and the handle seed. A record written on its own sees none of it.

#include "VTypes.h"

#include <unordered_map>

class VDxfRec;

struct VDxfWriteContext {
    // The BLOCK_RECORD handles of model space and paper space, owners of the document's entities.
    DWORD ModelSpace = 0;
    DWORD PaperSpace = 0;
    // The first handle above every handle in the file.
    DWORD HandSeed = 0;
    // Each block's BLOCK_RECORD handle, owner of the block and its entities.
    std::unordered_map<const VDxfRec*, DWORD> BlockRecords;
    // The closing SEQEND handles of polylines and of inserts with attributes.
    std::unordered_map<const VDxfRec*, DWORD> SeqEnds;
    // The handles of the tables and entries the writer makes itself, in the order it writes
    // them: APPID table and entry, BLOCK_RECORD table, DIMSTYLE table and entry, UCS, VIEW, VPORT.
    DWORD Tables[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The model and paper space blocks the document lacks, written by the writer: two handles each.
    DWORD MissingModel = 0;
    DWORD MissingPaper = 0;
};

// The context of the write in progress on this thread, or null.
const VDxfWriteContext* VDxfWriting();

// Makes a context current for its lifetime.
class VDxfWriteScope {
public:
    explicit VDxfWriteScope(const VDxfWriteContext& ctx);
    ~VDxfWriteScope();
    VDxfWriteScope(const VDxfWriteScope&) = delete;
    VDxfWriteScope& operator=(const VDxfWriteScope&) = delete;

private:
    const VDxfWriteContext* m_prev;
};

// The handle written as a record's owner (330): its block's BLOCK_RECORD, model or paper space
// for the document's own entities, else its container's handle; 0 when it has none.
DWORD VDxfOwnerOf(const VDxfRec& rec);
// The SEQEND handle the current write gives rec, or fallback outside a document's write.
DWORD VDxfSeqEndOf(const VDxfRec& rec, DWORD fallback);
