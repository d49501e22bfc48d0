/*
 * Gives each quantity its own display digits and all of them one shared calculation rule.
 */
#include "VCadRnd.h"

VCadRnd::VCadRnd()
{
    static const BYTE kDispDigits[kVCadRndNum] = {3, 3, 3, 4, 7, 6, 3, 2, 3, 3};
    for (int i = 0; i < kVCadRndNum; ++i) {
        disp[i].SetRound(kDispDigits[i], 5, 1);
        calc[i].SetRound(15, 5, 1);
    }
    // Must follow the loop, which also sets this entry.
    disp[VCADRND_CHISEKI].SetRound(2, 0, 1);
}

void VCadRndSetChisekiDefault(VCadRnd* rnd)
{
    if (rnd) rnd->disp[VCADRND_CHISEKI].SetRound(2, 0, 1);
}
