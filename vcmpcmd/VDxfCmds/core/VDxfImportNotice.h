#pragma once
// The one word the import says at its end: what it left out, by kind and count, what it dropped
// as damaged, and the image files it did not find. Nothing to say gives an empty text.

#include "CString.h"

#include <vector>

class VDxfLeftOut;

// nothingImported: the file gave no record at all, which the text then says first.
CString VDxfImportNotice(const VDxfLeftOut& leftOut, const VDxfLeftOut& damaged,
                         const std::vector<CString>& missingImages, bool nothingImported);
