#pragma once
// A photograph's GPS tags as a plane position, apart from the tracking read's dialogs so that the
// tag reading builds (and is fuzzed) without them.

class VCImageTag;
struct VCalcKeiPrm;

// The plane position (x north, y east in the coordinate system prm) and the altitude of a
// photograph from its GPS tags; any output may be null. Every latitude counts as north and every
// longitude as east. 1 on success; the altitude is left as it was without its tag.
int VImgGetGpsPos(const VCalcKeiPrm& prm, VCImageTag* tag, double* x, double* y, double* altitude);
