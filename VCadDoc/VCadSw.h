#pragma once
// The switch table of a page: for every value a record's properties can take, whether records
// with that value are drawn (or drawn grey), found by the pick search and used by the snap; and
// the record filters that apply a table to one record.

#include "VBuffer.h"
#include "VTypes.h"

class CFile;
class VCCdb;
class VCGrp;
class VGdbRec;
struct VCElmAttr;

// The switch kinds: the index of a table; the cell index is the property's value.
enum VCADSWID : int {
    VCADSWID_LAYER = 0,
    VCADSWID_TYPE = 1,
    VCADSWID_PEN = 2,
    VCADSWID_COLOR = 3,
    VCADSWID_LINE = 4,
    VCADSWID_DISPNO = 5,
    VCADSWID_ARROW = 6,
    VCADSWID_FONT = 7,
    VCADSWID_MAT = 8,    // matrix number + 1
    VCADSWID_SHAPE = 9,  // element kind
    VCADSWID_REC = 10,   // record id
    VCADSWID_SPARE = 11, // kept, stored and copied; no filter reads it
};
constexpr int VCADSWID_NUM = 12;

enum VCADSW : int {
    VCADSW_OFF = 0,
    VCADSW_ON = 1,
    VCADSW_GRAY = 2, // draw switches only
};

// Bits of a cell.
constexpr BYTE VCADSW_BIT_SNAP = 0x01;
constexpr BYTE VCADSW_BIT_SRCH = 0x02;
constexpr BYTE VCADSW_BIT_DRAW = 0x04;
constexpr BYTE VCADSW_BIT_GRAY = 0x08;

class VCadSw {
public:
    VCadSw();
    VCadSw(const VCadSw& other);
    VCadSw& operator=(const VCadSw& other);
    virtual ~VCadSw();

    // Every table empty; every index reads the default (all on) again.
    void Clear();

    // Queries read the table without growing it; cells beyond it read the table's default. -1 or a
    // kind outside 0..11 answers 1.
    VCADSW IsSnapOK(VCADSWID kind, int index);
    VCADSW IsSrchOK(VCADSWID kind, int index);
    VCADSW IsDrawOK(VCADSWID kind, int index);

    // Index -1 sets every cell the table holds now; only value 1 switches on (and 2 greys, for
    // drawing). A kind outside 0..11 changes nothing. A table holds the cells up to the highest one
    // set to something other than what it read.
    void SetSnapSw(VCADSWID kind, int index, VCADSW value);
    void SetSrchSw(VCADSWID kind, int index, VCADSW value);
    void SetDrawSw(VCADSWID kind, int index, VCADSW value);
    void SetSnapSwAll(VCADSW value);
    void SetSrchSwAll(VCADSW value);
    void SetDrawSwAll(VCADSW value);

    int Write(CFile* f) const;
    int Read(CFile* f);

    // The table of a kind, for tests and the dialogs that list it; null outside 0..11.
    const VBufferByte* GetTable(VCADSWID kind) const;

private:
    int Cell(VCADSWID kind, int index) const; // -1 outside the kinds or for a negative index
    void Store(VCADSWID kind, int index, BYTE value);
    void SetBit(VCADSWID kind, int index, VCADSW value, BYTE bit);
    void SetDraw(VCADSWID kind, int index, VCADSW value);

    VBufferByte m_tables[VCADSWID_NUM];
};

// The record filters; mode is handed to GetLayerNo and GetTypeNo (0 the nearest setting up the
// tree, otherwise the outermost ancestor's). Element records without a shape or attributes are
// refused: they cannot be drawn, found or snapped to.
int VIsDrawOK(const VGdbRec* rec, VCadSw* sw, int mode);
// The kinds whose table may answer off for drawing (a held cell or the default), as bits 1 << kind:
// a render pass asks this once and then tests only those kinds of each record.
unsigned VCadSwDrawOffKinds(const VCadSw* sw);
// VIsDrawOK testing only the kinds in `kinds`; the others are known to be on.
int VIsDrawOKKinds(const VGdbRec* rec, VCadSw* sw, int mode, unsigned kinds);
int VIsSrchOK(const VGdbRec* rec, VCadSw* sw, int unused, int mode);
int VIsSnapOK(const VGdbRec* rec, VCadSw* sw, int mode);
// 1 when a switch that applies to the element record is grey. Layer, type and pen numbers come
// from the caller (-1 skips); texts are tested with the colour byte.
int VIsDrawGray(VCadSw* sw, int layer, int type, int pen, const VCElmAttr* attr, const VGdbRec* rec);

// Live groups among the root's children, and a group's 0-based place among them (-1 none).
int GetVGdbGrpNum(const VCCdb* cdb);
int GetVGdbGrpIdx(const VCGrp* grp);
