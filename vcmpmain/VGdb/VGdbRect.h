#pragma once
// The integer bounding box every record caches, in thousandths of a paper unit. A left side at
// the largest value marks the box empty; the other sides of an empty box mean nothing.
//
// The sides are 64-bit: at 1:1000 a 32-bit side ends 2,147 km from the paper, short of the
// plane coordinates of much of Japan on its UTM zones, and a drawing past it was cut there and
// drawn nowhere. Boxes are never stored, so a drawing's bytes are the same either way. A record
// holds its box in a VGdbRectSlot, half the size.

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
    // IsOK of a box both of which are known, inline: a walk of a view asks it of every record.
    bool Touches(const VGdbRect& o) const
    {
        return o.right >= left && right >= o.left && o.top >= bottom && top >= o.bottom;
    }
};

// A box as a record caches it: 32-bit sides, which hold every box within 2,147,483 paper units
// exactly, in 16 bytes where the box itself takes 32 (a survey point is two records, a million
// points two million boxes). A box reaching further is marked wide, and its record keeps it whole
// elsewhere (VGdbRec). Internal to the records.
class VGdbRectSlot {
public:
    // Forgets the box; whether one was ever held wide is kept.
    void Init() { m_l = kNone; }
    bool IsWide() const { return m_l == kWide; }
    // Whether a wide box was held since the slot last held a narrow one (its record keeps that
    // one until told).
    bool HadWide() const { return m_l == kWide || (m_l == kNone && m_b == kWide); }
    // The box, where it is known and narrow.
    bool Get(VGdbRect* box) const
    {
        if (m_l == kNone || m_l == kWide) return false;
        box->left = m_l;
        box->bottom = m_b;
        box->right = m_r;
        box->top = m_t;
        return true;
    }
    // Holds box, or forgets it when it is empty; false, with the slot marked wide, where a side
    // lies past 32 bits.
    bool Put(const VGdbRect& box)
    {
        if (!box.IsDataOk()) {
            Init();
            return true;
        }
        if (!Narrow(box.left) || !Narrow(box.bottom) || !Narrow(box.right) || !Narrow(box.top)) {
            m_l = m_b = kWide;
            return false;
        }
        m_l = static_cast<std::int32_t>(box.left);
        m_b = static_cast<std::int32_t>(box.bottom);
        m_r = static_cast<std::int32_t>(box.right);
        m_t = static_cast<std::int32_t>(box.top);
        return true;
    }

private:
    static constexpr std::int32_t kNone = INT32_MAX, kWide = INT32_MIN;
    static bool Narrow(VGdbCoord v) { return v > kWide && v < kNone; }
    // An unknown box keeps in m_b whether it was wide.
    std::int32_t m_l = kNone, m_b = 0, m_r = 0, m_t = 0;
};
