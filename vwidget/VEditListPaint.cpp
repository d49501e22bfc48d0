// The grid's clipboard text and its painting.

#include "VEditList.h"

#include "VEditListRecord.h"
#include "VInputRule.h"
#include "VTextCodec.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPaintEvent>

namespace {

// The grid lines' grey, then the cell backgrounds that DrawItem picks from when GetItemBackColor
// supplies no colour for a cell. A colour from that hook takes precedence over these constants.
constexpr COLORREF kGridLine = RGB(200, 200, 200);
constexpr COLORREF kCursorCell = RGB(255, 200, 100);
constexpr COLORREF kMarked = RGB(255, 215, 115);
constexpr COLORREF kCursorRow = RGB(255, 200, 150);
constexpr COLORREF kSelected = RGB(255, 215, 165);
constexpr COLORREF kFixedSelected = RGB(160, 192, 255);
constexpr COLORREF kFixed = RGB(175, 207, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Lightens (amount above 0) or darkens a colour by the same step in each channel. The clamp keeps
// a channel from wrapping round in its BYTE: 250 shifted by 15 gives 255, not 9.
COLORREF Shift(COLORREF c, int amount)
{
    auto channel = [amount](int v) { return static_cast<BYTE>(std::clamp(v + amount, 0, 255)); };
    return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

// A field that holds a separator, a quote or a line end goes out in double quotes, so that pasting
// it back (here or in a spreadsheet) keeps it one field.
std::string ClipField(const std::string& text)
{
    if (text.find_first_of("\t,\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        // A quote inside the field is doubled, which SplitFields turns back into one: a"b goes out
        // as "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

bool IsSeparator(char c) { return c == '\t' || c == ','; }

// A pasted field a number (or station) cell takes: empty, or a whole number (station) text with at
// least one digit.
bool VTextIsNumber(const CString& field, int mode)
{
    CString text = field;
    // Blanks around the number are ignored for the test, on a copy; the caller's field keeps them.
    // A lone "-" fails because IsValue wants a digit, and in station mode "12+5.5" passes while
    // "12+" fails.
    text.Trim();
    if (text.IsEmpty()) return true;
    VInputRule rule;
    rule.mode = mode;
    return rule.IsValue(text) != 0;
}

// Splits one pasted line into fields at TAB and comma. A field that begins with a double quote and
// has its closing quote on the line keeps its separators ("" is one quote); an unmatched quote is
// plain text.
std::vector<std::string> SplitFields(const std::string& line, int* count)
{
    std::vector<std::string> fields;
    int separators = 0;
    size_t i = 0;
    bool endsWithSeparator = false;
    while (i < line.size()) {
        std::string field;
        size_t j = i;
        // Tries the field as quoted first, without moving j. "a,b",c gives the fields a,b and c.
        // If no closing quote turns up, j still stands on the opening quote and the loop below
        // reads the field as plain text, so "a,b gives "a and b.
        if (line[i] == '"') {
            std::string inner;
            size_t k = i + 1;
            bool closed = false;
            while (k < line.size()) {
                const unsigned char c = static_cast<unsigned char>(line[k]);
                // Both bytes of a double-byte character are taken in one step. A trail byte looked
                // at alone could pass for a lead byte and swallow the quote that follows it.
                if (VIsLeadByte(c) && k + 1 < line.size()) {
                    inner += line.substr(k, 2);
                    k += 2;
                    continue;
                }
                if (c == '"') {
                    if (k + 1 < line.size() && line[k + 1] == '"') {
                        inner += '"';
                        k += 2;
                        continue;
                    }
                    closed = true;
                    ++k;
                    break;
                }
                inner += static_cast<char>(c);
                ++k;
            }
            if (closed) {
                field = inner;
                j = k;
            }
        }
        // Up to the next separator (after a closing quote, whatever follows it belongs to the field).
        while (j < line.size() && !IsSeparator(line[j])) {
            const unsigned char c = static_cast<unsigned char>(line[j]);
            // Steps by whole characters, as in the quoted part; a lead byte that is the last byte
            // of the line counts as a single byte.
            const size_t step = VIsLeadByte(c) && j + 1 < line.size() ? 2 : 1;
            field += line.substr(j, step);
            j += step;
        }
        fields.push_back(field);
        if (j < line.size()) {
            ++separators;
            i = j + 1;
            // True when the line stops right after a separator. The outer loop ends there and
            // would otherwise drop the empty field behind it.
            endsWithSeparator = i >= line.size();
        } else {
            i = j;
            endsWithSeparator = false;
        }
    }
    *count = separators + (endsWithSeparator ? 0 : 1);
    // The empty last field is put in the vector but left out of *count: "a,b," yields three fields
    // and a count of 2. PasteText loops up to the count, so a trailing separator does not blank
    // the cell after it.
    if (endsWithSeparator) fields.emplace_back();
    return fields;
}

} // namespace

// Builds one line per selected row from its marked cells, separated by TABs and ended by CR LF,
// and puts the text on the clipboard. With no row selected the clipboard keeps what it had.
void VEditList::SetClipboardData()
{
    Record& p = *m_p;
    const int n = GetSelectCnt();
    if (n <= 0) return;
    std::vector<int> rows(static_cast<size_t>(n));
    GetSelect(n, rows.data());
    // The text is limited to one record buffer per selected row, in total rather than row by row:
    // 3 rows with a buffer of 100 bytes leave room for 299.
    const size_t size = static_cast<size_t>(n) * static_cast<size_t>(GetRecBuffSize());
    const size_t room = size > 0 ? size - 1 : 0; // one byte for the terminating zero
    // The leftmost marked column over all the selected rows. Every line is measured from it, so
    // the rows stay aligned with each other when pasted. It stays at p.columns if nothing is
    // marked, and then each row gives just its line end.
    int left = p.columns;
    for (int r : rows)
        for (int c = 0; c < p.columns; ++c)
            if (p.marked[static_cast<size_t>(r)][static_cast<size_t>(c)]) {
                left = std::min(left, c);
                break;
            }
    std::string out;
    auto put = [&](const std::string& s) {
        // out never grows beyond room, so this unsigned subtraction cannot wrap. A piece that does
        // not fit is cut by VCutText, which does not split a double-byte character.
        const size_t free = room - out.size();
        out += s.size() <= free ? s : VCutText(CString(s), static_cast<int>(free)).str();
    };
    for (int r : rows) {
        int prev = left;
        for (int c = left; c < p.columns; ++c) {
            if (!p.marked[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
            // One TAB per column passed since the last marked cell, so unmarked columns between
            // leave empty fields. With left = 2 and marks at 2 and 5, the line is the first text,
            // three TABs, then the second text.
            put(std::string(static_cast<size_t>(c - prev), '\t'));
            CString text;
            GetClipboardItem(r, c, text);
            if (!text.IsEmpty()) put(ClipField(text.str()));
            prev = c;
        }
        put("\r\n");
    }
    QGuiApplication::clipboard()->setText(VToQString(CString(out)));
}

// Pastes the clipboard text from the cursor cell on. The selection is reset and the cursor set
// again even when the clipboard is empty or its text was refused; without a cursor row nothing
// happens.
void VEditList::GetClipboardData()
{
    Record& p = *m_p;
    if (p.curRow < 0) return;
    // Taken before the paste, which can insert rows and calls the grid's hooks, so that SetCurPos
    // can put the cursor back where the paste started.
    const int row = p.curRow, column = p.curCol;
    const QString clip = QGuiApplication::clipboard()->text();
    if (!clip.isEmpty()) {
        CString text;
        if (VTypedText(clip, &text))
            PasteText(text);
        else
            VTypedTextRefused(this); // characters outside code page 932 would arrive as "?"
    }
    ResetSelect(-1, -1);
    SetCurPos(row, column);
}

// Writes each non-empty line into one row, from the cursor row down, and its fields into the
// columns from the cursor column on. Fields beyond the last column and lines beyond the last
// possible row are dropped. A refused field leaves its cell alone and the paste goes on with the
// next field.
void VEditList::PasteText(const CString& clip)
{
    Record& p = *m_p;
    const std::string& s = clip.str();
    int r = p.curRow;
    const int c0 = std::max(p.curCol, 0);
    size_t pos = 0;
    while (r < GetMax() && pos < s.size()) {
        size_t end = pos;
        // Trail bytes of double-byte characters are never CR or LF, so bytes can be scanned alone.
        while (end < s.size() && s[end] != '\r' && s[end] != '\n') ++end;
        const std::string line = s.substr(pos, end - pos);
        pos = end;
        if (pos < s.size()) {
            ++pos; // the CR or LF that ended the line
            // Takes CR LF as one line end; without this the LF would count as a line of its own.
            if (pos < s.size() && s[pos] == '\n') ++pos;
        }
        // An empty line uses up no row: of "a", an empty line and "b", the b lands directly under
        // the a.
        if (line.empty()) continue;
        // Pasting past the last row adds a row when the grid allows inserting. The next line
        // checks p.rows again and stops the paste if the row still does not exist.
        if (IsInsert() && r >= p.rows) InsRec(r, 1);
        if (r > p.rows - 1) break;
        int n = 0;
        const std::vector<std::string> fields = SplitFields(line, &n);
        for (int k = 0; k < n && k < static_cast<int>(fields.size()) && c0 + k < p.columns; ++k) {
            // A named copy, as for typed text: the grid may complete it in place.
            CString field(fields[static_cast<size_t>(k)]);
            const bool station = IsItemTextStation(r, c0 + k) != 0;
            const bool number = station || IsItemTextNumber(r, c0 + k);
            // A station cell is tested by the station rule even if it also counts as a number
            // cell. Text of the wrong form is reported through ItemTextRefused, whereas
            // IsItemTextAllowed below skips the cell without that call.
            if (number && !VTextIsNumber(field, station ? VINPUT_STATION : VINPUT_NUMBER)) {
                ItemTextRefused(r, c0 + k, field);
                continue;
            }
            if (number && !IsItemTextAllowed(r, c0 + k, field)) continue;
            SetClipboardItem(r, c0 + k, field);
            // Reached just for a stored field, so a paste whose fields were all refused does not
            // set the flag.
            m_p->typed = 1;
        }
        ReDraw(r, -1);
        ++r;
    }
}

// ---------------------------------------------------------------- painting

void VEditList::SelectFont(CDC& dc)
{
    const QFontInfo info(font());
    LOGFONT log;
    // A negative height asks for the character height, without the internal leading, which is what
    // a pixel size means. Zero would ask for a default height, hence the minimum of 1.
    log.lfHeight = -std::max(1, info.pixelSize());
    log.lfCharSet = SHIFTJIS_CHARSET;
    const CString face = VFromQString(info.family());
    std::strncpy(log.lfFaceName, face.GetString(), LF_FACESIZE - 1);
    CFont f;
    f.CreateFontIndirect(&log);
    dc.SelectObject(&f);
}

void VEditList::DrawGridLines(CDC& dc)
{
    const Record& p = *m_p;
    // Column 0 and the last column are looked up below, so there must be at least one.
    if (p.columns <= 0) return;
    CPen pen(PS_SOLID, 1, kGridLine);
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    const int top = TopRow();
    // Goes two rows past a full page to cover rows that are partly visible, but not past the last
    // row: top 10 with 20 rows a page gives 32 at most. Without rows last is -1 and nothing is
    // drawn.
    const int last = std::min(p.rows - 1, top + PageRows() + 2);
    for (int r = top; r <= last; ++r) {
        const CRect first = CellRect(r, 0);
        const CRect end = CellRect(r, p.columns - 1);
        const int L = first.left, R = end.right, T = first.top, B = first.bottom;
        if (r == top) {
            dc.MoveTo(L, B);
            dc.LineTo(R, B);
        }
        dc.MoveTo(R, B);
        dc.LineTo(R, T);
        dc.LineTo(L, T);
        dc.LineTo(L, B);
        for (int c = 1; c < p.columns; ++c) {
            const int x = CellRect(r, c).left;
            dc.MoveTo(x, T);
            dc.LineTo(x, B);
        }
    }
}

// Paints in layers: background, grid lines, then the rows, whose cells are filled inside the
// lines. The font selected here serves all the rows, and SaveDC and RestoreDC keep what one row's
// drawing changes from reaching the next.
void VEditList::paintEvent(QPaintEvent*)
{
    Record& p = *m_p;
    VPainterDC dc(viewport());
    const CRect all(0, 0, viewport()->width(), viewport()->height());
    dc.FillSolidRect(&all, p.background);
    SelectFont(dc);
    DrawGridLines(dc);
    const int top = TopRow();
    const int last = std::min(p.rows - 1, top + PageRows() + 2);
    for (int r = top; r <= last; ++r) {
        const int saved = dc.SaveDC();
        DrawItem(dc, r);
        dc.RestoreDC(saved);
    }
    dc.End();
}

// The rows are painted from the top row down, a whole row height each; the view's own scrolling
// moves the pixels by its header's offsets, which at the end rest the last row on the bottom edge.
// So the whole viewport is painted again rather than a strip after moved pixels.
void VEditList::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // The note would point at another cell now.
    HideRefusal();
    viewport()->update();
}

void VEditList::hideEvent(QHideEvent* event)
{
    HideRefusal();
    QTableView::hideEvent(event);
}

void VEditList::DrawItem(CDC& dc, int row)
{
    Record& p = *m_p;
    // Keeps the indexing of p.selected and p.marked below within bounds.
    if (row < 0 || row >= p.rows) return;
    bool rowSelected = p.selected[static_cast<size_t>(row)] != 0;
    const bool cursorRow = row == p.curRow;
    dc.SetBkMode(TRANSPARENT);
    for (int c = 0; c < p.columns; ++c) {
        const CRect label = CellRect(row, c);
        // Moved in by one pixel to spare the grid lines. By GDI's rules a rectangle without a pen
        // stops a pixel short at the right and bottom: a label from 10 to 50 gives a cell from 11
        // to 51 and fills pixels 11 to 49.
        CRect cell(label.left + 1, label.top + 1, label.right + 1, label.bottom + 1);
        const int draw = GetItemDrawMode(row, c);
        const int position = GetItemPosMode(row, c);
        const int edit = GetItemEditMode(row, c);
        const bool marked = p.marked[static_cast<size_t>(row)][static_cast<size_t>(c)] != 0;

        COLORREF back = kWhite;
        COLORREF hook = 0;
        if (GetItemBackColor(row, c, &hook)) {
            back = hook;
            // The hook's colour is shifted to show selection, more strongly for an editable cell:
            // a channel of 200 becomes 230 if marked and 170 if not, against 215 and 185 for a
            // cell that cannot be edited.
            if (rowSelected) {
                if (draw == 0)
                    back = Shift(hook, -15);
                else if (edit == 0)
                    back = Shift(hook, marked ? 15 : -15);
                else
                    back = Shift(hook, marked ? 30 : -30);
            }
        } else if (draw == 0) {
            back = rowSelected ? kFixedSelected : kFixed;
        } else if (edit == 0) {
            // A cell that cannot be edited stays white even in the cursor row or a selected row.
            back = kWhite;
        } else if (cursorRow) {
            back = c == p.curCol ? kCursorCell : marked ? kMarked : kCursorRow;
        } else if (rowSelected) {
            back = marked ? kMarked : kSelected;
        }
        {
            CBrush brush(back);
            const int saved = dc.SaveDC();
            dc.SelectStockObject(NULL_PEN);
            dc.SelectObject(&brush);
            dc.Rectangle(&cell);
            dc.RestoreDC(saved);
        }
        // From here on the row counts as selected, which also affects the cells to the right: a
        // later cell with draw mode 0 gets kFixedSelected. This follows the fill, so the current
        // cell's own background used the earlier value.
        if (cursorRow && draw != 0 && edit != 0) rowSelected = true;

        COLORREF text = RGB(0, 0, 0);
        // Goes back to black in case the hook changed the colour and still returned 0.
        if (!GetItemFontColor(row, c, &text)) text = RGB(0, 0, 0);
        dc.SetTextColor(text);
        // Shifts the contents of the cursor column one pixel left, both for text and for UserDraw;
        // the background is already filled and does not move.
        if (rowSelected && c == p.curCol) cell.OffsetRect(-1, 0);
        if (draw >= 0 && draw <= 4) {
            CRect inner = cell;
            inner.DeflateRect(2, 2);
            CString s;
            GetItemAllText(row, c, s);
            if (!s.IsEmpty() && position >= 1 && position <= 3) {
                const CSize extent = dc.GetTextExtent(s);
                TEXTMETRIC tm;
                dc.GetTextMetrics(&tm);
                // A text wider than the cell starts left of it when centred or right-aligned:
                // width 40 and text 60 centred gives left - 10. The clip below then cuts it at the
                // cell's inner edges.
                const int x = position == 1   ? inner.left
                              : position == 2 ? inner.left + (inner.Width() - extent.cx) / 2
                                              : inner.right - extent.cx;
                const int y = inner.top + (inner.Height() - tm.tmHeight) / 2;
                const int saved = dc.SaveDC();
                dc.IntersectClipRect(&inner);
                dc.SetTextAlign(TA_LEFT | TA_TOP);
                dc.TextOut(x, y, s);
                dc.RestoreDC(saved);
            }
        } else if (draw == 5) {
            UserDraw(row, c, dc, cell);
        }
    }
    // Drawn after all the cells, so that no neighbour's fill covers the frame. The null brush
    // leaves the cell's text visible, and the pen is red with the focus and grey without it.
    if (cursorRow && p.curCol >= 0 && p.curCol < p.columns) {
        CRect frame = CellRect(row, p.curCol);
        frame.top += 1;
        CPen pen(PS_SOLID, 1, hasFocus() ? RGB(255, 0, 0) : RGB(128, 128, 128));
        const int saved = dc.SaveDC();
        dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(&frame);
        dc.RestoreDC(saved);
    }
}
