#pragma once
// Records drawn onto a device context outside the page's own painting: as a preview in their own
// attributes, or as a rubber band that a second identical call takes off again (vector elements
// mixed with NOT-XOR, images inverted, texts as an inverted bitmap of the text).

class CDC;
class VCBuff;
class VCImage;
class VCadDraw;
class VGMatrix;
class VGdbRec;
class VMatrix;

void VCExDrawVCRec(VCadDraw* draw, CDC* dc, const VMatrix* paperToDevice, const VGdbRec* rec);
void VCExDrawVCRec(VCadDraw* draw, CDC* dc, const VMatrix* paperToDevice, const VCBuff* recs);

// userToPaper, when given, replaces each record's own matrix (callers that move records compose the
// move into paperToDevice and pass null here).
void VCExDrawVCRecRubber(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                         const VGdbRec* rec);
void VCExDrawVCRecRubber(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                         const VCBuff* recs);
void VCExDrawVCRecRubberImage(VCadDraw* draw, CDC* dc, const VGMatrix* userToPaper, const VMatrix* paperToDevice,
                              const VCImage* image);
