#pragma once
// The calc-work pane: the stored calculations of the current page as a read-only list, from which
// the user reopens, deletes, copies, reorders, shows or hides a calculation, and zooms to it. The
// record under the list's cursor is highlighted in the drawing.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VEditList.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VTypes.h"

#include <cstdint>
#include <functional>
#include <memory>

class CFrameWnd;
class CalcListDlg;
struct AddPartsBuffData;
class VCadOpsList;
class VDocMgr;
class VGdbRec;
class VRect;
class VSurvCompWork;

// 1 for the calculation types that draw no figure; their display switch does not apply.
int IsNoFigureCalcType(int type);
// Seconds since 1970 (UTC) as local "yy/mm/dd HH:MM"; empty when the time cannot be converted.
CString FormatCalcTime(const std::int64_t& seconds);
// The name of a calculation type; empty for a type without one.
CString VCadCalcTypeName(int type);

// Record flags the pane uses: hidden in the drawing, and the two highlights of the cursor row
// (on black paper, on any other paper).
constexpr DWORD kCalcWorkHidden = 0x1;
constexpr DWORD kCalcWorkHiBlack = 0x800000;
constexpr DWORD kCalcWorkHiPaper = 0x1000000;

class CalcList : public VEditList {
    Q_OBJECT
public:
    explicit CalcList(CalcListDlg* dlg, QWidget* parent = nullptr);

    struct Column {
        CString title;
        int width;
    };

    // Titles and widths (stored widths where they read), row height 16, no rows.
    void InitColumns();
    // Stores the widths the list shows now.
    void SaveColumns();
    // Widens the type and name columns to their longest text.
    void FitNames();
    int GetFocusRow() const { return m_focusRow; }
    void SetFocusRow(int row) { m_focusRow = row; }

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void TClick(int column) override;
    void LDblClick(int row, int column) override;
    void RClick(int row, int column) override;
    int IsInsert() override { return 0; }
    int IsDelete() override { return 0; }
    int IsClipboard() override { return 0; }
    int IsMove() override { return 0; }

private:
    CalcListDlg* m_pDlg;
    VDocMgr* m_pMan = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    int m_focusRow = -1;
    Column m_cols[7];
};

class CalcListDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit CalcListDlg(CWnd* parent = nullptr);
    ~CalcListDlg() override;

    // Set by the frame before the window is created.
    void SetDocMgr(VDocMgr* man) { m_pMan = man; }
    void SetCmnList(VCadOpsList* list) { m_pCmnList = list; }
    // The calculation preview, repainted when the cursor row changes.
    void SetDispDlg(QWidget* preview) { m_pDispDlg = preview; }
    VDocMgr* GetDocMgr() const { return m_pMan; }
    VCadOpsList* GetCmnList() const { return m_pCmnList; }
    CalcList* GetList() const { return m_List; }

    void ResetCalcWorkList();
    void SetSelCalcWork(VGdbRec* rec);
    VGdbRec* GetSelCalcWork();

    void EditCalcWork();
    void DeleteCalcWork();
    void CopyCalcWork();
    void ShowCalcWork(int show);
    void UpCalcWork();
    void DownCalcWork();
    void ZoomCalcWork();
    // 図化 and 帳票: the selected calculations' figures rebuilt into the page as one undo job, and
    // their report pages laid out and handed to the placement command.
    void CreateCalcZumen();
    void CreateCalcPrintList();
    // The report hand-over blocks, used in turn (the placement command keeps the address of the
    // one it places from), and the index of the one the next report layout fills.
    AddPartsBuffData* GetPrintBlock(int i);
    int GetPrintBlockIdx() const { return m_printIdx; }

    // What the pane does not carry out itself: the HTML output (1045), and the per-command figure
    // conditions of a command id (column 6).
    std::function<void(UINT id)> onOutput;
    std::function<void(UINT cmdId)> onCondition;
    // The figure-condition file the frame holds for a command id; empty without one.
    std::function<CString(UINT cmdId)> conditionPath;

    void RepaintPreview();
    // The record of a grid row; null out of range.
    VGdbRec* RowRec(int row) const;
    VSurvCompWork* Work() const;
    // The record's extent with the view's client-to-paper matrix; 0 when it has none.
    int RecRect(const VGdbRec* rec, VRect* rect) const;
    // The extent of rec (null: none) with the matrix m that its caller has just taken, which RecRect
    // gives for rec under that matrix instead of walking it again; null rec forgets it. A large
    // import's list has a million figure parts.
    void KnowRect(const VGdbRec* rec, const VRect* rect, const VMatrix* m);
    // As wide as the number, type and name columns, as high as eight rows under the buttons.
    QSize sizeHint() const override;
    // Sets or clears the hidden flag of the selected rows that draw a figure.
    void ToggleShown(int show);

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override {}
    void OnCancel() override {}
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VDocMgr* m_pMan = nullptr;
    QWidget* m_pDispDlg = nullptr;
    VCadOpsList* m_pCmnList = nullptr;
    CalcList* m_List = nullptr;
    std::shared_ptr<AddPartsBuffData> m_printBlocks;
    int m_printIdx = 0;
    // The template's margin, the gap between buttons and the one above the list, in pixels.
    QPoint m_btnOrigin;
    int m_btnGap = 0;
    int m_listGap = 0;
    int m_spacingTaken = 0;
    const VGdbRec* m_knownRec = nullptr;
    VRect m_knownRect;
    int m_knownFound = 0;
    VMatrix m_knownMat;

    // The buttons in as many rows as the width needs, the list below them.
    void LayOut(int width, int height);
    // The buttons' rows for a width, moved there when place is set; the top of the list under them.
    int LayOutButtons(int width, bool place);
};
