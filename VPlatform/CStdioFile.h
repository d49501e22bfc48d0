#pragma once
// A text file read and written line by line. In text mode a line end is CR LF on disk, as the
// system's text files are, and a lone LF is read as a line end too.

#include "CFile.h"
#include <string>

class CStdioFile : public CFile {
    V_DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile() = default;
    CStdioFile(const char* path, UINT flags);

    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr) override;
    // The next line without its line end; FALSE at the end of the file with nothing read.
    virtual BOOL ReadString(CString& line);
    // Writes the text; in text mode each LF goes out as CR LF.
    virtual void WriteString(const char* text);

    UINT Read(void* data, UINT count) override;
    void Write(const void* data, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override;
    void Close() override;

private:
    bool FillBuffer();
    bool m_text = true;
    std::string m_buf;
    size_t m_next = 0;
};
