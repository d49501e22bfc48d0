#pragma once
// The base of every DXF record and of the records that own a list of others. Records tell their
// kind by GetID; the reader, the writer and the DXF commands never use run-time type information.

#include "VListRec.h"
#include "VTypes.h"

#include <new>

class CFile;
class VDxfTbl;

enum VDxfID {
    VDXF_REC = 0,
    VDXF_OBJECT = 1,
    VDXF_HEADER = 2,
    VDXF_LTYPETBL = 3,
    VDXF_LTYPE = 4,
    VDXF_LAYERTBL = 5,
    VDXF_LAYER = 6,
    VDXF_STYLETBL = 7,
    VDXF_STYLE = 8,
    VDXF_DICTIONARY = 9,
    VDXF_GROUP = 10,
    VDXF_BLOCKTBL = 11,
    VDXF_BLOCK = 12,
    VDXF_ARC = 13,
    VDXF_CIRCLE = 14,
    VDXF_DIMENSION = 15,
    VDXF_ELLIPSE = 16,
    VDXF_HPOLY = 17,
    VDXF_HLINE = 18,
    VDXF_HARC = 19,
    VDXF_HELLIPSE = 20,
    VDXF_HSPLINE = 21,
    VDXF_HPTRN = 22,
    VDXF_HATCH = 23,
    VDXF_IMAGEDEF = 24,
    VDXF_IMAGE = 25,
    VDXF_INSERT = 26,
    VDXF_LEADER = 27,
    VDXF_LINE = 28,
    VDXF_LWPOLYLINE = 29,
    VDXF_MTEXT = 30,
    VDXF_POINT = 31,
    VDXF_VERTEX = 32,
    VDXF_POLYLINE = 33,
    VDXF_SOLID = 34,
    VDXF_SPLINE = 35,
    VDXF_TEXT = 36,
    VDXF_3DFACE = 37,
    VDXF_XLINE = 38,
    VDXF_RAY = 39,
    VDXF_ATTDEF = 40,
    VDXF_ATTRIB = 41,
    VDXF_ATTRIBS = 42,
    VDXF_ENDSEC = 101,
    VDXF_ENDBLK = 102,
    VDXF_SEQEND = 103,
};

class VDxfRec : public VListRec {
public:
    VDxfRec();
    // A copy takes the handle and what the read found of the values, nothing else: it is in no
    // container, and UserData and UserIndex stay with the record they were set on. Every
    // record's copy follows this.
    VDxfRec(const VDxfRec& src);
    VDxfRec& operator=(const VDxfRec& src);
    // A record still in a container takes itself out and lowers the container's Count.
    virtual ~VDxfRec();

    virtual VDxfRec* Clone() const;
    virtual int GetParentNum() const;
    // -1: the direct container; 0 .. GetParentNum() - 1: the ancestors counted from the top.
    virtual VDxfTbl* GetParent(int level) const;
    virtual unsigned Read(const char* buf, unsigned len, unsigned pos);
    virtual int Write(CFile* file) const;
    virtual VDxfID GetID() const;

    DWORD Handle;
    // What the read found among the record's reals that is no finite number (VDXF_NOT_A_NUMBER,
    // VDXF_INFINITE); such values stand as 0. A copy keeps it.
    unsigned char NotFinite = 0;
    void* UserData;
    int UserIndex;
};

// A record that owns the records in its list and deletes them with itself.
class VDxfTbl : public VDxfRec, public VListTbl {
public:
    VDxfTbl();
    // A copy is an empty container: records are never shared or copied with it.
    VDxfTbl(const VDxfTbl& src);
    VDxfTbl& operator=(const VDxfTbl& src);
    ~VDxfTbl() override;

    // Refuses a null record and one that is already in a container.
    virtual int AddData(VDxfRec* rec);
    // Refuses a null record and one of another container; deletes the record it takes out.
    virtual int DelData(VDxfRec* rec);
    virtual VDxfRec* TopData() const;
    virtual VDxfRec* NextData(VDxfRec* rec) const;

    int Count;
};

// A copy of rec for Clone, owned by the caller; null when memory runs out.
template <class T> VDxfRec* VDxfCloneOf(const T& rec)
{
    try {
        return new T(rec);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
