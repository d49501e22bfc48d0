#include "VDxfDic.h"

#include "VDxfPair.h"

namespace {

void WriteObjectHead(CFile* file, const char* type, DWORD handle, DWORD owner)
{
    VDxfWritePair(file, 0, type);
    VDxfWriteHandle(file, 5, handle);
    VDxfWritePair(file, 102, "{ACAD_REACTORS");
    VDxfWriteHandle(file, 330, owner);
    VDxfWritePair(file, 102, "}");
    VDxfWriteHandle(file, 330, owner);
}

// An entry handle without hexadecimal digits is kept as 0, so names and handles stay paired.
DWORD ParsedHandle(const VDxfPairReader& r)
{
    DWORD h = 0;
    r.Handle(h);
    return h;
}

} // namespace

VDxfDic::VDxfDic(const VDxfDic& src) : VDxfRec() { *this = src; }

VDxfDic& VDxfDic::operator=(const VDxfDic& src)
{
    if (this == &src) return *this;
    VDxfRec::Handle = src.VDxfRec::Handle;
    OwnerHandle = src.OwnerHandle;
    NameArray = src.NameArray;
    HandleArray = src.HandleArray;
    return *this;
}

VDxfRec* VDxfDic::Clone() const { return VDxfCloneOf(*this); }

int VDxfDic::AddName(const CString& name)
{
    NameArray.push_back(name);
    return 1;
}

CString VDxfDic::Name(int i) const { return (i >= 0 && i < NameCnt()) ? NameArray[static_cast<size_t>(i)] : CString(); }

void VDxfDic::ClearName() { std::vector<CString>().swap(NameArray); }

int VDxfDic::AddHandle(const DWORD& h)
{
    HandleArray.push_back(h);
    return 1;
}

DWORD VDxfDic::Handle(int i) const { return (i >= 0 && i < HandleCnt()) ? HandleArray[static_cast<size_t>(i)] : 0; }

void VDxfDic::ClearHandle() { std::vector<DWORD>().swap(HandleArray); }

unsigned VDxfDic::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(VDxfRec::Handle); break;
        case 330: r.Handle(OwnerHandle); break;
        case 3: AddName(r.Text()); break;
        case 350: AddHandle(ParsedHandle(r)); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfDic::Write(CFile* file) const
{
    WriteObjectHead(file, "DICTIONARY", VDxfRec::Handle, OwnerHandle);
    VDxfWritePair(file, 100, "AcDbDictionary");
    VDxfWritePair(file, 281, "1");
    for (int i = 0; i < HandleCnt(); ++i) {
        VDxfWritePair(file, 3, Name(i));
        VDxfWriteHandle(file, 350, Handle(i));
    }
    return 1;
}

VDxfGroup::VDxfGroup(const VDxfGroup& src) : VDxfRec() { *this = src; }

VDxfGroup& VDxfGroup::operator=(const VDxfGroup& src)
{
    if (this == &src) return *this;
    VDxfRec::Handle = src.VDxfRec::Handle;
    Unnamed = src.Unnamed;
    Selectable = src.Selectable;
    Description = src.Description;
    OwnerHandle = src.OwnerHandle;
    HandleArray = src.HandleArray;
    return *this;
}

VDxfRec* VDxfGroup::Clone() const { return VDxfCloneOf(*this); }

int VDxfGroup::AddHandle(const DWORD& h)
{
    HandleArray.push_back(h);
    return 1;
}

DWORD VDxfGroup::Handle(int i) const { return (i >= 0 && i < HandleCnt()) ? HandleArray[static_cast<size_t>(i)] : 0; }

void VDxfGroup::ClearHandle() { std::vector<DWORD>().swap(HandleArray); }

unsigned VDxfGroup::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfPairReader r(buf, len, pos);
    while (r.Next()) {
        switch (r.Code()) {
        case 5: r.Handle(VDxfRec::Handle); break;
        case 330: r.Handle(OwnerHandle); break;
        case 300: Description = r.Text(); break;
        case 70: Unnamed = r.Int(); break;
        case 71: Selectable = r.Int(); break;
        case 340: AddHandle(ParsedHandle(r)); break;
        default: break;
        }
    }
    return r.Pos();
}

int VDxfGroup::Write(CFile* file) const
{
    WriteObjectHead(file, "GROUP", VDxfRec::Handle, OwnerHandle);
    VDxfWritePair(file, 100, "AcDbGroup");
    VDxfWritePair(file, 300, Description);
    VDxfWriteInt(file, 70, Unnamed);
    VDxfWriteInt(file, 71, Selectable);
    for (DWORD h : HandleArray) VDxfWriteHandle(file, 340, h);
    return 1;
}
