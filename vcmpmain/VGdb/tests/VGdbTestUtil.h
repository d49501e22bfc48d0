#pragma once
// Helpers of the database tests: expected byte streams built field by field, and saving and
// loading records through memory files.

#include "CMemFile.h"
#include "CString.h"
#include "VGdbRec.h"
#include "VTestBytes.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds a little-endian stream as the tables of the stored forms list it.
class ByteBuilder : public VByteBuilderT<ByteBuilder> {
public:
    // The base block of a record with the given name and numbers, no link, no user data.
    ByteBuilder& base(const char* name = "", std::uint32_t flags = 0, std::int32_t mat = -1, std::int32_t layer = -1,
                      std::int32_t type = -1)
    {
        return i32(21001).text(name).u32(flags).i32(mat).i32(layer).i32(type).text("").i32(0).u8(0);
    }
};

template <typename R> Bytes WriteBytes(const R& rec, int* result = nullptr)
{
    CMemFile f;
    const int r = rec.Write(&f, nullptr);
    if (result) *result = r;
    return f.Bytes();
}

inline CMemFile MemOf(const Bytes& b) { return CMemFile(b.data(), static_cast<UINT>(b.size())); }

#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCPack.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VRect.h"

// A page with every kind of stored record: a group holding an element with attributes, face,
// link, user data and a pack, a block, and a part with a part element; one pack and one matrix.
struct SampleTree {
    VCGrp* grp = nullptr;
    VCElm* elm = nullptr;
    VCBlk* blk = nullptr;
    VCParts* parts = nullptr;
    VCPartsElm* partsElm = nullptr;
};

inline VCElmAttr SampleAttr()
{
    VCElmAttr a;
    a.pen = 1;
    a.dispNo = 2;
    a.color = 3;
    a.line = 4;
    a.faceColor = 5;
    a.arrowS = 6;
    a.arrowE = 7;
    a.arrowScaleS = 1.5;
    a.arrowScaleE = 2.5;
    a.textColor = 8;
    a.font = 300;
    for (int i = 0; i < 8; ++i) a.reserved[i] = static_cast<BYTE>(i + 1);
    a.flags = 0x12;
    a.alpha = 200;
    return a;
}

inline SampleTree BuildSample(VCCdb& cdb)
{
    SampleTree t;
    cdb.SetName("P");
    t.grp = VCGrpClone();
    t.grp->SetName("G");
    t.grp->SetLayerNo(3);
    cdb.AddData(t.grp);
    const VCElmAttr a = SampleAttr();
    t.elm = VCElmClone(new VLine(0, 0, 1, 2), &a);
    t.elm->SetName("E");
    t.elm->SetLink("L");
    t.elm->SetFlag(0x00300001, 0);
    const BYTE ud[2] = {0xAA, 0xBB};
    t.elm->SetUserData("u", ud, 2);
    VCElmFace face{2, 3, 4, 5, 6, 1};
    t.elm->SetElmFace(VCElmFaceClone(&face));
    t.grp->AddData(t.elm);
    t.blk = VCBlkClone();
    t.blk->SetName("B");
    t.grp->AddData(t.blk);
    t.parts = VCPartsClone();
    t.parts->SetName("Pa");
    t.grp->AddData(t.parts);
    t.partsElm = VCPartsElmClone();
    t.partsElm->SetName("PE");
    t.parts->AddData(t.partsElm);
    const int pack = cdb.CreateVCPack();
    cdb.GetVCPack(pack)->AddData(t.elm);
    const int mat = cdb.CreateVCMat();
    VGMatrix m;
    m.Scale(2.0);
    cdb.GetVCMat(mat)->SetVGMat(m, 7);
    t.elm->SetMatNo(mat);
    return t;
}
