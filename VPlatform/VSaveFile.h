#pragma once
// A file the user keeps, written beside its target and put in its place only by Commit: a
// failed or stopped write leaves the old file as it was. Writes are buffered; a failing write
// raises CFileException as CFile's do.

#include "CFile.h"

#include <memory>

class QSaveFile;

class VSaveFile : public CFile {
    V_DECLARE_DYNAMIC(VSaveFile)
public:
    VSaveFile();
    ~VSaveFile() override;

    // Only writing is supported; the target is replaced whole, so modeNoTruncate is ignored.
    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* data, UINT count) override;
    void Write(const void* data, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG length) override;
    void Flush() override;
    // Close puts the file in place as Commit does and raises CFileException when it cannot.
    void Close() override;
    // Discards what was written; so does destroying the object before Commit or Close.
    void Abort() override;

    // Puts the written file in place of the target; FALSE (and the target untouched) on failure.
    BOOL Commit();

private:
    [[noreturn]] void Fail() const;
    std::unique_ptr<QSaveFile> m_file;
};
