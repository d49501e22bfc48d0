#pragma once
// Growable arrays of 64-bit values, bytes and bits with a stream form tagged 1000.
// Every operation reaches the others through the virtual table, so a derived buffer that
// overrides Clear or Del takes part in every growth, move and clear.

#include "VTypes.h"

#include <memory>

class CFile;
class VMemSpan;
class VMemSpanOut;

// Signed 64-bit cells: numbers, or pointers the buffer does not own.
class VBuffer {
public:
    explicit VBuffer(int capacity = 0);
    VBuffer(const VBuffer& other);
    VBuffer& operator=(const VBuffer& other);
    virtual ~VBuffer();

    virtual void Clear();
    virtual int GetNum() const;
    virtual LONGLONG Get(int i) const;
    virtual int Add(LONGLONG value);
    virtual int Put(int i, LONGLONG value);
    virtual int Ins(int i, LONGLONG value);
    virtual int Del(int i);
    virtual int Set(int at, int n, const LONGLONG* values);
    virtual int Read(CFile* file);
    virtual int Write(CFile* file) const;
    virtual UINT DataSize() const;

    VBuffer& operator+=(const VBuffer& other);
    LONGLONG* operator[](int i);

private:
    struct State;
    std::unique_ptr<State> m_p;
};

// Byte cells with a default value for cells never written and for reads outside the array.
class VBufferByte {
public:
    explicit VBufferByte(int capacity = 0, BYTE def = 0);
    VBufferByte(const VBufferByte& other);
    VBufferByte& operator=(const VBufferByte& other);
    virtual ~VBufferByte();

    virtual void Clear();
    virtual int GetNum() const;
    virtual BYTE Get(int i) const;
    virtual int Add(BYTE value);
    virtual int Put(int i, BYTE value);
    virtual int Ins(int i, BYTE value);
    virtual int Del(int i);
    virtual int Set(int at, int n, const BYTE* values);
    virtual int Read(CFile* file);
    virtual int Write(CFile* file) const;
    virtual UINT DataSize() const;
    // The stream form from bytes in memory, and into room in memory; 0 also where they do not
    // hold it whole or it does not fit.
    int ReadSpan(VMemSpan* s);
    int WriteSpan(VMemSpanOut* s) const;

    VBufferByte& operator+=(const VBufferByte& other);
    BYTE* operator[](int i);
    void SetDef(BYTE def);

private:
    struct State;
    std::unique_ptr<State> m_p;
    // One body for a file and for a span.
    template <class F> int ReadFrom(F* file);
    template <class F> int WriteTo(F* file) const;
};

// Bits packed seven to a byte (bit i in byte i / 7 under 1 << (i % 7)), with a default bit.
class VBufferBit {
public:
    explicit VBufferBit(int capacity = 0, int def = 1);
    VBufferBit(const VBufferBit& other);
    VBufferBit& operator=(const VBufferBit& other);
    virtual ~VBufferBit();

    virtual void Clear();
    virtual int GetNum() const;
    virtual int Get(int i) const;
    virtual int Add(int value);
    virtual int Put(int i, int value);
    virtual int Ins(int i, int value);
    virtual int Del(int i);
    virtual int Set(int at, int n, const int* values);
    virtual int Read(CFile* file);
    virtual int Write(CFile* file) const;
    virtual UINT DataSize() const;

    VBufferBit& operator+=(const VBufferBit& other);
    void SetDef(int def);

private:
    struct State;
    std::unique_ptr<State> m_p;
};
