#pragma once
// The raw binary helpers through which every persisted class writes and reads its fields.
// They give 1 when done and 0 when failed, so a reader or writer stops at the first failure.

#include "CString.h"
#include "VMemFile.h"
#include "VTypes.h"

#include <typeinfo>
#include <vector>

class CFile;

// The general paths of the two below: any file, any size.
int VFileWriteSlow(CFile* file, const void* data, UINT n);
int VFileReadSlow(CFile* file, void* data, UINT n);

// The file as the sub-file its exact type says it is. GCC cannot see through the typeid test that
// a plain CFile never gets here, and warns of the sub-file's fields read past it wherever a CFile
// of its own is written; the empty asm hides where the pointer came from and costs nothing.
template <class T> [[gnu::always_inline]] inline T* VFileAsExact(CFile* file)
{
    T* p = static_cast<T*>(file);
    asm("" : "+r"(p));
    return p;
}

// Writes n bytes; a file error becomes 0. A write-behind sub-file answers through its error flag.
// Inline because a drawing's save writes tens of millions of fields of a few bytes, nearly all of
// them into a write-behind block, where a call and a copy of unknown length cost more than the field.
// Forced inline, so that a field's constant size makes the copy a single move at every call.
[[gnu::always_inline]] inline int VFileWrite(CFile* file, const void* data, UINT n)
{
    // The sub-files are never derived from, so the exact type tells them.
    if (file && typeid(*file) == typeid(VMemFileW) && VFileAsExact<VMemFileW>(file)->PutSmall(data, n)) return 1;
    return VFileWriteSlow(file, data, n);
}

// Reads n bytes; 1 only when all n arrived. A read-ahead sub-file answers through its error flag.
[[gnu::always_inline]] inline int VFileRead(CFile* file, void* data, UINT n)
{
    if (file && typeid(*file) == typeid(VMemFileR) && VFileAsExact<VMemFileR>(file)->TakeSmall(data, n)) return 1;
    return VFileReadSlow(file, data, n);
}
// A text as an int32 byte length followed by its Shift-JIS bytes.
int VFileWriteCString(CFile* file, const CString& text);
int VFileReadCString(CFile* file, CString* text);

// 0 when the file tells that fewer than n bytes are left to read; 1 when they are there or the
// file cannot tell. Readers ask before they allocate for a count taken from the stream.
int VFileCanRead(CFile* file, ULONGLONG n);

// Reads a field of n bytes whose length came from the stream into *out (resized as it fills); 1
// only when all n arrived. A file that cannot tell its length is read a piece at a time, so that
// a damaged length allocates no more than one piece beyond the bytes that are really there. On
// failure *out keeps what was read, zeros after it.
int VFileReadBlock(CFile* file, std::vector<BYTE>* out, ULONGLONG n);

int IsVMemFileR(const CFile* file);
int IsVMemFileW(const CFile* file);
int IsVMemFile(const CFile* file);
