#pragma once
// A point file: its blocks in file order. The container owns its blocks.

#include "CString.h"
#include "VVBLData.h"

#include <vector>

class CFile;

class VVBLDataBuff {
public:
    VVBLDataBuff() = default;
    VVBLDataBuff(const VVBLDataBuff&) = delete;
    VVBLDataBuff& operator=(const VVBLDataBuff&) = delete;
    virtual ~VVBLDataBuff();

    int GetNum() const { return static_cast<int>(m_data.size()); }
    // Null out of range; the caller casts by GetID.
    VVBLData* Get(int i) const;
    int Add(VVBLData* data);
    int Ins(int i, VVBLData* data);
    int Set(int i, VVBLData* data, int deleteOld);
    int Del(int i, int deleteIt);
    void Clear(int deleteAll);

    // Appends the file's blocks; 0 when it cannot be opened or read or is empty.
    int ReadFile(CFile* file);
    int ReadFile(const CString& path);
    // The blocks' texts in order; stops at the first that fails.
    int WriteFile(CFile* file) const;
    int WriteFile(const CString& path) const;

    // Appends the blocks of a whole file held in memory.
    int ReadBytes(const char* data, size_t size);

private:
    std::vector<VVBLData*> m_data;
};
