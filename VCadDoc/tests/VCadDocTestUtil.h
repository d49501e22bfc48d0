#pragma once
// Helpers of the document tests: pages of records built in a few lines, and little-endian streams
// built field by field as the stored forms list them.

#include "CMemFile.h"
#include "CString.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCElmAttr.h"
#include "VCMat.h"
#include "VGdbTbl.h"
#include "VMatrix.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using Bytes = std::vector<BYTE>;

class ByteBuilder {
public:
    ByteBuilder& i32(std::int32_t v) { return raw(&v, 4); }
    ByteBuilder& i16(std::int16_t v) { return raw(&v, 2); }
    ByteBuilder& u16(std::uint16_t v) { return raw(&v, 2); }
    ByteBuilder& u8(BYTE v) { return raw(&v, 1); }
    ByteBuilder& f64(double v) { return raw(&v, 8); }
    ByteBuilder& text(const char* s)
    {
        const auto n = static_cast<std::int32_t>(std::strlen(s));
        i32(n);
        return raw(s, static_cast<size_t>(n));
    }
    ByteBuilder& raw(const void* p, size_t n)
    {
        const auto* b = static_cast<const BYTE*>(p);
        m_b.insert(m_b.end(), b, b + n);
        return *this;
    }
    ByteBuilder& bytes(const Bytes& b) { return raw(b.data(), b.size()); }
    ByteBuilder& zeros(size_t n)
    {
        m_b.insert(m_b.end(), n, 0);
        return *this;
    }
    size_t size() const { return m_b.size(); }
    const Bytes& get() const { return m_b; }

private:
    Bytes m_b;
};

inline CMemFile MemOf(const Bytes& b)
{
    return CMemFile(b.data(), static_cast<UINT>(b.size()));
}

// A root with one group; records are added with attributes so that every filter can read them.
struct TestTree {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VCGrp* grp = nullptr;

    TestTree()
    {
        grp = VCGrpClone();
        root->AddData(grp);
    }

    static VCElm* Elm(VShape* shape, BYTE dispNo = 0)
    {
        VCElmAttr a;
        a.dispNo = dispNo;
        return VCElmClone(shape, &a);
    }

    VCElm* Add(VShape* shape, VGdbTbl* into = nullptr)
    {
        VCElm* e = Elm(shape);
        (into ? into : grp)->AddData(e);
        return e;
    }

    template <typename T>
    T* AddTbl(T* tbl, VGdbTbl* into = nullptr)
    {
        (into ? into : grp)->AddData(tbl);
        return tbl;
    }

    // A matrix slot holding m; its number.
    int Mat(const VGMatrix& m)
    {
        const int slot = root->CreateVCMat();
        root->GetVCMat(slot)->SetVGMat(m);
        return slot;
    }
};

// A view at s dots per paper unit.
inline VMatrix ViewScale(double s)
{
    VMatrix m;
    m.Scale(s);
    return m;
}
