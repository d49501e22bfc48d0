/*
 * Copies display parameters by value, so the two blocks share nothing.
 */
#include "VCImagePrm.h"

VCImagePrm* VCImagePrmClone(const VCImagePrm* from) { return from ? new VCImagePrm(*from) : new VCImagePrm; }
