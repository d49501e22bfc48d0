// The grid's in-cell editors and the cursor's way through the editable cells.

#include "VEditList.h"

#include "VCoveRound.h"
#include "VEditListRecord.h"
#include "VFontMetrics.h"
#include "VLCombo.h"
#include "VLEdit.h"
#include "VTextCodec.h"

#include <QApplication>

namespace {

// These numbers are used only to build the object names of the in-cell widgets, such as VLEdit1970
// or VLCombo1972.
constexpr int kEditId = 1970;
constexpr int kComboId = 1971;
constexpr int kComboOwnerDrawnId = 1972;

// The floor of 6 keeps very low rows legible and the size positive, which QFont requires. A height
// of 20 gives 16 pixels, and a height of 5 would give 4 and is raised to 6.
QFont EditorFont(int height)
{
    QFont f(VFontFamilyFor("ＭＳ ゴシック"));
    // A face of cell height h has an em of about 0.8 h.
    f.setPixelSize(std::max(6, height * 4 / 5));
    return f;
}

} // namespace

// Builds the text of a cell whatever its type: the draw mode picks the getter and the matching
// rounding routine. Returns 0, with the text left empty, for a draw mode not listed here. ShowEdit
// fills the edit box from it, and CommitEditText uses it to learn whether a cell is empty.
int VEditList::GetItemAllText(int row, int column, CString& text)
{
    text.Empty();
    switch (GetItemDrawMode(row, column)) {
    case 2: {
        // Value and limits are preset, so a getter that leaves them alone still gives defined
        // numbers.
        int value = 0, minimum = -100, maximum = 100;
        GetItemInt(row, column, value);
        GetItemIntMinMax(row, column, minimum, maximum);
        VCoveRoundIntToText(value, minimum, maximum, text);
        return 1;
    }
    case 3: {
        double value = 0, minimum = -1000.0, maximum = 1000.0;
        int digits = 4, round = -1;
        GetItemDbl(row, column, value);
        GetItemDblMinMax(row, column, minimum, maximum, digits, round);
        // A round of -1 stands for the same number of places as shown: digits 4 with round -1
        // converts with round 4.
        if (round == -1) round = digits;
        VCoveRoundDoubleToText(value, minimum, maximum, digits, round, text);
        return 1;
    }
    case 4: {
        double value = 0;
        int display = 6, round = -1;
        GetItemAng(row, column, value);
        GetItemAngMinMax(row, column, display, round);
        if (round == -1) round = display;
        VCoveRoundAngleToText(value, display, round, text);
        return 1;
    }
    case 0:
    case 1:
    case 5: GetItemText(row, column, text); return 1;
    default: return 0;
    }
}

void VEditList::FocusGrid()
{
    // A commit caused by the focus going to another control must not pull it back.
    QWidget* focus = QApplication::focusWidget();
    // The grid also takes the focus when no widget has it. The edit box and the lists sit in the
    // viewport, so isAncestorOf covers them.
    if (!focus || focus == this || isAncestorOf(focus)) setFocus(Qt::OtherFocusReason);
}

// Opens the edit box over a cell of edit mode 1 and returns 1. For a cell outside the grid or of
// another edit mode it returns 0, which F2, Space and a click take as the cue to try ShowCombo. A
// box open elsewhere is closed in either case.
int VEditList::ShowEdit(int row, int column)
{
    Record& p = *m_p;
    // One box serves all cells. It must be closed while its rule still describes the old cell,
    // because closing it commits its text by that rule.
    HideEdit();
    if (row < 0 || row >= p.rows || column < 0 || column >= p.columns) return 0;
    if (GetItemEditMode(row, column) != 1) return 0;
    HideRefusal();
    // Scrolling comes before CellRect, since the rectangle is in viewport coordinates and moves
    // with the scroll position.
    ScrollCellIntoView(row, column);
    const CRect cell = CellRect(row, column);
    // -100 marks a font height not measured yet, so the measuring is done once.
    if (p.fontHeight == -100) p.fontHeight = QFontInfo(font()).pixelSize();
    // The box is inset so that the cell's border stays in sight. A cell from (100, 40) to (180,
    // 60) gives a box from (102, 41) to (179, 60), 77 wide and 19 high, with a 15 pixel font.
    const CRect box(cell.left + 2, cell.top + 1, cell.right - 1, cell.bottom);
    // The box is made at first use and then reused. It starts hidden and disabled, the state that
    // TakeEditor and SetEditTab read as closed.
    if (!p.edit) {
        p.edit = new VLEdit(this, viewport());
        p.edit->setObjectName(QStringLiteral("VLEdit%1").arg(kEditId));
        p.edit->setEnabled(false);
        p.edit->hide();
    }
    VLEdit* edit = p.edit.data();
    edit->setFont(EditorFont(box.Height()));
    setFocus(Qt::OtherFocusReason);
    edit->setGeometry(box.left, box.top, box.Width(), box.Height());
    edit->setEnabled(true);

    // This is a reference to the box's own rule, so the assignments below take effect in the box,
    // and CommitEditText later reads the same rule. The rule outlives the cell: each case must set
    // the fields its mode relies on, or the last cell's values stay in force.
    VInputRule& rule = edit->Rule();
    switch (GetItemDrawMode(row, column)) {
    case 2:
        rule.mode = VINPUT_INT;
        rule.intMin = -1000;
        rule.intMax = 1000;
        GetItemIntMinMax(row, column, rule.intMin, rule.intMax);
        rule.maxLength = -1;
        break;
    case 3: {
        rule.mode = VINPUT_DOUBLE;
        rule.dblMin = -1000.0;
        rule.dblMax = 1000.0;
        int digits = 4, round = -1;
        GetItemDblMinMax(row, column, rule.dblMin, rule.dblMax, digits, round);
        rule.display = digits;
        rule.round = round == -1 ? digits : round;
        rule.maxLength = -1;
        break;
    }
    case 4: {
        rule.mode = VINPUT_ANGLE;
        int display = 6, round = -1;
        GetItemAngMinMax(row, column, display, round);
        rule.display = display;
        rule.round = round == -1 ? display : round;
        rule.maxLength = -1;
        break;
    }
    case 0:
    case 1:
    case 5: {
        // The station test comes first, so a column that answers yes to both questions gets the
        // station rule.
        rule.mode = IsItemTextStation(row, column)  ? VINPUT_STATION
                    : IsItemTextNumber(row, column) ? VINPUT_NUMBER
                                                    : VINPUT_TEXT;
        int maxLength = -1;
        GetItemTextMinMax(row, column, maxLength);
        rule.maxLength = maxLength;
        break;
    }
    default: break;
    }
    CString text;
    GetItemAllText(row, column, text);
    // The rule has to be complete by now, because Cut works on it.
    const CString cut = rule.Cut(text);
    edit->SetLastAccepted(cut, 0, VToQString(text).size());
    edit->SetEditText(VToQString(cut));
    // With everything selected, the first key typed replaces the old text. F2 removes this
    // selection again after ShowEdit returns.
    edit->selectAll();
    // The box is shown before it asks for the focus, because Qt does not give the focus to a
    // hidden widget at once. Raising it puts it above the other children of the viewport.
    edit->show();
    edit->raise();
    edit->setFocus(Qt::OtherFocusReason);
    return 1;
}

// Closes the box whether or not its text was accepted, so a refused text is lost here, while
// TakeEditor and SetEditReturn leave the box open in that case. An absent or hidden box is left
// alone, so callers need not check first.
void VEditList::HideEdit()
{
    VLEdit* edit = m_p->edit.data();
    if (!edit || !edit->isVisible()) return;
    // Taking the focus first makes the box's focus loss commit it, and keeps Qt from handing the
    // focus to another control of the dialog.
    if (edit->hasFocus()) setFocus(Qt::OtherFocusReason);
    edit->hide();
    edit->setEnabled(false);
    // The box went, and with it the text it refused.
    HideRefusal();
}

// Opens the drop-down of a cell: edit mode 3 uses the plain list, mode 4 the owner-drawn one.
// Returns 0 for other modes and for cells outside the grid.
int VEditList::ShowCombo(int row, int column)
{
    Record& p = *m_p;
    HideCombo();
    if (row < 0 || row >= p.rows || column < 0 || column >= p.columns) return 0;
    const int mode = GetItemEditMode(row, column);
    if (mode != 3 && mode != 4) return 0;
    const bool ownerDrawn = mode == 4;
    // A reference to the pointer, so that the list created below is kept in the record. There are
    // two lists because the owner-drawn property is passed to the constructor.
    QPointer<VLCombo>& slot = ownerDrawn ? p.comboOwnerDrawn : p.combo;
    const CRect cell = CellRect(row, column);
    if (!slot) {
        slot = new VLCombo(ownerDrawn, viewport());
        slot->setObjectName(QStringLiteral("VLCombo%1").arg(ownerDrawn ? kComboOwnerDrawnId : kComboId));
        slot->SetList(this);
        QFont f(VFontFamilyFor("ＭＳ ゴシック"));
        f.setPixelSize(std::max(6, (cell.Height() - 2) * 4 / 5));
        slot->setFont(f);
    }
    VLCombo* list = slot.data();
    list->SetCell(row, column);
    list->clear();
    for (int i = 0; i < GetItemSelModeNum(row, column); ++i) {
        CString text;
        if (!ownerDrawn) GetItemSelModeString(row, column, i, text);
        // An owner-drawn list gets one blank entry per choice, so that its count and indexes still
        // match the cell's choices.
        list->addItem(ownerDrawn ? QString() : VToQString(text));
    }
    const int width0 = GetItemSelModeWidth0(row, column);
    // A width of 0 means the cell's own width. In a cell 80 wide, a width0 of 120 gives a list 120
    // wide, and 0 gives one of 80.
    list->setGeometry(cell.left, cell.top, width0 ? width0 : cell.Width(), cell.Height());
    list->setEnabled(true);
    int entry = 0;
    GetItemSelIdx(row, column, entry);
    // A stored index outside the list shows no choice: with 3 entries, 5 becomes -1. HideCombo
    // skips a negative index, so closing such a list untouched leaves the cell as it was.
    list->setCurrentIndex(entry >= 0 && entry < list->count() ? entry : -1);
    list->show();
    list->raise();
    list->setFocus(Qt::OtherFocusReason);
    return 1;
}

// Closes whichever list is open and stores its pick in the cursor's cell. It therefore has to run
// before the cursor moves, or the pick would go to another cell.
void VEditList::HideCombo()
{
    Record& p = *m_p;
    VLCombo* lists[2] = {p.combo.data(), p.comboOwnerDrawn.data()};
    for (VLCombo* list : lists) {
        if (!list || !list->isVisible() || !list->isEnabled()) continue;
        // The cursor's cell must still be of the kind this list serves; otherwise the list closes
        // without storing anything.
        const int wanted = list->IsOwnerDrawn() ? 4 : 3;
        if (p.curRow >= 0 && p.curRow < p.rows && GetItemEditMode(p.curRow, p.curCol) == wanted &&
            list->currentIndex() >= 0)
            SetItemSelIdx(p.curRow, p.curCol, list->currentIndex());
        // The grid takes the focus before the list goes, or Qt would hand it to another widget.
        if (list->hasFocus()) setFocus(Qt::OtherFocusReason);
        list->hidePopup();
        list->hide();
        list->setEnabled(false);
    }
}

// Commits and closes an open edit box without moving the cursor. The return value says only that a
// box was open at the call: it is 1 for a refused text too, and the box then stays open.
int VEditList::TakeEditor()
{
    Record& p = *m_p;
    VLEdit* edit = p.edit.data();
    int open = 0;
    if (edit && edit->isVisible() && edit->isEnabled()) {
        open = 1;
        int result = 0;
        // A refused text stays in its box, with its note, for correction.
        if (!CommitEditText(&result)) return open;
        // The text is in: the focus loss that hiding the box causes must not put it in again.
        VEditListShared::commitOnFocusLoss = 0;
        if (edit->hasFocus()) setFocus(Qt::OtherFocusReason);
        // The flag is shared and not part of this grid's record, so it is switched back right
        // after the one focus change it is meant for.
        VEditListShared::commitOnFocusLoss = 1;
        edit->hide();
        edit->setEnabled(false);
        ReDraw(p.curRow, p.curCol);
    }
    // A drop-down needs nothing: its pick went into the cell when it was made.
    return open;
}

// Stores a pick as soon as it is made in the list. A pick for a cell the cursor has left is
// dropped, and so is one equal to the stored index, so that choosing the same entry again does not
// count as input.
void VEditList::TakeComboPick(int row, int column, int entry)
{
    Record& p = *m_p;
    if (entry < 0 || row != p.curRow || column != p.curCol || row < 0 || row >= p.rows) return;
    const int mode = GetItemEditMode(row, column);
    if (mode != 3 && mode != 4) return;
    int now = -1;
    GetItemSelIdx(row, column, now);
    if (now == entry) return;
    if (SetItemSelIdx(row, column, entry)) p.typed = 1;
    ReDraw(row, column);
}

// Hands the focus to the next or previous control of the dialog. The grid takes the focus first so
// that the move starts from it, and QWidget's version is called by name to pass by the item view's
// own, which can step through cells instead.
void VEditList::MoveDialogFocus(bool next)
{
    if (!parentWidget()) return;
    if (!hasFocus()) setFocus(Qt::TabFocusReason);
    QWidget::focusNextPrevChild(next);
}

// Checks the box's text and stores it in the cursor's cell. False means refused and the box should
// stay; true means it may close. The result carries the setter's answer and is 0 when there is no
// box or no cursor, which also returns true. The checks run in order: the form of the text, then
// emptiness, then the column's own limits.
bool VEditList::CommitEditText(int* result)
{
    Record& p = *m_p;
    VLEdit* edit = p.edit.data();
    *result = 0;
    if (!edit || p.curRow < 0 || p.curRow >= p.rows) return true;
    const VInputRule& rule = edit->Rule();
    const CString text = edit->GetCurText();
    const int row = p.curRow, column = p.curCol;
    // A text that is not a number of the cell's form never reaches the owner: the cell keeps its value.
    if (!rule.IsValue(text)) {
        // A number too long to hold is above any limit a column keeps, which then says so itself.
        if (rule.mode == VINPUT_NUMBER && rule.IsTooLong(text) && !IsItemTextAllowed(row, column, text)) return false;
        ItemTypedRefused(row, column, text);
        return false;
    }
    if (rule.mode != VINPUT_TEXT && text.IsEmpty()) {
        // Nothing typed into an empty number cell changes nothing; over a value it is refused,
        // so that a slip never clears a value (Delete does that).
        CString now;
        GetItemAllText(row, column, now);
        // A cell holding only blanks counts as empty.
        now.Trim();
        if (now.IsEmpty()) {
            *result = 1;
            // The result is 1 so that Return moves on as after a stored value, but typed stays as
            // it was because no cell changed.
            return true;
        }
        ItemTypedRefused(row, column, text);
        return false;
    }
    if ((rule.mode == VINPUT_NUMBER || rule.mode == VINPUT_STATION) && !IsItemTextAllowed(row, column, text))
        return false;
    // A note from an earlier refused try goes only now, after the last check has passed.
    HideRefusal();
    // The draw mode, not the rule's mode, picks the setter, since text, number and station cells
    // all store through SetItemText.
    switch (GetItemDrawMode(row, column)) {
    case 2: {
        int v = 0;
        VCoveRoundTextToInt(text, rule.intMin, rule.intMax, v);
        *result = SetItemInt(row, column, v);
        break;
    }
    case 3: {
        double v = 0;
        VCoveRoundTextToDouble(text, rule.dblMin, rule.dblMax, rule.round, v);
        *result = SetItemDbl(row, column, v);
        break;
    }
    case 4: {
        double v = 0;
        VCoveRoundTextToAngle(text, rule.round, v);
        *result = SetItemAng(row, column, v);
        break;
    }
    case 0:
    case 1:
    case 5: {
        // A named copy, so that a derived grid may complete the text in place before parsing it.
        CString cut = rule.Cut(text);
        *result = SetItemText(row, column, cut);
        break;
    }
    default: break;
    }
    // Only a value the setter took counts as typed input.
    if (*result) p.typed = 1;
    return true;
}

// Return in the edit box: commit, close, redraw, then move on. The cursor advances only if
// something was stored and advanceAfterCommit is set.
int VEditList::SetEditReturn()
{
    Record& p = *m_p;
    int result = 0;
    if (!CommitEditText(&result)) {
        // The refused text stays in its box for correction, selected so that typing replaces it.
        VLEdit* edit = p.edit.data();
        if (edit && edit->hasFocus()) edit->selectAll();
        // The flag holds for one Return only. It goes back to 1 on a refusal as well, so that a
        // caller's 0 does not carry over to the next one.
        VEditListShared::advanceAfterCommit = 1;
        return 0;
    }
    const int row = p.curRow, column = p.curCol;
    if (VLEdit* edit = p.edit.data()) {
        if (edit->hasFocus()) FocusGrid();
        edit->hide();
        edit->setEnabled(false);
    }
    FocusGrid();
    ReDraw(row, column);
    // SetNextPos may not run below, and an old 1 left here would then send the focus out of the
    // grid.
    p.endFlag = 0;
    if (result && VEditListShared::advanceAfterCommit) SetNextPos(1);
    VEditListShared::advanceAfterCommit = 1;
    if (p.endFlag) MoveDialogFocus(true);
    return result;
}

// Leaves the edit box for a neighbouring cell: 0 goes forward, 1 back, 2 up and 3 down. Returns 0
// if no box is open, so the caller knows that nothing was done.
int VEditList::SetEditTab(int direction)
{
    Record& p = *m_p;
    VLEdit* edit = p.edit.data();
    if (!edit || !edit->isVisible() || !edit->isEnabled()) return 0;
    // Taking the focus makes the box commit its text. This must come before the cursor moves,
    // because CommitEditText writes to the cursor's cell.
    setFocus(Qt::OtherFocusReason);
    edit->hide();
    edit->setEnabled(false);
    switch (direction) {
    case 0: SetNextPos(0); break;
    case 1: SetBackPos(); break;
    case 2:
        if (p.curRow > 0) SetCurPos(p.curRow - 1, p.curCol);
        break;
    case 3:
        if (p.curRow >= 0 && p.curRow + 1 < p.rows) SetCurPos(p.curRow + 1, p.curCol);
        break;
    default: break;
    }
    return 1;
}

// Return in a drop-down. The pick is stored here, ahead of HideCombo, because the setter's answer
// decides whether the cursor advances.
int VEditList::SetComboReturn()
{
    Record& p = *m_p;
    int result = 0;
    const int row = p.curRow, column = p.curCol;
    if (row >= 0 && row < p.rows) {
        const int mode = GetItemEditMode(row, column);
        VLCombo* list = mode == 3 ? p.combo.data() : mode == 4 ? p.comboOwnerDrawn.data() : nullptr;
        if (list && list->currentIndex() >= 0) result = SetItemSelIdx(row, column, list->currentIndex());
    }
    HideCombo();
    FocusGrid();
    ReDraw(row, column);
    p.endFlag = 0;
    if (result) SetNextPos(1);
    if (p.endFlag) MoveDialogFocus(true);
    return result;
}

int VEditList::SetComboTab(int back)
{
    VLCombo* list = m_p->combo.data();
    if (!list || !list->isVisible() || !list->isEnabled()) return 0;
    // Stores the pick while the cursor is still on the list's cell.
    HideCombo();
    setFocus(Qt::OtherFocusReason);
    if (back)
        SetBackPos();
    else
        SetNextPos(0);
    return 1;
}

// Moves to the next cell with an edit mode above 0. The first pass scans the rest of the row, the
// second the row below. If neither has one, the cursor keeps its column in the row reached.
// endFlag becomes 1 when there is nowhere further to go, and callers then move to the next
// control.
void VEditList::SetNextPos(int add)
{
    Record& p = *m_p;
    p.endFlag = 0;
    if (p.curRow < 0 || p.curRow >= p.rows || p.columns <= 0) {
        // Without a cursor there is no next cell: Tab and Return go on to the next control.
        p.endFlag = 1;
        return;
    }
    int row = p.curRow, column = p.curCol + 1;
    int targetRow = -1, targetColumn = -1;
    bool endMark = false;
    for (int pass = 0; pass < 2 && targetRow < 0; ++pass) {
        bool clamped = false;
        if (column >= p.columns) {
            // A nonzero add lets Return on the last row grow the grid, up to GetMax. The row is
            // added before the range check below, so that the scan can enter it. Tab and the right
            // arrow pass 0.
            if (p.curRow == p.rows - 1 && p.rows < GetMax() && add) AddRec(1);
            ++row;
            column = 0;
            // Past the last row the position falls back to the last cell. With 5 rows and 3
            // columns, going on from (4, 2) gives row 5, which becomes (4, 2) again; if that cell
            // is editable, the cursor stays and endFlag is set.
            if (row >= p.rows) {
                row = p.rows - 1;
                column = p.columns - 1;
                clamped = true;
            }
        }
        for (int c = std::max(column, 0); c < p.columns; ++c) {
            if (GetItemEditMode(row, c) > 0) {
                targetRow = row;
                targetColumn = c;
                if (clamped && c == p.curCol) endMark = true;
                break;
            }
        }
        if (targetRow >= 0) break;
        if (pass == 0) {
            // Makes the second pass start by wrapping to the next row.
            column = p.columns;
        } else {
            targetRow = row;
            targetColumn = p.curCol;
            if (row == p.rows - 1) endMark = true;
        }
    }
    SetCurPos(targetRow, targetColumn);
    // Set after SetCurPos, so that the 1 stands whatever the move sets off.
    if (endMark) p.endFlag = 1;
}

// The mirror of SetNextPos, scanning left and then the row above, without ever adding a row. With
// 4 columns, going back from (3, 0) starts at (2, 3).
void VEditList::SetBackPos()
{
    Record& p = *m_p;
    p.endFlag = 0;
    if (p.curRow < 0 || p.curRow >= p.rows || p.columns <= 0) {
        p.endFlag = 1;
        return;
    }
    int row = p.curRow, column = p.curCol - 1;
    int targetRow = -1, targetColumn = -1;
    bool endMark = false;
    for (int pass = 0; pass < 2 && targetRow < 0; ++pass) {
        bool clamped = false;
        if (column < 0) {
            if (row > 0) {
                --row;
                column = p.columns - 1;
            } else {
                // There is nothing before the first cell. Going back from an editable (0, 0) finds
                // that cell again and sets endFlag.
                row = 0;
                column = 0;
                clamped = true;
            }
        }
        for (int c = std::min(column, p.columns - 1); c >= 0; --c) {
            if (GetItemEditMode(row, c) > 0) {
                targetRow = row;
                targetColumn = c;
                if (clamped && c == p.curCol) endMark = true;
                break;
            }
        }
        if (targetRow >= 0) break;
        if (pass == 0) {
            column = -1;
        } else {
            // No editable cell was found: the cursor keeps its column, and on row 0 this is the
            // end. From (0, 2) with nothing editable to its left, it stays at (0, 2) with endFlag
            // 1.
            targetRow = row;
            targetColumn = p.curCol;
            if (row == 0) endMark = true;
        }
    }
    SetCurPos(targetRow, targetColumn);
    if (endMark) p.endFlag = 1;
}
