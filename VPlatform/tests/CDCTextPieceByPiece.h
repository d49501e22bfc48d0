#pragma once
// Text pieces drawn one at a time, as a caller without the pieces' call would: each piece's mode
// and world set, its text put out, the context's own mode and world put back. The pieces' call
// is held to the pixels this gives.

#include "CDC.h"

#include <vector>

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
