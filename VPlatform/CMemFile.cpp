/*
 * Keeps a file's contents in a byte vector, with one position shared by reading and writing. Seek
 * may put that position beyond the end; Read then gives 0 until a Write or SetLength extends the
 * data. Close drops the contents along with the position.
 */
#include "CMemFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

V_IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes) { m_data.reserve(growBytes); }

CMemFile::CMemFile(const BYTE* data, UINT size) : m_data(data, data + size) {}

UINT CMemFile::Read(void* data, UINT count)
{
    if (m_pos >= m_data.size()) return 0;
    const UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, m_data.size() - m_pos));
    std::memcpy(data, m_data.data() + m_pos, n);
    m_pos += n;
    return n;
}

void CMemFile::Write(const void* data, UINT count)
{
    if (count == 0) return;
    const ULONGLONG endPos = m_pos + count;
    // Growing fills any gap with zero bytes: at length 4 and position 10, writing 2 bytes gives
    // length 12 with bytes 4 to 9 zero.
    if (endPos > m_data.size()) m_data.resize(static_cast<size_t>(endPos));
    std::memcpy(m_data.data() + m_pos, data, count);
    m_pos = endPos;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(m_pos);
    else if (from == end)
        base = static_cast<LONGLONG>(m_data.size());
    const LONGLONG target = base + offset;
    if (target < 0) ThrowOsError(EINVAL, CString());
    m_pos = static_cast<ULONGLONG>(target);
    return m_pos;
}

ULONGLONG CMemFile::GetPosition() const { return m_pos; }

ULONGLONG CMemFile::GetLength() const { return m_data.size(); }

void CMemFile::SetLength(ULONGLONG length)
{
    m_data.resize(static_cast<size_t>(length));
    // Cutting the data must not leave the position behind the new end.
    if (m_pos > length) m_pos = length;
}

void CMemFile::Close()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_pos = 0;
}
