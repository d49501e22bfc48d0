/*
 * Reads lines through a buffer that runs ahead of the caller. The bytes from m_next to the end of
 * m_buf have been read from disk but not yet delivered, so the disk position is that much further
 * on than the caller's. Read, Write, Seek and GetPosition each correct for the difference, and any
 * new method that touches the position must do so too.
 */
#include "CStdioFile.h"

#include <algorithm>
#include <cstring>

V_IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile(const char* path, UINT flags)
{
    CFileException e;
    if (!Open(path, flags, &e)) throw CFileException(e);
}

BOOL CStdioFile::Open(const char* path, UINT flags, CFileException* error)
{
    m_text = !(flags & typeBinary);
    m_buf.clear();
    m_next = 0;
    return CFile::Open(path, flags, error);
}

bool CStdioFile::FillBuffer()
{
    char chunk[65536];
    const UINT n = CFile::Read(chunk, sizeof chunk);
    if (n == 0) return false;
    // Drops only the delivered bytes; those still waiting stay in front of the new chunk.
    m_buf.erase(0, m_next);
    m_next = 0;
    m_buf.append(chunk, n);
    return true;
}

BOOL CStdioFile::ReadString(CString& line)
{
    line.Empty();
    std::string out;
    bool any = false;
    for (;;) {
        if (m_next >= m_buf.size() && !FillBuffer()) break;
        const size_t lf = m_buf.find('\n', m_next);
        if (lf == std::string::npos) {
            out.append(m_buf, m_next, std::string::npos);
            m_next = m_buf.size();
            any = true;
            // The line goes on past the buffer: keep this piece and read more.
            continue;
        }
        out.append(m_buf, m_next, lf - m_next);
        m_next = lf + 1;
        any = true;
        // Checked on the collected text, since the CR may have come at the end of the previous
        // chunk.
        if (!out.empty() && out.back() == '\r') out.pop_back();
        line = CString(out);
        return TRUE;
    }
    if (!any) return FALSE;
    // A last line without a line end.
    if (!out.empty() && out.back() == '\r') out.pop_back();
    line = CString(out);
    return TRUE;
}

void CStdioFile::WriteString(const char* text)
{
    if (!text) return;
    if (!m_text) {
        Write(text, static_cast<UINT>(std::strlen(text)));
        return;
    }
    std::string out;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') out += '\r';
        out += *p;
    }
    Write(out.data(), static_cast<UINT>(out.size()));
}

UINT CStdioFile::Read(void* data, UINT count)
{
    // Serve buffered bytes first so that mixing ReadString and Read keeps the order.
    UINT done = 0;
    char* p = static_cast<char*>(data);
    if (m_next < m_buf.size()) {
        const size_t n = std::min<size_t>(count, m_buf.size() - m_next);
        std::memcpy(p, m_buf.data() + m_next, n);
        m_next += n;
        done = static_cast<UINT>(n);
    }
    if (done < count) done += CFile::Read(p + done, count - done);
    return done;
}

void CStdioFile::Write(const void* data, UINT count)
{
    if (m_next < m_buf.size()) {
        // Writing after a buffered read: put the file position where the reader stands.
        CFile::Seek(-static_cast<LONGLONG>(m_buf.size() - m_next), current);
    }
    m_buf.clear();
    m_next = 0;
    CFile::Write(data, count);
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    // The base call counts from the disk position. With 100 bytes buffered and 40 delivered, that
    // is 60 ahead, so an offset of 10 becomes -50.
    if (from == current) offset -= static_cast<LONGLONG>(m_buf.size() - m_next);
    m_buf.clear();
    m_next = 0;
    return CFile::Seek(offset, from);
}

ULONGLONG CStdioFile::GetPosition() const { return CFile::GetPosition() - (m_buf.size() - m_next); }

void CStdioFile::Close()
{
    m_buf.clear();
    m_next = 0;
    CFile::Close();
}
