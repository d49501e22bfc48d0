#pragma once
// Sub-files that speed up large streams: a write-behind block in front of a file and a
// read-ahead window over the next bytes of one. They never raise; their error flag, once set,
// stays set and is what the raw helpers of VFileIO.h report.

#include "CMemFile.h"
#include "VMemSpan.h"

#include <cstring>
#include <memory>

class VSaveFile;

// Gathers small writes into one block that goes to the target in one write. In front of a file
// being saved the block is the save's own buffer, filled in place: the bytes are then copied once
// less, and a save allocates no block beside the buffers it writes from.
class VMemFileW : public CMemFile {
    V_DECLARE_DYNAMIC(VMemFileW)
public:
    static constexpr UINT BlockSize = 2500000;
    // Writes above this go to the target whole instead of through the block.
    static constexpr UINT DirectSize = 2000000;

    explicit VMemFileW(CFile* target);
    // Sends what the block still holds (unless a write failed), so no byte is lost when a
    // caller returns early; _End remains the way to learn whether the stream arrived.
    ~VMemFileW() override;

    ULONGLONG GetPosition() const override;
    CString GetFileName() const override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    void Write(const void* data, UINT n) override;
    // Sends the block to the target; 1 when every write so far arrived, else 0.
    int _End();

    // A field that fits in the block without filling it is copied without the general path:
    // saving a drawing writes tens of millions of such fields. 0: the caller writes it as usual.
    [[gnu::always_inline]] int PutSmall(const void* data, UINT n)
    {
        if (m_error || n > DirectSize || n >= m_cap - m_fill) return 0;
        std::memcpy(m_base + m_fill, data, n);
        m_fill += n;
        return 1;
    }

    // The room left in the block, for an encoder that writes a record whole; when less than want
    // is left, what the block holds goes to the target first, so that a record of up to want bytes
    // fits. An empty span after a failed write.
    VMemSpanOut Room(UINT want)
    {
        if (!m_error && m_cap - m_fill >= want) return VMemSpanOut(m_base + m_fill, m_cap - m_fill);
        return RoomAfterSending(want);
    }
    // In front of a save, a field may be written later over a stand-in (a count known once what
    // it counts is written): Offset is where the next byte goes, Patch puts n bytes over ones
    // already written from at, 0 where it cannot.
    bool CanPatch() const { return m_save && !m_error; }
    ULONGLONG Offset() const;
    int Patch(ULONGLONG at, const void* data, UINT n);
    // Takes the first n bytes of what Room gave as written.
    void Advance(UINT n)
    {
        m_fill += n;
        // A full block goes at once, as Write sends one.
        if (m_fill >= m_cap) SendBlock();
    }

    CFile* m_pTarget;
    UINT m_fill = 0;
    int m_error = 0;

private:
    int SendBlock();
    // Room for the next bytes after a block went: the block again, or the save's buffer with at
    // least want bytes free where it can hold them.
    int Refill(UINT want);
    VMemSpanOut RoomAfterSending(UINT want);
    int SendToTarget(const void* data, UINT n);

    VSaveFile* m_save = nullptr;
    std::unique_ptr<BYTE[]> m_block;
    // Where the bytes go and how many fit: the block, or the room of the save's buffer (none
    // until asked for).
    BYTE* m_base = nullptr;
    UINT m_cap = 0;
};

// Serves reads from a window of `length` bytes of the source, fetched a block at a time.
class VMemFileR : public CMemFile {
    V_DECLARE_DYNAMIC(VMemFileR)
public:
    static constexpr UINT BlockSize = 512 * 1024;

    VMemFileR(CFile* source, UINT length);
    ~VMemFileR() override;

    ULONGLONG GetPosition() const override;
    CString GetFileName() const override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    void SetLength(ULONGLONG length) override;
    UINT Read(void* data, UINT n) override;
    void Flush() override;
    // Fetches the next block when the current one is used up.
    void _Read();
    // Reads go straight to the source (placed at the reader's position) until Restart.
    void Stop();
    void Restart();

    // The bytes of the window this reader can still deliver, as far as the source can tell;
    // 0 when it cannot tell.
    int GetRemain(ULONGLONG* remain) const;

    // The bytes already in the block, which a read takes without touching the source.
    UINT Buffered() const { return m_direct || m_error || m_next >= m_fill ? 0 : m_fill - m_next; }
    // A field held whole by the block is copied without the general path. 0: read it as usual.
    [[gnu::always_inline]] int TakeSmall(void* data, UINT n)
    {
        if (n == 0 || n > Buffered()) return 0;
        std::memcpy(data, m_block.get() + m_next, n);
        m_next += n;
        m_position += n;
        return 1;
    }

    // The bytes the block holds from the reader's place on, for a decoder that takes them in one
    // pass; when the block holds fewer than want and the window has more, they move to its front
    // and it fills behind them first, so that a record of up to want bytes lies whole in it. An
    // empty span while reads go straight to the source or after a failure.
    VMemSpan Span(UINT want)
    {
        if (Buffered() >= want) return VMemSpan(m_block.get() + m_next, m_fill - m_next);
        return SpanRefilled(want);
    }
    // Passes over the first n bytes of what Span gave.
    void Consume(UINT n)
    {
        m_next += n;
        m_position += n;
    }

    CFile* m_pSource;
    UINT m_length;
    UINT m_taken = 0;
    // The source offset of the next byte the reader delivers; callers seek the source here
    // when they are done with the window.
    ULONGLONG m_position = 0;
    std::unique_ptr<BYTE[]> m_block;
    UINT m_fill = 0;
    UINT m_next = 0;
    int m_direct = 0;
    ULONGLONG m_stopPosition = 0;
    int m_error = 0;

private:
    void Fetch();
    VMemSpan SpanRefilled(UINT want);
};
