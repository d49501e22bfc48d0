#pragma once
// The integer bounding box every record caches, in thousandths of a paper unit. A left side at
// the largest value marks the box empty; the other sides of an empty box mean nothing.
//
// The sides are 64-bit: at 1:1000 a 32-bit side ends 2,147 km from the paper, short of the
// plane coordinates of much of Japan on its UTM zones, and a drawing past it was cut there and
// drawn nowhere. Boxes are never stored, so a drawing's bytes are the same either way.

#include <cstdint>

class VRect;
struct VPt;

// The integer of one side.
using VGdbCoord = std::int64_t;

// Sides stop at ±2^61 thousandths (2.3e12 m of paper), far past any coordinate the program
// takes, so that a side's difference, a cell of it or a side grown by a unit never overflows.
constexpr VGdbCoord VGDBRECT_LIMIT = VGdbCoord(1) << 61;

// Thousandths to paper units and back; the way back truncates toward zero and saturates at
// ±VGDBRECT_LIMIT (not-a-number is 0).
double VGdbRectLtoD(const VGdbCoord& v);
VGdbCoord VGdbRectDtoL(const double& v);

class VGdbRect {
public:
    static constexpr VGdbCoord kEmpty = INT64_MAX;

    VGdbCoord left = kEmpty;
    VGdbCoord bottom = 0;
    VGdbCoord right = 0;
    VGdbCoord top = 0;

    VGdbRect() = default;
    VGdbRect(const VGdbRect&) = default;
    VGdbRect& operator=(const VGdbRect&) = default;
    // Not virtual: every record holds one, and a table of functions would add a third to it.

    void Init() { left = kEmpty; }
    int IsDataOk() const { return left != kEmpty ? 1 : 0; }

    void Set(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t);
    void Set(const VRect& rect);
    int Get(VGdbCoord* l, VGdbCoord* b, VGdbCoord* r, VGdbCoord* t) const;
    int Get(VRect* rect) const;

    void Add(const VGdbCoord& x, const VGdbCoord& y);
    void Add(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t);
    void Add(const VPt& p);
    void Add(const VRect& rect);
    void Add(const VGdbRect& other);

    int IsOK(const VGdbCoord& x, const VGdbCoord& y) const;
    int IsOK(const VGdbCoord& l, const VGdbCoord& b, const VGdbCoord& r, const VGdbCoord& t) const;
    int IsOK(const VPt& p) const;
    int IsOK(const VRect& rect) const;
    int IsOK(const VGdbRect& other) const;
};
