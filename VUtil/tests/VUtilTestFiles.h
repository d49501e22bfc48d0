#pragma once
// Files for the tests of the stream helpers: fixtures on disk, a file that records its calls
// and one that fails on write.

#include "CFile.h"
#include "CMemFile.h"

#include <QFile>
#include <string>
#include <vector>

inline CString FixturePath(const char* name) { return CString((std::string(ALVANE_TEST_DATA) + "/" + name).c_str()); }

inline std::vector<BYTE> FixtureBytes(const char* name)
{
    QFile f(QString::fromStdString(std::string(ALVANE_TEST_DATA) + "/" + name));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = f.readAll();
    return std::vector<BYTE>(all.begin(), all.end());
}

// A memory file that lists the sizes of the writes and reads it receives.
class RecordingFile : public CMemFile {
public:
    RecordingFile() = default;
    explicit RecordingFile(const std::vector<BYTE>& bytes) { SetBytes(bytes); }
    void Write(const void* data, UINT n) override
    {
        writes.push_back(n);
        CMemFile::Write(data, n);
    }
    UINT Read(void* data, UINT n) override
    {
        reads.push_back(n);
        return CMemFile::Read(data, n);
    }
    std::vector<UINT> writes;
    std::vector<UINT> reads;
};

// A memory file whose writes fail once `room` bytes have been taken, as a full disk does.
class FailingFile : public CMemFile {
public:
    explicit FailingFile(ULONGLONG room = 0) : m_room(room) {}
    void Write(const void* data, UINT n) override
    {
        if (GetLength() + n > m_room) throw CFileException(CFileException::diskFull, 28);
        CMemFile::Write(data, n);
    }

private:
    ULONGLONG m_room;
};

// A file that cannot tell its length, as a pipe or a socket cannot.
class UnsizedFile : public CMemFile {
public:
    explicit UnsizedFile(const std::vector<BYTE>& bytes) { SetBytes(bytes); }
    ULONGLONG GetLength() const override { throw CFileException(CFileException::badSeek, 29); }
};

inline std::vector<BYTE> Bytes(std::initializer_list<int> list)
{
    std::vector<BYTE> out;
    for (int v : list) out.push_back(static_cast<BYTE>(v));
    return out;
}
