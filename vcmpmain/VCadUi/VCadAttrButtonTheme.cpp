/*
 * Paints the sample on a button from the entry that *m_pValue selects in the attribute table. The
 * base theme first asks GetBackColor for the fill and then calls DrawData on top of it. For the
 * colour kind the fill itself is the sample, so DrawData adds only a number, while the other kinds
 * pass the index to a shared drawing function.
 */
#include "VCadAttrButtonTheme.h"

#include "VCAttrDraw.h"
#include "VDrawText.h"
#include "VGdbAttr.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <cstring>

namespace {

// The button's own font as the samples take it.
void ButtonFont(const QAbstractButton* button, CFont* font)
{
    const QFont qf = button ? button->font() : QFont();
    LOGFONT log;
    // A negative height means character height rather than cell height. QFontInfo is asked because
    // QFont gives a pixel size of -1 when the font was set in points.
    log.lfHeight = -QFontInfo(qf).pixelSize();
    log.lfWeight = qf.bold() ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(log.lfFaceName, VFromQString(qf.family()).GetString(), LF_FACESIZE - 1);
    font->CreateFontIndirect(&log);
}

} // namespace

VCadAttrButtonTheme::VCadAttrButtonTheme(const VGdbAttr* attr, unsigned char kind, int* value)
    : m_pAttr(attr), m_Kind(kind), m_pValue(value)
{}

void VCadAttrButtonTheme::DrawData(CDC* dc, CRect& rect, QAbstractButton* button)
{
    if (!dc || !m_pAttr || !m_pValue) return;
    const int index = *m_pValue;
    if (m_Kind == 1) {
        // The face already has the colour: only its number.
        const VCColor* colour = index >= 0 && index < m_pAttr->GetColorNum() ? m_pAttr->GetColor(index) : nullptr;
        if (!colour) return;
        const int saved = dc->SaveDC();
        dc->SetROP2(R2_COPYPEN);
        dc->SetBkMode(TRANSPARENT);
        // White on dark colours and black on light ones keeps the number readable on its own fill.
        dc->SetTextColor(VCAttrIsDarkColor(colour->color) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        CString text;
        // Indexes count from 0 but are shown from 1, so index 0 reads "1".
        text.Format("%d", index + 1);
        VDrawText(dc, text, rect, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc->RestoreDC(saved);
        return;
    }
    CFont font;
    ButtonFont(button, &font);
    switch (m_Kind) {
    case 0: VCAttrDrawPen(dc, rect, m_pAttr, index, &font); break;
    case 2: VCAttrDrawLine(dc, rect, m_pAttr, index, &font); break;
    case 3: VCAttrDrawFont(dc, rect, m_pAttr, index, &font); break;
    case 4: VCAttrDrawLayer(dc, rect, m_pAttr, index, &font); break;
    // The argument after the index is the arrow side: 1 for the start, 0 for the end.
    case 5: VCAttrDrawArrow(dc, rect, m_pAttr, index, 1, &font); break;
    case 6: VCAttrDrawArrow(dc, rect, m_pAttr, index, 0, &font); break;
    case 7: VCAttrDrawDispNo(dc, rect, m_pAttr, index, &font); break;
    default: break;
    }
}

COLORREF VCadAttrButtonTheme::GetBackColor()
{
    // Makes the same range test as DrawData, so an index outside the table gives a white face
    // without a number.
    if (m_Kind == 1 && m_pAttr && m_pValue && *m_pValue >= 0 && *m_pValue < m_pAttr->GetColorNum()) {
        if (const VCColor* colour = m_pAttr->GetColor(*m_pValue)) return colour->color & 0xFFFFFF;
    }
    return RGB(255, 255, 255);
}
