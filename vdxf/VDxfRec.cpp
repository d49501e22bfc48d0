#include "VDxfRec.h"

namespace {

// Every list that holds a DXF record is the list part of a container.
VDxfTbl* AsContainer(VListTbl* list) { return list ? static_cast<VDxfTbl*>(list) : nullptr; }

} // namespace

VDxfRec::VDxfRec() : Handle(0), UserData(nullptr), UserIndex(-1) {}

VDxfRec::VDxfRec(const VDxfRec& src)
    : VListRec(), Handle(src.Handle), NotFinite(src.NotFinite), UserData(nullptr), UserIndex(-1)
{}

VDxfRec& VDxfRec::operator=(const VDxfRec& src)
{
    Handle = src.Handle;
    NotFinite = src.NotFinite;
    return *this;
}

VDxfRec::~VDxfRec()
{
    if (VDxfTbl* tbl = AsContainer(m_pOwner)) {
        --tbl->Count;
        tbl->DelRec(this);
    }
}

VDxfRec* VDxfRec::Clone() const { return nullptr; }

int VDxfRec::GetParentNum() const
{
    int n = 0;
    for (const VDxfTbl* t = GetParent(-1); t; t = t->GetParent(-1)) ++n;
    return n;
}

VDxfTbl* VDxfRec::GetParent(int level) const
{
    if (level == -1) return AsContainer(m_pOwner);
    if (level < 0) return nullptr;
    int n = GetParentNum() - 1;
    for (VDxfTbl* t = AsContainer(m_pOwner); t; t = t->GetParent(-1), --n)
        if (n == level) return t;
    return nullptr;
}

unsigned VDxfRec::Read(const char*, unsigned, unsigned pos) { return pos; }

int VDxfRec::Write(CFile*) const { return 1; }

VDxfID VDxfRec::GetID() const { return VDXF_REC; }

VDxfTbl::VDxfTbl() : Count(0) {}

VDxfTbl::VDxfTbl(const VDxfTbl& src) : VDxfRec(src), VListTbl(), Count(0) {}

VDxfTbl& VDxfTbl::operator=(const VDxfTbl& src)
{
    VDxfRec::operator=(src);
    return *this;
}

VDxfTbl::~VDxfTbl()
{
    VListRec* rec = NextRec(nullptr);
    while (rec) {
        VListRec* next = NextRec(rec);
        // Each record takes itself out of the list and lowers Count as it goes; every record of a
        // container is a DXF record, destroyed through its own class.
        delete static_cast<VDxfRec*>(rec);
        rec = next;
    }
}

int VDxfTbl::AddData(VDxfRec* rec)
{
    if (!rec || rec->GetParent(-1)) return 0;
    AddRec(rec);
    ++Count;
    return 1;
}

int VDxfTbl::DelData(VDxfRec* rec)
{
    if (!rec || rec->GetParent(-1) != this) return 0;
    DelRec(rec);
    --Count;
    delete rec;
    return 1;
}

VDxfRec* VDxfTbl::TopData() const { return static_cast<VDxfRec*>(NextRec(nullptr)); }

VDxfRec* VDxfTbl::NextData(VDxfRec* rec) const { return static_cast<VDxfRec*>(NextRec(rec)); }
