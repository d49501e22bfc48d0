/*
 * Lets code written against CFile read, write and seek in a byte vector instead of a disk file.
 * The contents can be handed in or taken out whole, without going through the position.
 */
#pragma once
// A file held in memory; it grows as it is written and never raises for lack of room.

#include "CFile.h"
#include <vector>

class CMemFile : public CFile {
    V_DECLARE_DYNAMIC(CMemFile)
public:
    // growBytes only reserves capacity; the file still starts with length 0.
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(const BYTE* data, UINT size);

    UINT Read(void* data, UINT count) override;
    void Write(const void* data, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    CString GetFileName() const override { return CString(); }
    CString GetFilePath() const override { return CString(); }

    const std::vector<BYTE>& Bytes() const { return m_data; }
    // Replaces the contents and rewinds, since the old position has no meaning in the new data.
    void SetBytes(std::vector<BYTE> bytes)
    {
        m_data = std::move(bytes);
        m_pos = 0;
    }

private:
    std::vector<BYTE> m_data;
    ULONGLONG m_pos = 0;
};
