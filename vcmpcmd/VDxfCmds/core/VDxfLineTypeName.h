#pragma once
// A line style of the drawing may carry the DXF line type it stands for after its last slash
// ("破線/DASHED"), so that a DXF import finds that style by name and the export writes it back
// under the same name instead of an invented one.

#include "CString.h"

// The DXF line type name a line style's name carries; empty when it carries none. Only a plain
// ASCII word counts, so a slash inside a Japanese name is not taken for one.
CString VDxfLineTypeOfStyle(const CString& styleName);
