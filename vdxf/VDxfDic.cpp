/*
 * Reads and writes DICTIONARY and GROUP objects through one static field table for each class.
 * Read hands the pairs to the table, which appends entries to the record's arrays, and Write puts
 * out a common head before the table's rows. A dictionary's names and handles sit in two parallel
 * arrays, so the name at index i belongs to the handle at index i and both must grow in step. Read
 * does not empty the arrays first, so a record read twice holds the entries of both passes.
 */
#include "VDxfDic.h"

#include "VDxfField.h"

namespace {

// Puts out the record's handle and owner, which is why the tables mark rows 5 and 330 as Never:
// they would otherwise be written twice. The owner stands both inside the reactors group and after
// it; on reading, both 330 pairs go to OwnerHandle, the later one replacing the earlier.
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

const VDxfFields<VDxfDic>& DicFields()
{
    using F = VDxfField<VDxfDic>;
    using D = VDxfDic;
    static const VDxfFields<D> fields{
        F::Handle(5, &VDxfRec::Handle).Never(),
        F::Handle(330, &D::OwnerHandle).Never(),
        F::Fixed(100, "AcDbDictionary"),
        F::Fixed(281, "1"),
        F::Custom(
            {3, 350},
            [](D& d, VDxfPairReader& r) {
                if (r.Code() == 3)
                    d.AddName(r.Text());
                else
                    d.AddHandle(ParsedHandle(r));
            },
            // One entry per handle; a handle without a name gets an empty name.
            [](CFile* file, const D& d) {
                // The handles set the count, so a name past the last handle is not written.
                for (int i = 0; i < d.HandleCnt(); ++i) {
                    VDxfWritePair(file, 3, d.Name(i));
                    VDxfWriteHandle(file, 350, d.Handle(i));
                }
            }),
    };
    return fields;
}

const VDxfFields<VDxfGroup>& GroupFields()
{
    using F = VDxfField<VDxfGroup>;
    using G = VDxfGroup;
    // Rows 70 and 71 carry no condition, so a new group read without them is written with the
    // members' defaults of 1.
    static const VDxfFields<G> fields{
        F::Handle(5, &VDxfRec::Handle).Never(),
        F::Handle(330, &G::OwnerHandle).Never(),
        F::Fixed(100, "AcDbGroup"),
        F::Text(300, &G::Description),
        F::Int(70, &G::Unnamed),
        F::Int(71, &G::Selectable),
        F::Custom(
            {340}, [](G& g, VDxfPairReader& r) { g.AddHandle(ParsedHandle(r)); },
            [](CFile* file, const G& g) {
                for (DWORD h : g.HandleArray) VDxfWriteHandle(file, 340, h);
            }),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfDic::Clone() const { return VDxfCloneOf(*this); }

int VDxfDic::AddName(const CString& name)
{
    NameArray.push_back(name);
    return 1;
}

CString VDxfDic::Name(int i) const { return (i >= 0 && i < NameCnt()) ? NameArray[static_cast<size_t>(i)] : CString(); }

// Swapping with an empty vector gives up the old storage, which clear() would keep as capacity.
void VDxfDic::ClearName() { std::vector<CString>().swap(NameArray); }

int VDxfDic::AddHandle(const DWORD& h)
{
    HandleArray.push_back(h);
    return 1;
}

DWORD VDxfDic::Handle(int i) const { return (i >= 0 && i < HandleCnt()) ? HandleArray[static_cast<size_t>(i)] : 0; }

void VDxfDic::ClearHandle() { std::vector<DWORD>().swap(HandleArray); }

unsigned VDxfDic::Read(const char* buf, unsigned len, unsigned pos) { return DicFields().Read(*this, buf, len, pos); }

int VDxfDic::Write(CFile* file) const
{
    WriteObjectHead(file, "DICTIONARY", VDxfRec::Handle, OwnerHandle);
    DicFields().Write(file, *this);
    return 1;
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
    return GroupFields().Read(*this, buf, len, pos);
}

int VDxfGroup::Write(CFile* file) const
{
    WriteObjectHead(file, "GROUP", VDxfRec::Handle, OwnerHandle);
    GroupFields().Write(file, *this);
    return 1;
}
