#pragma once
// The figures the placement commands draw, as plain shapes on the paper: the north arrow, the scale
// bar and the mesh sheet. The commands turn them into records; the tests read them directly.

#include "CString.h"
#include "VGMatrix.h"
#include "VLine.h"
#include "VRect.h"
#include "VShape.h"
#include "VTypes.h"

#include <memory>
#include <vector>

struct VCadMeshPrm;

// The most marks, lines or ticks one placement lays out; more is refused as a mistyped setting.
constexpr long VSETUP_MAX_MARKS = 100000;

// ---- north arrow
struct AddHouiDlgPrm {
    double width = 10.0;  // "横", paper mm
    double height = 30.0; // "縦"
};
static_assert(sizeof(AddHouiDlgPrm) == 16, "stored raw, 16 bytes");

// The four lines of the arrow on the paper: scaled to the size, turned by angle and put at point.
std::vector<VLine> VCadHouiLines(const AddHouiDlgPrm& prm, const double& angle, const VPt& point);
// 1 when the size can be drawn (both sides above zero and finite).
int VCadHouiPrmOk(const AddHouiDlgPrm& prm);

// ---- scale bar
struct AddScaleDlgPrm {
    double length = 300.0; // real units
    double pitch = 100.0;  // real units
    double tick = 6.0;     // paper mm
    double text = 5.0;     // paper mm
};
static_assert(sizeof(AddScaleDlgPrm) == 32, "stored raw, 32 bytes");

// The bar's shapes in the order they are stored, on the paper with its start at the origin; scale
// is the paper length of one real unit (1 without a coordinate system).
std::vector<std::unique_ptr<VShape>> VCadScaleShapes(const AddScaleDlgPrm& prm, const double& scale);
// An empty text when the bar can be laid out, else the message that tells why not.
CString VCadScalePrmError(const AddScaleDlgPrm& prm);

// ---- mesh sheet
// One shape of the sheet with the layer it goes on.
struct VCadMeshItem {
    std::unique_ptr<VShape> shape;
    int layer = -1;
};

// What the sheet holds, in user coordinates, in the order the parts record stores it.
struct VCadMeshSheet {
    std::vector<VCadMeshItem> frames; // inner, then outer frame edges
    std::vector<VCadMeshItem> ticks;
    std::vector<VCadMeshItem> texts;
    std::vector<VCadMeshItem> marks; // register marks or grid lines (the inner parts element)
    CString error;                   // why nothing (or not everything) could be built

    bool Empty() const { return frames.empty() && ticks.empty() && texts.empty() && marks.empty(); }
};

// Builds the sheet over the paper rectangle area; toPaper is the coordinate system's user-to-paper
// matrix (null: user and paper coincide). A setting that cannot be laid out leaves the sheet empty
// with the reason in error.
VCadMeshSheet VCadMeshBuild(const VCadMeshPrm& prm, const VRect& area, const VGMatrix* toPaper);

// The value text of a coordinate: prefix, the value divided by the scale with the decimals, suffix.
CString VCadMeshValueText(const VCadMeshPrm& prm, const CString& prefix, const double& value);
