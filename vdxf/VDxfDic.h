#pragma once
// DICTIONARY and GROUP objects of a file's OBJECTS section. Inside these classes Handle(i) is
// the accessor of the entry handles; the record's own handle is VDxfRec::Handle.

#include "VDxfRec.h"

#include "CString.h"

#include <vector>

class VDxfDic : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    // One entry per handle; a handle without a name gets an empty name.
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_DICTIONARY; }

    int NameCnt() const { return static_cast<int>(NameArray.size()); }
    int AddName(const CString& name);
    // An index outside the array gives an empty name.
    CString Name(int i) const;
    void ClearName();
    int HandleCnt() const { return static_cast<int>(HandleArray.size()); }
    int AddHandle(const DWORD& h);
    // An index outside the array gives 0.
    DWORD Handle(int i) const;
    void ClearHandle();

    DWORD OwnerHandle = 0;
    std::vector<CString> NameArray;
    std::vector<DWORD> HandleArray;
};

class VDxfGroup : public VDxfRec {
public:
    VDxfRec* Clone() const override;
    unsigned Read(const char* buf, unsigned len, unsigned pos) override;
    int Write(CFile* file) const override;
    VDxfID GetID() const override { return VDXF_GROUP; }

    int HandleCnt() const { return static_cast<int>(HandleArray.size()); }
    int AddHandle(const DWORD& h);
    DWORD Handle(int i) const;
    void ClearHandle();

    int Unnamed = 1;
    int Selectable = 1;
    CString Description;
    DWORD OwnerHandle = 0;
    std::vector<DWORD> HandleArray;
};
