#pragma once
// What the checks share while a result is shown: the measured figure drawn with a dotted red
// pen over the drawing, and the result window shown while the figure's area is redrawn around it.

#include "CGdiObject.h"
#include "CString.h"

class CDC;
class VCanvas;
class VDocMgr;
class VRect;

// The dotted red pen in copy mode; the device context is restored on destruction.
class VCadCKHighlightPen {
public:
    explicit VCadCKHighlightPen(CDC* dc, int style = PS_DOT);
    VCadCKHighlightPen(const VCadCKHighlightPen&) = delete;
    VCadCKHighlightPen& operator=(const VCadCKHighlightPen&) = delete;
    ~VCadCKHighlightPen();

private:
    CDC* m_dc;
    int m_saved;
    CPen m_pen;
};

// Sets *flag, redraws the box (paper; none when null), shows the text modally beside the cursor
// and clears the flag and redraws again once the window is closed.
void VCadCKShowHighlighted(VDocMgr* man, VCanvas* view, const CString& text, const VRect* box, int* flag);
