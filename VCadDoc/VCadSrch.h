#pragma once
// The search engine of a drawing page: the nearest record and every record within the pick
// aperture around the cursor, the records inside or crossing an area, and the snap to the
// characteristic points of the records near the cursor. It works in paper coordinates; the
// caller hands the view's paper-to-device matrix, from which the aperture (screen dots) becomes
// paper units.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class CDC;
class CFile;
class VCBuff;
class VCMat;
class VCadSw;
class VGdbRec;
class VMatrix;
class VShape;
struct VCadSnapRes;
struct VPt;
struct RECT;

// Which record a pick returns for an element found below a part.
enum VCS_DATA_MODE : int {
    VCS_DATA_ELM = 0,      // the element record itself
    VCS_DATA_PARTSELM = 1, // the parts element that holds it
    VCS_DATA_PARTS = 2,    // the parts record above it
};

// Search flags.
constexpr unsigned short VCSRCH_CROSS = 0x0001;  // area: crossing the outline; point: -
constexpr unsigned short VCSRCH_IN = 0x0002;     // area: wholly inside; point: inside a closed shape
constexpr unsigned short VCSRCH_FACE = 0x0004;   // area: a face that contains the area
constexpr unsigned short VCSRCH_HIDE = 0x0100;   // hidden records (0x1) may be found
constexpr unsigned short VCSRCH_FLAG20 = 0x0200; // records flagged 0x20 may be found
constexpr unsigned short VCSRCH_FLAG80 = 0x0400; // records flagged 0x80 may be found
constexpr unsigned short VCSRCH_ALL = 0x1000;    // records flagged 0x10 too, and no switch test
constexpr unsigned short VCSRCH_NOCALC = 0x4000; // the rules on 0x20 and 0x80 are not applied

// Snap types.
constexpr unsigned short VCSNAP_FREE = 0x0001;
constexpr unsigned short VCSNAP_END = 0x0002;
constexpr unsigned short VCSNAP_CROSS = 0x0004;
constexpr unsigned short VCSNAP_MID = 0x0008;
constexpr unsigned short VCSNAP_ON = 0x0010;
constexpr unsigned short VCSNAP_VERT = 0x0020;
constexpr unsigned short VCSNAP_TANGENT = 0x0040;
constexpr unsigned short VCSNAP_CENTER = 0x0080;
constexpr unsigned short VCSNAP_DIV = 0x0100;
constexpr unsigned short VCSNAP_GRID = 0x0200;
constexpr unsigned short VCSNAP_SPOINT = 0x0400;
constexpr unsigned short VCSNAP_REF = 0x0800;
constexpr unsigned short VCSNAP_RASTER = 0x1000;
// Any of these makes Snap search the records near the cursor.
constexpr unsigned short VCSNAP_SEARCHMASK = 0xE5FE;

class VCadSrch {
public:
    VCadSrch();
    // Takes the search flags, snap types, division count and aperture; the switch table, data
    // mode and options start at their defaults.
    VCadSrch(const VCadSrch& other);
    // Copies the same four settings; switch table, data mode and options stay.
    VCadSrch& operator=(const VCadSrch& other);
    virtual ~VCadSrch();

    void SetVCadSw(VCadSw* sw);
    VCadSw* GetVCadSw() const;
    void SetSrchDataMode(VCS_DATA_MODE mode);
    VCS_DATA_MODE GetSrchDataMode() const;
    // mode 0 assigns, 1 sets, 2 keeps only these, 3 clears; other modes change nothing.
    void SetSrchFlag(unsigned short bits, int mode);
    unsigned short GetSrchFlag() const;
    int IsSrchFlag(unsigned short bits) const;
    void SetLayerIsTopMode(int on);
    int GetLayerIsTopMode() const;
    void SetPosAreaSize(int dots);
    int GetPosAreaSize() const;
    // The aperture in paper units.
    double GetPosAreaSizeP(const VMatrix& paperToDevice) const;

    // Point search: the nearest record within the aperture, or every one, nearest first (at most
    // 30), appended to out.
    VGdbRec* Srch(const VMatrix& paperToDevice, const VGdbRec* root, const VPt* at) const;
    int Srch(const VMatrix& paperToDevice, const VGdbRec* root, const VPt* at, VCBuff* out) const;
    int Srch(const VMatrix& paperToDevice, const VCBuff* recs, const VPt* at, VCBuff* out) const;
    // Area search: every record inside, crossing or (as a face) containing the area, by the
    // flags 0x0001, 0x0002 and 0x0004, in tree order; appended to out.
    int Srch(const VMatrix& paperToDevice, const VGdbRec* root, const VShape* area, VCBuff* out) const;
    int Srch(const VMatrix& paperToDevice, const VCBuff* recs, const VShape* area, VCBuff* out) const;

    // Snap types: mode as SetSrchFlag, without exclusions.
    void SetSnapType(unsigned short bits, int mode);
    // Switches one type on with its exclusions (end / on the line / perpendicular; midpoint /
    // division); a combination of bits changes nothing.
    void SetSnapTypeOn(unsigned short bit);
    int IsSnapType(unsigned short bits) const;
    unsigned short GetSnapType() const;
    void SetSrhcDivCnt(int n);
    int GetDivCnt() const;
    // Snaps the paper point at; 1 when a point was found. paperOut may be at itself.
    int Snap(const VMatrix& paperToDevice, const VGdbRec* root, const VPt& at, const VPt* base, const VCMat* mat,
             VPt* paperOut, VPt* userOut, VCadSnapRes* res) const;
    int Snap(const VMatrix& paperToDevice, const VCBuff* recs, const VPt& at, const VPt* base, const VCMat* mat,
             VPt* paperOut, VPt* userOut, VCadSnapRes* res) const;
    // The snap mark, the aperture ticks and the label, in inverting modes: drawing the same
    // picture again erases it. client, when given, is the window's client rectangle that keeps
    // the label inside.
    void DrawSnapCursor(CDC* dc, const VMatrix& paperToDevice, const VPt& at, const VPt& snapped, int* kind,
                        CString* label, const RECT* client = nullptr) const;

    // 18-byte settings record, version 1.
    int Write(CFile* f) const;
    int Read(CFile* f);

    struct Settings;
    const Settings& GetSettings() const { return *m_p; }

private:
    std::unique_ptr<Settings> m_p;
};

// The record filter: mode 0 the pick rules, any other value the snap rules.
int VIsVCadSrchOK(const VGdbRec* rec, const VCadSrch* srch, int mode);
