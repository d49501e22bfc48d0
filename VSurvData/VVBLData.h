#pragma once
// The blocks of a point file (.vbl, .qlf): each holds the input of one calculation, carried as
// text between drawings and other tools. Kinds 1 to 4 are lists of points with latitude,
// longitude, plane coordinates and a height; kind 5 is a triangle network (VTRIPOLYData.h).

#include "CString.h"
#include "VSurvDataXYRow.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CFile;
class VGBuff;

enum VVBLID : int {
    VVBLID_NONE = 0,
    VVBLID_BLXY = 1,
    VVBLID_XYBL = 2,
    VVBLID_DIST = 3,
    VVBLID_MEN = 4,
    VVBLID_TRIPOLY = 5,
};

// The keyword line that opens a block of the kind; its closing line adds "END". Any other kind
// gives "BLXYDATA".
const char* VVBLKeyword(int id);

class VVBLData {
public:
    VVBLData() = default;
    VVBLData(const VVBLData&) = delete;
    VVBLData& operator=(const VVBLData&) = delete;
    virtual ~VVBLData() = default;

    virtual CString toString() const { return CString(); }
    virtual int writeFile(const CString& path) const;
    virtual int writeFile(CFile* file) const;
    // Every line of text to setStringLine; rows are appended to those held. 0 for an empty text.
    virtual int setString(const CString& text);
    // 1, or -1 for the block's own closing line.
    virtual int setStringLine(const CString&) { return 0; }
    virtual int readFile(const CString& path);
    virtual int readFile(CFile* file);
    // Appends the block's figure shapes; the caller owns out.
    virtual int createGElm(VGBuff*) const { return 0; }
    virtual VVBLID GetID() const { return VVBLID_NONE; }
};

// One point of a block of kinds 1 to 4. Flag 0x02: H is given; 0x04: a new run starts here;
// 0x08: that run is subtracted. Other bits are carried unchanged.
struct VBLXYElm {
    double B = 0.0; // degrees
    double L = 0.0; // degrees
    double X = 0.0;
    double Y = 0.0;
    double H = 0.0;
    BYTE Flag = 0;
    CString Name; // Shift-JIS, as held in the file
};

class VBLXYData : public VVBLData {
public:
    CString Name; // Shift-JIS; UTF-8 in the file
    std::int32_t Kei = 1;
    std::int32_t Type = 1;
    double B0 = 0.0;
    double L0 = 0.0;
    double F0 = 0.9999;
    std::vector<std::unique_ptr<VBLXYElm>> ElmArray;

    CString toString() const override;
    int setStringLine(const CString& line) override;
    int createGElm(VGBuff* out) const override;
    VVBLID GetID() const override { return VVBLID_BLXY; }

    void Init();
    int getElmNum() const { return static_cast<int>(ElmArray.size()); }
    // Null for an index outside the rows: a block read from a damaged file is never thrown out of.
    VBLXYElm* getElm(int i) const;
    void addElm(VBLXYElm* e);
    // 0 for an index outside the rows.
    int delElm(int i);
    void clearElm() { ElmArray.clear(); }

    // The rows as the slope records take them over: plane coordinates, height and flag byte.
    std::vector<VSurvDataXYRow> XYRows() const;
};

class VXYBLData : public VBLXYData {
public:
    VVBLID GetID() const override { return VVBLID_XYBL; }
};

class VSDistData : public VBLXYData {
public:
    VVBLID GetID() const override { return VVBLID_DIST; }
};

class VSMenData : public VBLXYData {
public:
    VVBLID GetID() const override { return VVBLID_MEN; }
};

// Key and fields of one line of a block: the text before the first comma and each text up to
// the next, leading blanks skipped. Shared by every block kind.
struct VVBLLine {
    explicit VVBLLine(const CString& line);
    CString key;
    // Field i (0 is the first after the key), empty when the line has fewer.
    CString Field(size_t i) const;
    // Field i holds a value.
    bool Has(size_t i) const { return i < fields.size() && !fields[i].IsEmpty(); }
    double Double(size_t i) const;
    std::int32_t Int(size_t i) const;
    std::vector<CString> fields;
};
