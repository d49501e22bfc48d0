#pragma once
// The integer bounding box every record caches, in thousandths of a paper unit. A left side at
// the largest int32 marks the box empty; the other sides of an empty box mean nothing.

#include <cstdint>

class VRect;
struct VPt;

// Thousandths to paper units and back; the way back truncates toward zero and saturates at the
// int32 range (the empty marker itself is never produced from a finite value).
double VGdbRectLtoD(const std::int32_t& v);
std::int32_t VGdbRectDtoL(const double& v);

class VGdbRect {
public:
    static constexpr std::int32_t kEmpty = 2147483647;

    std::int32_t left = kEmpty;
    std::int32_t bottom = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;

    VGdbRect() = default;
    VGdbRect(const VGdbRect&) = default;
    VGdbRect& operator=(const VGdbRect&) = default;
    // Not virtual: every record holds one, and a table of functions would add a third to it.

    void Init() { left = kEmpty; }
    int IsDataOk() const { return left != kEmpty ? 1 : 0; }

    void Set(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t);
    void Set(const VRect& rect);
    int Get(std::int32_t* l, std::int32_t* b, std::int32_t* r, std::int32_t* t) const;
    int Get(VRect* rect) const;

    void Add(const std::int32_t& x, const std::int32_t& y);
    void Add(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t);
    void Add(const VPt& p);
    void Add(const VRect& rect);
    void Add(const VGdbRect& other);

    int IsOK(const std::int32_t& x, const std::int32_t& y) const;
    int IsOK(const std::int32_t& l, const std::int32_t& b, const std::int32_t& r, const std::int32_t& t) const;
    int IsOK(const VPt& p) const;
    int IsOK(const VRect& rect) const;
    int IsOK(const VGdbRect& other) const;
};
