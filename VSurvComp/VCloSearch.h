#pragma once
// The first meeting of a clothoid with another figure, searched over the whole length followed.
// The caller gives the signed gap between the clothoid point at curve length L and the figure
// (a distance, so that it changes by at most the length walked) and its derivative along L.

#include <functional>

struct VCloGap {
    double g = 0.0;  // signed gap; 0 on the figure
    double dg = 0.0; // dg / dL, at most 1 in size
};

struct VCloHit {
    bool found = false;
    double L = 0.0; // where found; the searched length when not
};

// Crossings are bracketed by sign changes of the gap and refined to rounding; a touch without a
// sign change counts where the gap comes within touch. step is the longest step taken near the
// figure, short enough that the gap turns at most once within it (a fraction of the radii of both
// figures). With skipStart a start on the figure does not count and the next meeting is searched.
// Nothing is found for a non-finite gap or a length or step that is not positive.
VCloHit VCloSearchFirst(const std::function<VCloGap(double)>& gap, double lmax, double step, double touch,
                        bool skipStart = false);
