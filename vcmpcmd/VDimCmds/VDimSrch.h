#pragma once
// The pick shared by the dimension commands: every element record within the pick aperture of a
// paper point, in the order the page's search lists them, broken into the pieces a dimension can
// measure (a rectangle into its sides, a polyline into its segments, a chain into its members, a
// circle through three points into its circle, an arc by angles into its three-point arc). Each
// command says which pieces it takes and in which form; the nearest piece wins, and of equal
// distances the first one found.

#include "VPt.h"

#include <functional>
#include <memory>

class VDocMgr;
class VGdbRec;
class VShape;

// The form a command measures a piece in (an arc as its full circle, say), in the piece's own
// coordinates, or null when the command does not take it.
using VDimPieceFilter = std::function<std::unique_ptr<VShape>(const VShape& piece)>;

struct VDimHit {
    const VGdbRec* rec = nullptr;
    // The measured form in the record's coordinates and the same on the paper.
    std::unique_ptr<VShape> own;
    std::unique_ptr<VShape> paper;
    // The record lies in the current coordinate system, so its own coordinates are current user ones.
    bool current = false;
};

// 1 with the nearest piece in hit; 0 when nothing the filter takes lies within the aperture.
int VDimSrchNear(VDocMgr* man, const VPt& paper, const VDimPieceFilter& take, VDimHit* hit);

// A paper point in the current user coordinates (itself without a current matrix record).
VPt VDimPaperToUser(VDocMgr* man, const VPt& paper);
// A point of a hit in current user coordinates: the record's own point when it is current, else the
// paper point converted.
VPt VDimHitUser(VDocMgr* man, const VDimHit& hit, const VPt& own, const VPt& paper);
