#pragma once
// A file the user keeps, written beside its target and put in its place only by Commit: a
// failed or stopped write leaves the old file as it was. Writes are buffered; a failing write
// raises CFileException as CFile's do. Every failure keeps the system's own cause (a full disk,
// a refused permission, a name too long...) as the last error, so the message names it.
// A large file is written by a second thread while the caller goes on encoding the next bytes;
// a write that fails there is raised by a later Write, or reported by Commit.

#include "CFile.h"

#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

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

    // For a writer that fills the buffer in place, as a drawing's records are encoded: the free
    // room of the buffer the next bytes go to, into *room, at least want bytes where a buffer
    // holds them (one with less goes to the disk first). Null after a failure or when closed.
    char* Room(size_t want, size_t* room);
    // The first n bytes of that room hold the next bytes of the file; raises as Write does.
    void Wrote(size_t n);
    // Puts n bytes over bytes already written from offset at, as a count known only once what it
    // counts is written: at once while they are in the buffer, else as soon as the writer has
    // written everything (the next seek, flush or commit). 0, with nothing changed, for bytes not
    // written yet, after a failure or when closed.
    int Patch(ULONGLONG at, const void* data, size_t n);

private:
    [[noreturn]] void Fail(int err) const;
    // Writes the buffer out and waits for what the writer still holds; the error number on
    // failure, else 0.
    int Drain();
    // Hands the full buffer to the writer, starting it the first time.
    void HandOver();
    // Writes the patches left for bytes that had gone to the writer; the error number, else 0.
    int WritePatches();
    class Behind;
    class Kept;
    // A buffer's bytes are always written before they are read, so growing one leaves the new
    // bytes as they are rather than clearing a megabyte that is written over at once.
    template <class T> struct Uninit : std::allocator<T> {
        template <class U> struct rebind {
            using other = Uninit<U>;
        };
        Uninit() = default;
        template <class U> Uninit(const Uninit<U>&) noexcept {}
        template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <class U, class... A> void construct(U* p, A&&... a)
        {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
    };
    using Buffer = std::vector<char, Uninit<char>>;

    std::string m_target; // the native path the file replaces
    std::string m_temp;   // the native path being written
    // The buffer being filled: its first m_fill bytes are written, the rest is room.
    Buffer m_buffer;
    size_t m_fill = 0;
    std::unique_ptr<Behind> m_behind; // the writer, once the file outgrows one buffer
    ULONGLONG m_pos = 0;              // where the next byte goes, past everything handed over
    int m_error = 0;                  // the first write failure, kept until the file is let go
    // Patches of bytes the buffer no longer held, by offset, in the order they came.
    std::vector<std::pair<ULONGLONG, std::string>> m_patches;
};

// Writes bytes to path through a VSaveFile: 1 when the file is in place, else 0 with the cause as
// the last error.
int VSaveFileBytes(const CString& path, const void* data, size_t size);
// Writes the bytes of the file source to path in the same way, a piece at a time: a work file
// put in the user's place gets the permissions of a saved file, never the work file's own.
int VSaveFileCopy(const CString& source, const CString& path);
