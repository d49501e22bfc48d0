#include "VGdbTbl.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VFileIO.h"
#include "VGdbFactory.h"
#include "VGdbUndo.h"
#include "VMemFile.h"
#include "VMemSpan.h"
#include "VShapeRecord.h"

#include <memory>

namespace {
constexpr std::int32_t kTableTag = 22001;
// A stored child takes at least its id, a base block and a class tag.
constexpr ULONGLONG kMinChildBytes = 4 + 33 + 4;

// A figure's every point is a table: its list adds its head (which links the tail) and nothing else.
static_assert(sizeof(VCPartsElm) == sizeof(VGdbRec) + sizeof(void*), "a table adds only its list's head");

} // namespace

VGdbTbl::VGdbTbl() = default;

VGdbTbl::~VGdbTbl()
{
    SetWatch(nullptr);
    VGdbRec* c = TopData();
    while (c) {
        VGdbRec* next = NextData(c);
        // The parking group goes with the tree; the records parked in it stay with the history.
        if (c->GetID() == VGDBID_GRP && !c->OwnOK() && c->TypeNo() == VGDB_PARKING_TYPE) c->SetNoRec(0);
        if (c->OwnOK()) {
            delete c;
        } else {
            c->ClearPack();
            DelRec(c);
        }
        c = next;
    }
}

int VGdbTbl::DelRec(VGdbRec* rec)
{
    if (!rec || rec->m_pOwner != static_cast<VListTbl*>(this)) return VListTbl::DelRec(rec);
    VUndo* u = GetUndo();
    const int ok = VListTbl::DelRec(rec);
    // Out of the tree the record no longer reaches the history through the root; while the
    // history has jobs that may name it, it keeps the history itself, so that destroying it later
    // still takes those entries out.
    if (ok) rec->KeepUndo(u && u->GetNum() > 0 ? u : nullptr);
    return ok;
}

int VGdbTbl::IsAddDataID(int) const { return 1; }

int VGdbTbl::AddData(VGdbRec* rec)
{
    if (!rec || !IsAddDataID(rec->GetID())) return 0;
    VUndo* u = GetUndo();
    if (rec->m_pOwner) rec->m_pOwner->DelRec(rec);
    AddRec(rec);
    rec->SetUndo(u, 0);
    if (u && u->IsBegin()) u->Add(rec);
    rec->InitRect(1);
    if (VCCdb* cdb = GetCdb()) cdb->Update(VGDBUPD_ADD, reinterpret_cast<LPARAM>(rec));
    return 1;
}

int VGdbTbl::AddData(VCBuff* list)
{
    if (!list || list->GetNum() == 0) return 0;
    VUndo* u = GetUndo();
    const bool job = u && u->IsBegin();
    int ok = 1;
    int added = 0;
    for (int i = 0; i < list->GetNum(); ++i) {
        VGdbRec* rec = list->Get(i);
        if (!rec) continue;
        if (!IsAddDataID(rec->GetID())) {
            ok = 0;
            continue;
        }
        if (rec->m_pOwner) rec->m_pOwner->DelRec(rec);
        AddRec(rec);
        rec->SetUndo(u, 0);
        if (job) u->Add(rec);
        rec->InitRect(0);
        added = 1;
    }
    if (added) {
        InitRect(1);
        if (VCCdb* cdb = GetCdb()) {
            VGdbUpdateList pair{this, list};
            cdb->Update(VGDBUPD_ADDLIST, reinterpret_cast<LPARAM>(&pair));
        }
    }
    return ok;
}

namespace {
void DeleteNow(VGdbRec* rec)
{
    rec->ClearPack();
    // The record's destructor unlinks it from whichever list holds it.
    delete rec;
}
} // namespace

int VGdbTbl::DelData(VGdbRec* rec)
{
    if (!rec || !rec->IsOKRec()) return 0;
    VUndo* u = GetUndo();
    if (u && u->IsBegin()) {
        if (u->Set(new VUndoJobDelRec(u, rec)))
            u->Del(rec);
        else
            DeleteNow(rec); // the history refused the job: the deletion stands without undo
    } else {
        DeleteNow(rec);
    }
    InitRect(1);
    if (VCCdb* cdb = GetCdb()) cdb->Update(VGDBUPD_DEL, reinterpret_cast<LPARAM>(rec));
    return 1;
}

int VGdbTbl::_DelData(VGdbRec* rec)
{
    if (!rec || !rec->IsOKRec()) return 0;
    DeleteNow(rec);
    InitRect(1);
    if (VCCdb* cdb = GetCdb()) cdb->Update(VGDBUPD_DEL, reinterpret_cast<LPARAM>(rec));
    return 1;
}

int VGdbTbl::GetDataNum() const
{
    int n = 0;
    for (VGdbRec* c = TopData(); c; c = NextData(c))
        if (c->OwnOK()) ++n;
    return n;
}

VGdbRec* VGdbTbl::GetData(int i) const
{
    if (i < 0) return nullptr;
    for (VGdbRec* c = TopData(); c; c = NextData(c))
        if (c->OwnOK() && i-- == 0) return c;
    return nullptr;
}

int VGdbTbl::GetDataIdx(const VGdbRec* rec) const
{
    int i = 0;
    for (VGdbRec* c = TopData(); c; c = NextData(c)) {
        if (!c->OwnOK()) continue;
        if (c == rec) return i;
        ++i;
    }
    return -1;
}

VGdbRec* VGdbTbl::TopData() const { return static_cast<VGdbRec*>(NextRec(nullptr)); }

VGdbRec* VGdbTbl::NextData(const VGdbRec* rec) const { return static_cast<VGdbRec*>(NextRec(rec)); }

int VGdbTbl::_IsChild(const VGdbRec* rec) const
{
    return rec && rec->m_pOwner == static_cast<const VListTbl*>(this) ? 1 : 0;
}

void VGdbTbl::_InsBefore(VGdbRec* before, VGdbRec* rec)
{
    if (!rec) return;
    VGdbBumpChangeNo();
    if (!_IsChild(before)) {
        AddRec(rec);
        return;
    }
    VListRec* prev = BeforeRec(before);
    if (prev) {
        InsRec(prev, rec);
        return;
    }
    LinkFirst(rec);
    rec->m_pOwner = this;
    Linked(rec, true);
}

void VGdbTbl::_InsAfter(VGdbRec* after, VGdbRec* rec)
{
    if (!rec) return;
    VGdbBumpChangeNo();
    if (_IsChild(after)) {
        InsRec(after, rec);
        return;
    }
    if (VGdbRec* head = TopData())
        _InsBefore(head, rec);
    else
        AddRec(rec);
}

VGdbRect VGdbTbl::GetRect() const
{
    VGdbRect box;
    if (CachedBox(&box) || !IsOKRec()) return box;
    for (VGdbRec* c = TopData(); c; c = NextData(c)) {
        if (!c->OwnOK()) continue;
        box.Add(c->GetRect());
    }
    CacheBox(box);
    return box;
}

void* VGdbTbl::ChgUndoPtr(WORD code, void* value) { return VGdbRec::ChgUndoPtr(code, value); }

int VGdbTbl::Read(CFile* f, VGdbRecFunc func)
{
    if (!ReadBase(f)) return 0;
    return ReadTable(f, func);
}

int VGdbTbl::Write(CFile* f, VGdbRecFunc func) const
{
    if (!WriteBase(f)) return 0;
    return WriteTable(f, func);
}

namespace {
// Elements are encoded straight into the write-behind block; one that does not fit in this much
// room, a very long outline or text, goes through the file.
constexpr UINT kRoomBytes = 32 * 1024;

// The child with its id, encoded whole into the room left in the block; 0, with nothing taken
// as written, where it is to be written to the file: a kind written to files only, or a record
// that does not fit.
int WriteChildToBlock(const VGdbRec* child, std::int32_t id, VMemFileW* block)
{
    if (id != VGDBID_ELM) return 0;
    VMemSpanOut s = block->Room(kRoomBytes);
    BYTE* start = s.Pos();
    if (!VRecPut(&s, id) || !child->WriteSpan(&s)) return 0;
    block->Advance(static_cast<UINT>(s.Pos() - start));
    return 1;
}
} // namespace

int VGdbTbl::WriteTable(CFile* f, VGdbRecFunc func) const
{
    const bool alive = IsOKRec() != 0;
    VMemFileW* block = IsVMemFileW(f) ? VFileAsExact<VMemFileW>(f) : nullptr;
    // In front of a save the count goes over a stand-in once the children are written: counting
    // them first walked a large page twice, a cache miss a child each time.
    const bool countAfter = alive && block && block->CanPatch();
    std::int32_t n = 0;
    if (alive && !countAfter)
        for (VGdbRec* c = TopData(); c; c = NextData(c))
            if (c->OwnOK()) ++n;
    if (!VRecPut(f, kTableTag)) return 0;
    const ULONGLONG countAt = countAfter ? block->Offset() : 0;
    if (!VRecPut(f, n)) return 0;
    if (!alive) return 1;
    std::int32_t written = 0;
    for (VGdbRec* c = TopData(); c; c = NextData(c)) {
        if (!c->OwnOK()) continue;
        ++written;
        const std::int32_t id = c->GetID();
        if (block && WriteChildToBlock(c, id, block)) continue;
        if (!VRecPut(f, id)) return 0;
        const int r = c->Write(f, func);
        if (r != 1) return r;
    }
    return !countAfter || block->Patch(countAt, &written, sizeof written) ? 1 : 0;
}

namespace {

// Children are decoded straight from the read-ahead block while it holds them whole. A span this
// long holds any element but a very long outline or text, and moving what is left of the block to
// its front to make one happens about once a block.
constexpr UINT kSpanBytes = 32 * 1024;

// True when no history, index or receiver knows of table's tree, as of one being read afresh:
// adding a child then tells nobody, and the boxes above it may be emptied once for all of them.
bool Unwatched(const VGdbTbl* table)
{
    if (table->GetUndo() || table->_GetWatch()) return false;
    const VCCdb* cdb = table->GetCdb();
    return !cdb || cdb->_Unheard();
}

// The next child of table, decoded from the window's block and added (only linked in, when
// quiet); 0, with nothing taken from the window, where it is to be read from the file: a kind read
// from files only, a record not whole in the block, or damage, which the file's reading reports.
int ReadChildFromBlock(VGdbTbl* table, VMemFileR* window, bool quiet)
{
    VMemSpan s = window->Span(kSpanBytes);
    const BYTE* start = s.Pos();
    std::int32_t id = 0;
    if (!VRecGet(&s, &id) || id != VGDBID_ELM || !table->IsAddDataID(id)) return 0;
    std::unique_ptr<VGdbRec> child(VGdbNewRecord(id));
    if (!child || !child->ReadSpan(&s)) return 0;
    if (quiet)
        table->AddRec(child.get());
    else if (!table->AddData(child.get()))
        return 0;
    child.release();
    window->Consume(static_cast<UINT>(s.Pos() - start));
    return 1;
}

} // namespace

int VGdbTbl::ReadTable(CFile* f, VGdbRecFunc func)
{
    // Every table writes its block, so one that is missing means a damaged stream.
    std::int32_t tag = 0;
    if (!VRecGet(f, &tag) || tag != kTableTag) return 0;
    std::int32_t n = 0;
    if (!VRecGet(f, &n) || n < 0 || (n > 0 && !VFileCanRead(f, static_cast<ULONGLONG>(n) * kMinChildBytes))) return 0;
    VMemFileR* window = IsVMemFileR(f) ? VFileAsExact<VMemFileR>(f) : nullptr;
    const bool quiet = window && Unwatched(this);
    bool linked = false;
    int r = 1;
    for (std::int32_t i = 0; i < n && r == 1; ++i) {
        if (window && ReadChildFromBlock(this, window, quiet)) {
            linked = linked || quiet;
            continue;
        }
        r = ReadChild(f, func);
    }
    // What AddData does for each child that was only linked in.
    if (linked) InitRect(1);
    return r;
}

int VGdbTbl::ReadChild(CFile* f, VGdbRecFunc func)
{
    std::int32_t id = 0;
    if (!VRecGet(f, &id)) return 0;
    // A child this table cannot hold, or an id no record has, is damage, not a record to skip.
    if (!IsAddDataID(id)) return 0;
    std::unique_ptr<VGdbRec> child(VGdbNewRecord(id));
    if (!child) return 0;
    const int r = child->Read(f, func);
    if (r != 1) return r;
    if (!AddData(child.get())) return 0;
    child.release();
    return 1;
}

int VGdbTbl::ReadTagged(CFile* f, VGdbRecFunc func, std::int32_t tag)
{
    const int r = VGdbTbl::Read(f, func);
    if (r != 1) return r;
    std::int32_t t = 0;
    return VRecGet(f, &t) && t == tag ? 1 : 0;
}

int VGdbTbl::WriteTagged(CFile* f, VGdbRecFunc func, std::int32_t tag) const
{
    const int r = VGdbTbl::Write(f, func);
    if (r != 1) return r;
    return VRecPut(f, tag);
}

// ---------------------------------------------------------------- containers

int VCGrp::IsAddDataID(int id) const { return id >= VGDBID_BLK && id <= VGDBID_MEMO ? 1 : 0; }

int VCBlk::IsAddDataID(int id) const { return id >= VGDBID_BLK && id <= VGDBID_MEMO ? 1 : 0; }

int VCParts::IsAddDataID(int id) const { return id >= VGDBID_PARTS && id <= VGDBID_MEMO ? 1 : 0; }

int VCPartsElm::IsAddDataID(int id) const { return id >= VGDBID_ELM && id <= VGDBID_MEMO ? 1 : 0; }

namespace {
template <typename T> VGdbRec* CloneOf(const VGdbRec* src)
{
    auto* r = new T;
    src->InitDefCopy(r);
    return r;
}
} // namespace

VGdbRec* VCGrp::Clone() const { return CloneOf<VCGrp>(this); }

VGdbRec* VCBlk::Clone() const { return CloneOf<VCBlk>(this); }

VGdbRec* VCParts::Clone() const { return CloneOf<VCParts>(this); }

VGdbRec* VCPartsElm::Clone() const { return CloneOf<VCPartsElm>(this); }

VCGrp* VCGrpClone() { return new VCGrp; }

VCBlk* VCBlkClone() { return new VCBlk; }

VCParts* VCPartsClone() { return new VCParts; }

VCPartsElm* VCPartsElmClone() { return new VCPartsElm; }
