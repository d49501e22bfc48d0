/*
 * Buffers a file's small writes and reads so that the file itself is called rarely. The writer
 * fills the space from m_base up to m_cap, which is its own block or room lent by a VSaveFile, and
 * SendBlock hands over the m_fill bytes gathered there. The reader copies from its block, and
 * Fetch or SpanRefilled loads more from wherever the source stands, so the source must not be
 * moved in between except between Stop and Restart. m_position follows the bytes delivered, while
 * m_taken counts the window's bytes fetched.
 */
#include "VMemFile.h"

#include "VSaveFile.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <typeinfo>

V_IMPLEMENT_DYNAMIC(VMemFileW, CMemFile)
V_IMPLEMENT_DYNAMIC(VMemFileR, CMemFile)

VMemFileW::VMemFileW(CFile* target) : CMemFile(0), m_pTarget(target)
{
    // The save's class is never derived from, so the exact type tells it.
    if (target && typeid(*target) == typeid(VSaveFile)) {
        // m_cap stays 0 here, so PutSmall declines and the first Write finds m_fill equal to m_cap
        // and asks the save for room through Refill.
        m_save = static_cast<VSaveFile*>(target);
        return;
    }
    m_block.reset(new BYTE[BlockSize]);
    m_base = m_block.get();
    m_cap = BlockSize;
}

VMemFileW::~VMemFileW()
{
    if (!m_error) SendBlock();
}

int VMemFileW::SendToTarget(const void* data, UINT n)
{
    if (!m_pTarget) {
        m_error = 1;
        return 0;
    }
    try {
        m_pTarget->Write(data, n);
    } catch (const CException&) {
        // The exception ends here and only the flag remains; later calls see it and do nothing.
        m_error = 1;
    } catch (const std::exception&) {
        m_error = 1;
    }
    return m_error ? 0 : 1;
}

int VMemFileW::SendBlock()
{
    if (m_error) return 0;
    if (!m_save) {
        if (m_fill == 0) return 1;
        const UINT n = m_fill;
        // The block counts as empty before it is sent, so a failed write is not repeated by a
        // later call.
        m_fill = 0;
        return SendToTarget(m_block.get(), n);
    }
    // The bytes are in the save's buffer already; the room is asked for again, since anything the
    // save does next (a seek, a full buffer) may give it another buffer.
    const UINT n = m_fill;
    m_fill = 0;
    m_base = nullptr;
    m_cap = 0;
    if (n == 0) return 1;
    try {
        m_save->Wrote(n);
    } catch (const CException&) {
        m_error = 1;
    }
    return m_error ? 0 : 1;
}

int VMemFileW::Refill(UINT want)
{
    // An own block is wholly free once sent, so want matters only for the save's buffer.
    if (!m_save) return SendBlock();
    if (!SendBlock()) return 0;
    size_t room = 0;
    char* at = m_save->Room(want, &room);
    if (!at || room == 0) {
        m_error = 1;
        return 0;
    }
    m_base = reinterpret_cast<BYTE*>(at);
    m_cap = static_cast<UINT>(std::min<size_t>(room, BlockSize));
    return 1;
}

void VMemFileW::Write(const void* data, UINT n)
{
    if (m_error || n == 0) return;
    if (n > DirectSize) {
        // The gathered bytes come earlier in the stream, so they must go before the large piece.
        if (!SendBlock()) return;
        SendToTarget(data, n);
        return;
    }
    const BYTE* p = static_cast<const BYTE*>(data);
    while (n > 0) {
        // A failed block ends the call; the rest of the data is dropped.
        if (m_fill == m_cap && !Refill(1)) return;
        // With an own block holding 2,000,000 bytes, a write of 1,500,000 puts 500,000 in, sends
        // the full block and starts the next one with the other 1,000,000.
        const UINT take = std::min(m_cap - m_fill, n);
        std::memcpy(m_base + m_fill, p, take);
        m_fill += take;
        p += take;
        n -= take;
        if (m_fill == m_cap && !SendBlock()) return;
    }
}

VMemSpanOut VMemFileW::RoomAfterSending(UINT want)
{
    if (m_error || !Refill(want)) return {};
    return VMemSpanOut(m_base + m_fill, m_cap - m_fill);
}

ULONGLONG VMemFileW::Offset() const { return m_save ? m_save->GetPosition() + m_fill : 0; }

int VMemFileW::Patch(ULONGLONG at, const void* data, UINT n)
{
    if (!CanPatch()) return 0;
    const ULONGLONG sent = m_save->GetPosition();
    // The order of the tests keeps the unsigned subtractions from wrapping. With 1000 bytes sent
    // and 50 held, 4 bytes at 1046 are patched in the block (46 <= 46), while 4 bytes at 990 go
    // through the save.
    if (at >= sent && n <= m_fill && at - sent <= m_fill - n) {
        std::memcpy(m_base + (at - sent), data, n);
        return 1;
    }
    // Partly or wholly sent: what the block holds goes first, so that the save holds all of it.
    if (!SendBlock()) return 0;
    return m_save->Patch(at, data, n);
}

int VMemFileW::_End()
{
    SendBlock();
    return m_error ? 0 : 1;
}

ULONGLONG VMemFileW::GetPosition() const
{
    // The target knows nothing of the bytes still held, so they are sent before it is asked;
    // asking for the position therefore writes, and may set the error flag.
    auto* self = const_cast<VMemFileW*>(this);
    if (m_error || !self->SendBlock() || !m_pTarget) return 0;
    return m_pTarget->GetPosition();
}

CString VMemFileW::GetFileName() const { return "VMFW"; }

ULONGLONG VMemFileW::Seek(LONGLONG offset, UINT from)
{
    if (m_error || !SendBlock() || !m_pTarget) return 0;
    return m_pTarget->Seek(offset, from);
}

VMemFileR::VMemFileR(CFile* source, UINT length)
    : CMemFile(0), m_pSource(source), m_length(length), m_block(new BYTE[BlockSize])
{
    m_position = source ? source->GetPosition() : 0;
}

VMemFileR::~VMemFileR() = default;

void VMemFileR::Fetch()
{
    m_next = 0;
    m_fill = 0;
    // A window of 600,000 bytes is fetched as 524,288 and then 75,712; after that want is 0 and
    // the block stays empty, which Read takes as the end.
    const UINT want = std::min(m_length - std::min(m_taken, m_length), BlockSize);
    if (want == 0) return;
    const UINT got = m_pSource ? m_pSource->Read(m_block.get(), want) : 0;
    if (got == 0) m_error = 1;
    // A source shorter than the window shrinks the block; reading past it then fails.
    m_fill = std::min(got, want);
    m_taken += m_fill;
}

UINT VMemFileR::Read(void* data, UINT n)
{
    // Neither m_position nor m_taken moves in this mode; Restart works both out from how far the
    // source has gone.
    if (m_direct) {
        const UINT got = m_pSource ? m_pSource->Read(data, n) : 0;
        if (got < n) m_error = 1;
        return got;
    }
    if (n == 0 || m_error) return 0;
    BYTE* out = static_cast<BYTE*>(data);
    UINT done = 0;
    while (done < n) {
        if (m_next >= m_fill) {
            Fetch();
            if (m_fill == 0) {
                // Beyond the window or the end of the source: the field cannot be delivered.
                m_error = 1;
                break;
            }
        }
        const UINT take = std::min(m_fill - m_next, n - done);
        std::memcpy(out + done, m_block.get() + m_next, take);
        m_next += take;
        m_position += take;
        done += take;
    }
    return done;
}

VMemSpan VMemFileR::SpanRefilled(UINT want)
{
    if (m_direct || m_error || !m_block) return {};
    UINT held = m_fill - std::min(m_next, m_fill);
    if (held < want && m_taken < m_length && m_pSource) {
        // The unread bytes move to the front to make room behind them. With 20 left at the end of
        // a full block, up to 524,268 more can follow. m_position stays, since the next byte to
        // deliver is the same one.
        if (m_next > 0) {
            std::memmove(m_block.get(), m_block.get() + m_next, held);
            m_next = 0;
            m_fill = held;
        }
        const UINT more = std::min(m_length - m_taken, BlockSize - m_fill);
        // A source shorter than the window leaves the span short; the reads past it fail as usual.
        const UINT got = more ? std::min(m_pSource->Read(m_block.get() + m_fill, more), more) : 0;
        m_fill += got;
        m_taken += got;
        held = m_fill;
    }
    return VMemSpan(m_block.get() + m_next, held);
}

void VMemFileR::_Read()
{
    if (m_next >= m_fill) Fetch();
}

void VMemFileR::Stop()
{
    if (m_direct || !m_pSource) return;
    m_direct = 1;
    // The source stands past the buffered bytes, so it is set back to the first one not delivered,
    // and those bytes are taken off m_taken. With 524,288 fetched and 1000 read, m_taken becomes
    // 1000.
    m_pSource->Seek(static_cast<LONGLONG>(m_position), CFile::begin);
    m_taken -= m_fill - m_next;
    m_stopPosition = m_pSource->GetPosition();
}

void VMemFileR::Restart()
{
    if (!m_direct || !m_pSource) return;
    m_direct = 0;
    const ULONGLONG p = m_pSource->GetPosition();
    m_next = 0;
    m_fill = 0;
    // What was read directly counts as part of the window, and m_taken is held at m_length, so
    // reading beyond the window leaves nothing more to fetch.
    const ULONGLONG read = p >= m_stopPosition ? p - m_stopPosition : 0;
    m_position += read;
    m_taken = static_cast<UINT>(std::min<ULONGLONG>(static_cast<ULONGLONG>(m_taken) + read, m_length));
}

int VMemFileR::GetRemain(ULONGLONG* remain) const
{
    if (!m_pSource) {
        *remain = 0;
        return 1;
    }
    ULONGLONG sourceLeft = 0;
    try {
        const ULONGLONG length = m_pSource->GetLength();
        const ULONGLONG pos = m_pSource->GetPosition();
        sourceLeft = length > pos ? length - pos : 0;
    } catch (const CException&) {
        if (m_direct) return 0;
        // With the source's length unknown, the window alone sets the limit.
        sourceLeft = ~0ULL;
    }
    if (m_direct) {
        *remain = sourceLeft;
        return 1;
    }
    // The source's rest starts behind the block, so nothing is counted twice. With 24,288 bytes
    // unread in the block, 75,712 left in the window and 10,000 left in the source, the answer is
    // 34,288.
    const ULONGLONG windowLeft = m_length - std::min(m_taken, m_length);
    *remain = (m_fill - std::min(m_next, m_fill)) + std::min(windowLeft, sourceLeft);
    return 1;
}

// This is the source's place, which runs ahead of m_position by the bytes still buffered.
ULONGLONG VMemFileR::GetPosition() const { return m_pSource ? m_pSource->GetPosition() : 0; }

CString VMemFileR::GetFileName() const { return "VMFR"; }

ULONGLONG VMemFileR::Seek(LONGLONG offset, UINT from) { return m_pSource ? m_pSource->Seek(offset, from) : 0; }

void VMemFileR::SetLength(ULONGLONG length)
{
    if (m_pSource) m_pSource->SetLength(length);
}

void VMemFileR::Flush()
{
    if (m_pSource) m_pSource->Flush();
}
