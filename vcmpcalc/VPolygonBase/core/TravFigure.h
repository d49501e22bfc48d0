#pragma once
// The geometry of a traverse figure as figure parts, worked out once from the known points and the
// rows: points, legs (figure line 1) and their distance and direction texts, orientation and
// reference lines (figure line 2) and the observed angles, tagged with their rows; the frame draws
// the work figure and the printed figure from them.

#include "TravDesc.h"
#include "TravRec.h"
#include "VCalcFig.h"

#include <vector>

// Item tag of known-point row k.
constexpr int VTRAVFIG_KNOWN_TAG = 1000000;

// The figures of the three traverses (the descriptions' figure operations).
VCalcFig VTravFigureClosed(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                           const double& markSize);
VCalcFig VTravFigureLink(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                         const double& markSize);
VCalcFig VTravFigureOpen(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                         const double& markSize);

// The radial and inverse calculations' figures: the station, its orientation and the legs of the
// computed rows (the inverse calculations also show targets not yet computed; a free station
// that is not valid draws no legs).
VCalcFig VTravFigureRadial(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                           const double& markSize);
VCalcFig VTravFigureRadialFree(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                               const double& markSize);
VCalcFig VTravFigureInverse(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                            const double& markSize);
VCalcFig VTravFigureChain(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                          const double& markSize);
VCalcFig VTravFigureInverseFree(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                const double& markSize);

// The figures of the traverses observed by azimuth: each known station with a reference line due
// north (five marks, or the first leg when shorter), the legs with their distances and azimuths.
VCalcFig VTravFigureClosedHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                             const double& markSize);
VCalcFig VTravFigureLinkHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                           const double& markSize);
VCalcFig VTravFigureOpenHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                           const double& markSize);
VCalcFig VTravFigureRadialHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                             const double& markSize);
VCalcFig VTravFigureRadialFreeHA(const TravPtRec* known, BYTE flags, const std::vector<TravObsRec>& rows,
                                 const double& markSize);

// The parts of a traverse figure; markSize gives the orientation length of a point known by
// direction only (5 marks).
VCalcFig VTravFigureParts(const VTravDesc& desc, const TravPtRec* known, BYTE flags,
                          const std::vector<TravObsRec>& rows, const double& markSize);

// The length of an orientation line: to the point itself when it has a position, else five marks
// or the first leg when that is shorter.
double VTravOrientLength(const TravPtRec& orient, const TravPtRec& station, const std::vector<TravObsRec>& rows,
                         const double& markSize);
