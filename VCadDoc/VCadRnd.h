#pragma once
// The rounding table of a drawing's numbers: a display rule and a calculation rule per quantity,
// and the style of angle texts.

#include "VRound.h"
#include "VTypes.h"

// Quantity indexes of the rules.
enum VCADRNDID : int {
    VCADRND_OTHER = 0,
    VCADRND_COORD = 1,
    VCADRND_DIST = 2,
    VCADRND_ANGLE = 3,
    VCADRND_AREA = 4,
    VCADRND_AREA2 = 5,
    VCADRND_HEIGHT = 6,
    VCADRND_CHISEKI = 7,
    VCADRND_SPARE1 = 8,
    VCADRND_SPARE2 = 9,
};

constexpr int kVCadRndNum = 10;

struct VCadRnd {
    VRound disp[kVCadRndNum];
    VRound calc[kVCadRndNum];
    // 0 packed, 1 with degree/minute/second marks, 2 hyphens, 3 blanks.
    BYTE angTextMode = 0;

    VCadRnd();
};

// The cadastral-area display rule that older drawings and new documents are given.
void VCadRndSetChisekiDefault(VCadRnd* rnd);
