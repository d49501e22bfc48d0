#pragma once
// The raster images under the pointer, for the commands that work on a picked image: the page's
// search with its switches narrowed to image records, then put back as they were.

#include <vector>

class VCImage;
class VDocMgr;
struct VPt;

// Every image record the search finds at paper, nearest first; empty without a view or page.
std::vector<VCImage*> VCadOpsPickImages(VDocMgr* manager, const VPt& paper);
