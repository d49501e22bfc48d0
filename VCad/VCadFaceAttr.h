#pragma once
// The face choices of the attribute bars: face colour 1 and 2, hatch pattern, gradient type and
// variant. Each choice also sets the page's face type, so that new closed elements take it, and is
// told to the running commands and applied to the selection together with the face type (1126
// first) in one undo step. changed 0 (a control's picker gave back the current value) only tells
// and applies again.

class VDocMgr;
struct VCadAttrBars;

void VCadFaceChooseColor(VDocMgr* man, VCadAttrBars* bars, int mode, int choice, int changed);
void VCadFaceChooseHatch(VDocMgr* man, VCadAttrBars* bars, int pattern, int changed);
// index: 0 to 6 of the gradient type list.
void VCadFaceChooseGradType(VDocMgr* man, VCadAttrBars* bars, int index, int changed);
// index: the variant less 1.
void VCadFaceChooseGradVariant(VDocMgr* man, VCadAttrBars* bars, int index, int changed);
// The gradient gauge moved to value (1 to 100): the gradient face record takes it and the running
// commands and the selection hear only the gauge (1133); the value the record holds already
// changes nothing. 1 when the record took it.
int VCadFaceChooseGauge(VDocMgr* man, VCadAttrBars* bars, int value);
