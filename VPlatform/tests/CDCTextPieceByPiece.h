#pragma once
// Text pieces drawn one at a time, as a caller without the pieces' call would: each piece's mode
// and world set, its text put out, the context's own mode and world put back. The pieces' call
// is held to the pixels this gives.

#include "CDC.h"

#include <vector>

// A piece's world: turned by the angle whose cosine is c and sine s (scaled with them), its second
// axis mirrored by mirror -1, moved to (x, y).
inline XFORM TurnedPieceWorld(double c, double s, double x, double y, double mirror = 1)
{
    XFORM w;
    w.eM11 = static_cast<float>(c);
    w.eM12 = static_cast<float>(s);
    w.eM21 = static_cast<float>(-s * mirror);
    w.eM22 = static_cast<float>(c * mirror);
    w.eDx = static_cast<float>(x);
    w.eDy = static_cast<float>(y);
    return w;
}

inline void TextOutPieceByPiece(CDC& dc, const std::vector<CDC::VTextPiece>& pieces)
{
    for (const CDC::VTextPiece& p : pieces) {
        const int mode = dc.GetGraphicsMode();
        XFORM w;
        dc.GetWorldTransform(&w);
        dc.SetGraphicsMode(p.mode);
        dc.SetWorldTransform(&p.xform);
        dc.TextOut(p.x, p.y, p.text, p.count);
        dc.SetWorldTransform(&w);
        dc.SetGraphicsMode(mode);
    }
}
