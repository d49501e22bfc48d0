#pragma once
// The paper area a change of drawn records touches: each record's drawn extent before and after
// the change is gathered, and the whole is redrawn at once.

#include "VRect.h"

class VDocMgr;
class VGdbRec;
class VMatrix;

class VCmdCalcRedrawArea {
public:
    // Extents are measured with the document's attributes through m (the view's matrix the
    // records are drawn with; null for none).
    VCmdCalcRedrawArea(VDocMgr* manager, const VMatrix* m) : m_pMan(manager), m_pMat(m) {}

    // A record's drawn extent now; a null record or one without an extent adds nothing.
    void Add(const VGdbRec* rec);
    void Add(const VRect& box);
    // Redraws what was gathered, and with dispArea the view's display area too.
    void Redraw(bool dispArea = false) const;

private:
    VDocMgr* m_pMan;
    const VMatrix* m_pMat;
    VRect m_Area;
    bool m_Found = false;
};

// The view's display area made anew from the current page.
void VCmdCalcSetDispArea(VDocMgr* manager);
