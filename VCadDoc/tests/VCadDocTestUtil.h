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
#include "VTestBytes.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class ByteBuilder : public VByteBuilderT<ByteBuilder> {};

inline CMemFile MemOf(const Bytes& b) { return CMemFile(b.data(), static_cast<UINT>(b.size())); }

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

    template <typename T> T* AddTbl(T* tbl, VGdbTbl* into = nullptr)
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
