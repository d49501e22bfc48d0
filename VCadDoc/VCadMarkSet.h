#pragma once
// The survey point marks of a render pass's run of points, for leaving out a mark that a later
// point's mark sets again: the pixel each mark lands on and the state it is drawn in. Internal
// to the renderer.

#include "CRect.h"
#include "VGdiTypes.h"

#include <cstdint>
#include <vector>

// What a named survey point's mark is drawn in on the screen: while a pass's pens are plain
// (VCadDrawPlainPens) the pen and brush SetElmAttr selects for it follow from these alone.
struct VCadDrawMarkState {
    DWORD flags = 0;
    int id = 0;
    BYTE pen = 0, color = 0, faceColor = 0, attrFlags = 0, hatch = 0;
    bool operator==(const VCadDrawMarkState& o) const
    {
        return flags == o.flags && id == o.id && pen == o.pen && color == o.color && faceColor == o.faceColor &&
               attrFlags == o.attrFlags && hatch == o.hatch;
    }
    bool operator!=(const VCadDrawMarkState& o) const { return !(*this == o); }
};

// Where and in what state a named survey point's screen drawing sets its mark's pixels; known only
// where the pass's own way draws it in a state of the kind above and the pixels it sets replace
// what lies under them.
struct VCadDrawSurveyMark {
    bool known = false;
    int x = 0, y = 0;
    VCadDrawMarkState state;
};

// A survey point waiting in the render pass: the flags of it and of every record above it, as the
// pass finds them (hasFlags), with its named table where the pass found that too, and what
// measuring its name found for drawing it: its device position (hasDevice) and its mark.
class VGdbTbl;
struct VCadDrawSurveyPoint {
    DWORD flags = 0;
    bool hasFlags = false;
    const VGdbTbl* named = nullptr;
    bool hasDevice = false;
    double dx = 0.0, dy = 0.0;
    VCadDrawSurveyMark mark;
};

// The marks met so far, from the last of a run backwards: for each pixel, the state of the latest
// mark set there. A run dense on its device keeps a byte a pixel of the device's clip box (with a
// margin marks reach in from); a sparse one a table sized by the run, so that a run of a few points
// on a large screen costs a few entries.
class VCadMarkSet {
public:
    // Forgets every mark, with room for count of them on a device clipped to clip.
    void Reset(size_t count, const CRect& clip);
    // Whether a mark met before (a later one) was set at mark's pixel in mark's state; mark
    // becomes the one met at its pixel. False for a mark not known.
    bool Repainted(const VCadDrawSurveyMark& mark);

private:
    struct Cell {
        std::int32_t x, y;
        // 1 + the state's index; 0 for an empty cell.
        std::uint32_t state;
    };
    // 1 + the index of state, 0 when the table of states is full.
    std::uint32_t StateNo(const VCadDrawMarkState& state);

    // The pixels of m_box, a row after another; empty for a sparse run.
    CRect m_box;
    std::vector<std::uint8_t> m_pixels;
    std::vector<Cell> m_cells;
    size_t m_mask = 0;
    size_t m_used = 0;
    std::vector<VCadDrawMarkState> m_states;
    std::uint32_t m_lastState = 0;
};
