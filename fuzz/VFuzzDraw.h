#pragma once
// Drawing what a reader accepted, as the view and the printer would: the renderer must survive
// whatever a reader lets through.

class VCadDraw;
class VGdbRec;
class VCadDoc;

namespace vfuzz {

// Draws root with draw on a small screen image and on a print-like image.
void DrawTree(VCadDraw& draw, const VGdbRec* root);
// Every page of the document with its own renderer.
void DrawDoc(VCadDoc& doc);
// Ends the run as a failure a sanitizer would report: a reader and its writer disagree.
[[noreturn]] void Disagree(const char* what);

} // namespace vfuzz
