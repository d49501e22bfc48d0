#pragma once
// The geometry of a traverse figure as a list of parts, worked out once from the known points
// and the rows; the on-drawing figure turns the parts into point records, lines and texts with
// item tags, the printable figure into marks and names under the item switches.

#include "TravDesc.h"
#include "TravRec.h"
#include "VPt.h"

#include <vector>

enum VTravFigKind : int {
    VTRAVFIG_POINT = 0,  // a point (record on the drawing, mark and name when printed)
    VTRAVFIG_ORIENT,     // orientation line towards the 後視点 or 視準点 (item 2)
    VTRAVFIG_REF,        // reference-direction line of a station (item 2)
    VTRAVFIG_LEG,        // traverse leg (item 1)
    VTRAVFIG_DIST,       // distance text along a leg (item 20)
    VTRAVFIG_DIR,        // direction-angle text along a leg (item 21)
    VTRAVFIG_ANGLE,      // observed-angle text at a vertex (item 22)
};

// Item tag of known-point row k.
constexpr int VTRAVFIG_KNOWN_TAG = 1000000;
// No tag.
constexpr int VTRAVFIG_NOTAG = -1;

struct VTravFigPart {
    int kind = VTRAVFIG_POINT;
    int tag = VTRAVFIG_NOTAG;
    VPt p1;              // point, line start, text base point or vertex
    VPt p2;              // line end or text direction point
    double value = 0.0;  // distance or angle shown by a text
    double theta = 0.0;  // direction of an angle text
    CString name;        // point name
    bool printMark = true;  // a printed point gets its mark (the closed 基準点 only without rows)
};

// The figures of the three traverses (the descriptions' figure operations).
std::vector<VTravFigPart> VTravFigureClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                            const double& markSize);
std::vector<VTravFigPart> VTravFigureLink(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                          const double& markSize);
std::vector<VTravFigPart> VTravFigureOpen(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                          const double& markSize);

// The radial and inverse calculations' figures: the station, its orientation and the legs of the
// computed rows (the inverse calculations also show targets not yet computed; a free station
// that is not valid draws no legs).
std::vector<VTravFigPart> VTravFigureRadial(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                            const double& markSize);
std::vector<VTravFigPart> VTravFigureRadialFree(const TravPtRec* known, BYTE flags,
                                                const std::vector<TravObsRec>& rows, const double& markSize);
std::vector<VTravFigPart> VTravFigureInverse(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                             const double& markSize);
std::vector<VTravFigPart> VTravFigureChain(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                           const double& markSize);
std::vector<VTravFigPart> VTravFigureInverseFree(const TravPtRec* known, BYTE flags,
                                                 const std::vector<TravObsRec>& rows, const double& markSize);

// The parts of a traverse figure; markSize gives the orientation length of a point known by
// direction only (5 marks).
std::vector<VTravFigPart> VTravFigureParts(const VTravDesc& desc, const TravPtRec* known,
                                           BYTE flags, const std::vector<TravObsRec>& rows,
                                           const double& markSize);

// The length of an orientation line: to the point itself when it has a position, else five marks
// or the first leg when that is shorter.
double VTravOrientLength(const TravPtRec& orient, const TravPtRec& station, const std::vector<TravObsRec>& rows,
                         const double& markSize);
