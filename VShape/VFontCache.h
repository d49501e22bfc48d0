#pragma once
// Which faces are proportional, remembered per face for the whole process, and the measuring
// object that gives the advances of a line in a proportional face, scaled to the character size.

#include "CString.h"
#include "VFontMetrics.h"
#include "VStringPrm.h"

// 1 when the face is proportional; measured once per face (letter case ignored), then remembered.
int VGGetFontPropFlag(const CString& face);
int VGIsProfessional(const CString* face);
// Bit 0 from the face cache, bit 1 from a leading "@"; the other bits stay.
void VGSetVStrFontFlag(VStrFont* font);
// The size of the face cache, for diagnostics: entries in use and entries reserved.
void VGGetFontCacheSize(int* count, int* capacity);

// Set up for one face on a 12-unit font whose average width is 12 units; advances e measured in
// it count e ÷ 12 × size × 0.5.
class VPro_PFont {
public:
    VPro_PFont();
    virtual ~VPro_PFont();
    VPro_PFont(const VPro_PFont&) = delete;
    VPro_PFont& operator=(const VPro_PFont&) = delete;

    // 1 ready; 0 when there is no font, the face is longer than 33 bytes or cannot be set up.
    int SetFace(const VStrFont* font, int unused = 0);
    // The advance of the first line of text in horizontal writing.
    double GetDx(const CString* text, const double& width) const;
    // The advance of the first line of text down a vertical column; width is not used.
    double GetDy(const CString* text, const double& width, const double& height, int upright, int fontUpright,
                 int atFace) const;

private:
    void Release();
    // The 12-unit extent of the character at p (bytes 1 or 2).
    double Extent(const char* p, int bytes) const;

    CString m_face;
    int m_height = 12;
    int m_width = 12;
    VFontMeasurer m_font;
};
