#pragma once
// A SIMA file brought into a drawing's calculation block: the coordinate list registered with its
// figure, and with parcels, each parcel made an area element whose vertices become (or move) points
// of the point table. The window shows the messages and brings its panes and view up to date.

#include "CString.h"
#include "VRect.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CWnd;
class VCBlk;
class VCCdb;
class VCadDocRectWalk;
class VDocMgr;
class VGBuff;
class VGdbRec;
class VMatrix;
class VSurvCompWork;

// A parcel registered without its area, and why the area could not be computed (its sides cross).
struct VCadSIMAUncomputed {
    CString title;
    CString reason;
};

// What an import registered, for the window to show.
struct VCadSIMAImported {
    VGdbRec* listRec = nullptr; // the coordinate list's record; null when it was not registered
    // The list's extent under the view's matrix and the box it is drawn in, each when hasBox or
    // hasDrawn says it was found.
    VRect listBox, listDrawn;
    int hasBox = 0, hasDrawn = 0;
    // The walk both were taken from, for the list's preview to fit it by.
    std::shared_ptr<const VCadDocRectWalk> listWalk;
    // In file order; the user is told of them, as the area command tells of its own.
    std::vector<VCadSIMAUncomputed> uncomputed;
};

// The settings an import is made under.
struct VCadSIMAImportPrm {
    bool asAreas = false;             // parcels become area elements (else polylines among shapes)
    BYTE numbering = 0;               // bit 0: a point's name is its number
    const VMatrix* viewMat = nullptr; // the view's matrix the list's extent is taken under
    CWnd* parent = nullptr;           // the window the new elements are made for
};

// Reads path into blk of cdb and registers what it holds in work (may be null). shapes receives the
// figure shapes read beside the points, owned by the caller. 1 on success; 0 with nothing
// registered when the file cannot be opened or read (the last error says why where it is known).
int VCadImportSIMA(const CString& path, VDocMgr* man, VCCdb* cdb, VCBlk* blk, VSurvCompWork* work,
                   const VCadSIMAImportPrm& prm, VGBuff* shapes, VCadSIMAImported* out);

// Puts a new calculation record in blk and in work (may be null), stamped with time t; returns rec.
VGdbRec* VCadRegisterCalcRec(VGdbRec* rec, VCBlk* blk, VSurvCompWork* work, const std::int64_t& t);
