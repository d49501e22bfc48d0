/*
 * Splits the text into lines, takes the prefix marks out of each, then places and draws the lines
 * one below another. StripPrefix gives both the text to show and the byte offset to underline, so
 * widths are measured on text without its marks. The underline is a separate pen stroke under the
 * drawn text. The context's text alignment is changed for the drawing loop and put back after it.
 */
#include "VDrawText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Line {
    std::string text;
    int underline = -1; // byte offset of the character marked by the prefix
};

// The shown text of one line and the position the prefix marked.
Line StripPrefix(const std::string& s, bool prefix)
{
    Line out;
    if (!prefix) {
        out.text = s;
        return out;
    }
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A two-byte character is copied whole, so its second byte is never tested as a prefix.
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            out.text += s[i];
            out.text += s[++i];
            continue;
        }
        if (c == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out.text += '&';
                ++i;
            } else if (i + 1 < s.size()) {
                // The offset counts bytes of the stripped text: "A&bc" gives "Abc" and 1. A later
                // mark replaces an earlier one, and a lone "&" at the end is dropped.
                out.underline = static_cast<int>(out.text.size());
            }
            continue;
        }
        out.text += s[i];
    }
    return out;
}

} // namespace

int VDrawText(CDC* dc, const CString& text, const CRect& rect, UINT format)
{
    if (!dc || text.IsEmpty()) return 0;
    const bool prefix = (format & DT_NOPREFIX) == 0;
    std::vector<Line> lines;
    const std::string& all = text.str();
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : all)
            if (c != '\r' && c != '\n') one += c;
        lines.push_back(StripPrefix(one, prefix));
    } else {
        size_t pos = 0;
        // The bound includes the size itself, so "a\r\n" gives "a" and an empty line, which counts
        // in the height.
        while (pos <= all.size()) {
            size_t end = all.find_first_of("\r\n", pos);
            if (end == std::string::npos) end = all.size();
            lines.push_back(StripPrefix(all.substr(pos, end - pos), prefix));
            if (end >= all.size()) break;
            pos = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
        }
    }

    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int lineHeight = std::max<int>(1, tm.tmHeight);
    const int total = lineHeight * static_cast<int>(lines.size());
    int y = rect.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect.top + (rect.Height() - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = rect.bottom - lineHeight;
    }
    // The positions computed below are top left corners, which TextOut takes as such only under
    // this alignment.
    const UINT oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP | TA_NOUPDATECP);
    for (const Line& line : lines) {
        const CString shown(line.text);
        const int width = shown.IsEmpty() ? 0 : dc->GetTextExtent(shown).cx;
        int x = rect.left;
        if (format & DT_CENTER)
            x = rect.left + (rect.Width() - width) / 2;
        else if (format & DT_RIGHT)
            x = rect.right - width;
        if (!shown.IsEmpty()) dc->TextOut(x, y, shown);
        if (line.underline >= 0 && line.underline < static_cast<int>(line.text.size())) {
            const unsigned char c = static_cast<unsigned char>(line.text[static_cast<size_t>(line.underline)]);
            const int n = VIsLeadByte(c) && line.underline + 1 < static_cast<int>(line.text.size()) ? 2 : 1;
            // Both ends are measured from the line's start, so the stroke spans just the marked
            // character.
            const int x0 = x + dc->GetTextExtent(line.text.c_str(), line.underline).cx;
            const int x1 = x + dc->GetTextExtent(line.text.c_str(), line.underline + n).cx;
            CPen pen(PS_SOLID, 1, dc->GetTextColor());
            const int saved = dc->SaveDC();
            dc->SelectObject(&pen);
            dc->MoveTo(x0, y + tm.tmAscent + 1);
            dc->LineTo(x1, y + tm.tmAscent + 1);
            // Deselects the pen before it goes out of scope.
            dc->RestoreDC(saved);
        }
        y += lineHeight;
    }
    dc->SetTextAlign(oldAlign);
    return total;
}
