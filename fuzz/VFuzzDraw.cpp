/*
 * Passes each page's records to that page's renderer and drops the result, so drawing fails a run
 * only by crashing, hanging or tripping a sanitizer.
 */
#include "VFuzzDraw.h"

#include "VCCdb.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadTreePictures.h"

#include <cstdio>
#include <cstdlib>

namespace vfuzz {

void DrawTree(VCadDraw& draw, const VGdbRec* root)
{
    if (!root) return;
    (void)VCadTreePictures(draw, root);
}

void DrawDoc(VCadDoc& doc)
{
    for (int i = 0; i < doc.GetPageNum(); ++i) {
        VCadPage* p = doc.GetPage(i);
        if (p && p->draw && p->cdb) DrawTree(*p->draw, p->cdb.get());
    }
}

void Disagree(const char* what)
{
    std::fprintf(stderr, "vfuzz: %s\n", what);
    // Raises SIGABRT, on which the plain driver saves the current input.
    std::abort();
}

} // namespace vfuzz
