#pragma once
// Small services every calculation command shares: reading typed numbers, the document's point
// name step, choosing the CSV file to write, completing a number typed with only its last digits,
// and the attributes and records of the elements a calculation's figure is made of.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class CWnd;
class VCElm;
class VDocMgr;
class VShape;
struct VCElmAttr;

// The quantities a typed cell or edit box can hold, each read by its own calculation rule.
enum class VCmdCalcNum { Dist, Coord, Height, Angle, Area };

// The number a typed text stands for: by the open document's calculation rule of its quantity,
// or with no manager by the rule a new document starts with, so a grid reads the same text the
// same way in every calculation. Angles come back in radians; a text that is no finite number gives 0.
double VCmdCalcReadNum(VDocMgr* manager, const CString& text, VCmdCalcNum kind);

// A typed whole number (a row number, a weight): its leading decimal integer after blanks, held
// within the int32 range; 0 when the text starts with none ("3.7" is 3).
std::int32_t VCmdCalcReadInt(const CString& text);

// How the open document steps a point name on to the next row's: 1 up, -1 down, 0 not at all
// (as without a document).
int VCmdCalcPtNameStep(VDocMgr* manager);

// A coordinate as the open document shows it; without a document with three decimals.
CString VCmdCalcCoordText(VDocMgr* manager, const double& v);

// Asks for the CSV file to write, starting from *path or the last file chosen. 1 when a file
// that can be written was chosen (it then exists, empty) and *path holds it; 0 otherwise.
int VCmdCalcGetCSVFile(CString* path, CWnd* parent);

// The number above (previous) with its lowest integer digits replaced by the typed ones, its
// decimals by the typed decimals and its sign by a typed sign: 6.1 under -123.45 gives -126.1.
CString VSurvCompCreateKetaKotei(const CString& typed, const CString& previous);

// The attributes of a figure element of the given kind (1 to 11): the manager's current ones
// without face or arrows, with the kind's display number.
void VCmdCalcGetVCElmAttr(VDocMgr* manager, VCElmAttr* attr, UINT kind);
// The point style a calculation of type typeId sets its points in: the figure conditions' point
// mark attribute (as kind 1, without the manager's current attributes) and layer; without
// conditions the defaults on layer 0.
void VCmdCalcPointStyle(VDocMgr* manager, UINT typeId, VCElmAttr* attr, int* layer);

// A new element record owning shape, not yet added anywhere: with attr when given, else the
// attributes of VCmdCalcGetVCElmAttr; on *layer, else the manager's current layer.
VCElm* VCmdCalcCreateVCElm(VDocMgr* manager, VShape* shape, UINT kind, int matNo, VCElmAttr* attr, int* layer);
