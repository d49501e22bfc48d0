/*
 * Keeps a per-thread pointer to the context of the running write, and answers from it which owner
 * and SEQEND handles a record is written with.
 */
#include "VDxfWriteContext.h"

#include "VDxfInsert.h"
#include "VDxfRec.h"

namespace {

thread_local const VDxfWriteContext* t_ctx = nullptr;

} // namespace

const VDxfWriteContext* VDxfWriting() { return t_ctx; }

// Scopes nest: each remembers the context before it and restores it, so they must end in reverse
// order.
VDxfWriteScope::VDxfWriteScope(const VDxfWriteContext& ctx) : m_prev(t_ctx) { t_ctx = &ctx; }

VDxfWriteScope::~VDxfWriteScope() { t_ctx = m_prev; }

DWORD VDxfOwnerOf(const VDxfRec& rec)
{
    const VDxfTbl* parent = rec.GetParent(-1);
    if (!parent) return 0;
    // Attributes belong to their insert, found through Owner even without a context.
    if (parent->GetID() == VDXF_ATTRIBS) {
        const VDxfRec* owner = static_cast<const VDxfAttribs*>(parent)->Owner;
        return owner ? owner->Handle : 0;
    }
    if (const VDxfWriteContext* ctx = t_ctx) {
        if (parent->GetID() == VDXF_OBJECT) return ctx->ModelSpace;
        if (parent->GetID() == VDXF_BLOCK) {
            const auto it = ctx->BlockRecords.find(parent);
            if (it != ctx->BlockRecords.end()) return it->second;
        }
    }
    // Reached for table entries, and for blocks the context does not list.
    return parent->Handle;
}

DWORD VDxfSeqEndOf(const VDxfRec& rec, DWORD fallback)
{
    if (const VDxfWriteContext* ctx = t_ctx) {
        const auto it = ctx->SeqEnds.find(&rec);
        if (it != ctx->SeqEnds.end()) return it->second;
    }
    return fallback;
}
