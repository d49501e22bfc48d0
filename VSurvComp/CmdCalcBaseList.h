#pragma once
// The base of the editable grids in the calculation commands' panels. The command gives a column
// table (captions, widths, a lock bit and an upper-digit completion bit per column); widths and
// lock bits are remembered per user under the command's key (entries "Size" and "Flag", values
// "no1", "no2", ...). The base adds the shared colours, locking a column by a click on its
// caption, completion of typed numbers from the row above, the right-click menu, and the
// registration of new point numbers in the point table.

#include "CString.h"
#include "VCalcGridRows.h"
#include "VCoordRange.h"
#include "VEditList.h"
#include "VTypes.h"

#include <functional>
#include <memory>
#include <vector>

class CMenu;
class VCadZahyo;
class VDocMgr;
class VSurvCompElm;

// Column flag bits.
constexpr BYTE CCBLIST_COL_LOCK = 0x01;
constexpr BYTE CCBLIST_COL_KETAKOTEI = 0x02;
// The column's text cells take numbers only.
constexpr BYTE CCBLIST_COL_NUMBER = 0x04;
// The column holds plane rectangular coordinates (or heights): no more than 10,000 km either way.
constexpr BYTE CCBLIST_COL_COORD = 0x08;
// The user dragged the column's width: it is kept as the user left it, not fitted to the texts.
constexpr BYTE CCBLIST_COL_SIZED = 0x80;
constexpr double CCBLIST_COORD_LIMIT = VCOORD_LIMIT;
// The column's numbers are whole (a count, a point number, a weight): a fraction is refused.
constexpr BYTE CCBLIST_COL_INTEGER = 0x10;
// The column's text cells take stations only: a number, or whole stations, "+" and a distance.
constexpr BYTE CCBLIST_COL_STATION = 0x20;

// Right-click menu item ids.
constexpr int CCBLIST_ID_DELETE = 100;
constexpr int CCBLIST_ID_INSERT = 101;
constexpr int CCBLIST_ID_CUT = 102;
constexpr int CCBLIST_ID_COPY = 103;
constexpr int CCBLIST_ID_PASTE = 104;
constexpr int CCBLIST_ID_ZAHYOLIST = 110;
constexpr int CCBLIST_ID_CALC = 111;
constexpr int CCBLIST_ID_CALENDAR = 112;

struct CCBaseListColPrm {
    CString title;
    // Pixels; a width stored for the column replaces it.
    int width = 50;
    // Bit 0: locked (input cells not editable, grey); bit 1: upper-digit completion applies;
    // bit 2: numbers only; bit 3: plane coordinates; bit 4: whole numbers; bit 5: stations.
    BYTE flags = 0;
    // 'n' offers "座標リスト選択", 'o' "電卓", 'p' "カレンダー" in the right-click menu.
    char kind = 0;
};

// Palettes of derived grids: kinds 1 to 5, anything else white; font flag 0 red, else white.
COLORREF GetCCBListBrushCol(UINT kind);
COLORREF GetCCBListFontCol(UINT flag);

class CmdCalcBaseList : public VEditList {
    Q_OBJECT
public:
    explicit CmdCalcBaseList(QWidget* parent = nullptr);
    ~CmdCalcBaseList() override;

    // Once, after the grid exists, with the column table as a value. manager and points may be null.
    void Init(VDocMgr* manager, VCadZahyo* points, const CString& key, std::vector<CCBaseListColPrm> columns);
    // The same over an array of columnCount made with new[], which the list owns from here on.
    void Init(VDocMgr* manager, VCadZahyo* points, const CString& key, int columnCount, CCBaseListColPrm* columns);
    // Before the grid goes: stores the columns' current widths and their flags.
    void EndBaseList();

    // The calculation's rows follow the grid's add, insert and delete from here on (within the
    // grid's limit); changed runs after each such change with what it was (VCALCGRID_ROWS_*).
    void BindRows(VCalcGridRows rows, std::function<void(int change)> changed);
    // The bound rows grew outside the grid (one name found several points): the grid's own rows
    // follow, without NewRow for them.
    void SyncRows();
    // The bound rows' count; the grid's rows where none are bound.
    int RowCount() const;
    int HasBoundRows() const { return m_Rows.insert ? 1 : 0; }
    int AddRec(int count) override;
    int InsRec(int row, int count) override;
    int DelRec(int row, int count) override;
    // Calls NewRow, except for rows that SyncRows or the first SetMaxCnt made.
    void InitRec(int row) override;

    // The main menu's cut, copy or paste (VCMD_EDIT_*) on the grid; 0 for another command.
    static bool IsEditCmd(UINT id);
    int RunEditCmd(UINT id);

    // Makes sure the point table holds a point record numbered ptNo (without name or position).
    void CreatePtNo(int ptNo);
    // 1 when name may be given to point ptNo. When another point bears it: mode 0 refuses with a
    // message, mode 1 asks (1 on Yes), any other mode allows it silently.
    int IsCreatePtNo(const CString& name, int ptNo, int mode);
    // Whether the user let this grid take name, which another point bore, since it opened: the
    // commit does not ask again about moving that point.
    bool IsAgreedPtName(const CString& name) const;

    // The interval the grid's station cells count whole stations by, read as a station is typed:
    // a station further than a coordinate reaches (CCBLIST_COORD_LIMIT) is refused. Unset, each of
    // a station's two numbers is held to that limit.
    void SetStationInterval(std::function<double()> interval) { m_StationInterval = std::move(interval); }

    VDocMgr* GetVDocMgr() const { return m_pMan; }
    VCadZahyo* GetZahyo() const { return m_pZahyo; }
    const CString& GetKey() const { return m_Key; }
    int GetColNum() const { return m_ColNum; }
    // The width a dialog gives the grid to show every column: the grid's left margin on both sides,
    // the columns, its frame and its scroll bar.
    int WidthForColumns() const;
    // 1 when a cell the user types in holds a text.
    int HasTypedCell();
    // Null out of range.
    CCBaseListColPrm* GetColPrm(int column) const;
    // 1 when the column is locked.
    int IsColLock(int column) const;

    // ---- the grid's hooks
    int GetBackColor(int index, COLORREF* colour) override;
    // 0: derived grids give the cell kinds.
    int GetItemDrawMode(int row, int column) override;
    // 0 for cells that are not input cells and for locked columns, else 1 (in-cell editor).
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    // Not an input cell: the darkened dialog background; locked column: 0x969696; else the grid's.
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    // The columns marked CCBLIST_COL_NUMBER, CCBLIST_COL_KETAKOTEI, CCBLIST_COL_COORD or
    // CCBLIST_COL_INTEGER.
    int IsItemTextNumber(int row, int column) override;
    // The columns marked CCBLIST_COL_STATION.
    int IsItemTextStation(int row, int column) override;
    // Coordinate columns refuse what no plane rectangular system holds, station columns a station
    // further than that from the start, whole-number columns a fraction.
    int IsItemTextAllowed(int row, int column, const CString& text) override;
    // Always 1. Derived grids call it first and then parse text: where upper-digit completion
    // applies it rewrites text in place (the grid hands over its own copy of the typed text).
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void UserDraw(int row, int column, CDC& dc, const CRect& rect) override;
    void ChgItemFocus(int row, int column) override;
    // A click on a caption locks or unlocks an input column, else clears the selection.
    void TClick(int column) override;
    void RClick(int row, int column) override;

    // ---- hooks of the calculation grids
    virtual void SetItemPtNo(int row, int column, int ptNo);
    virtual void SetItemCalc(int row, int column, const double& value);
    virtual void SetItemTime(int row, int column, const LONGLONG& time);
    // 1 when the right-click menu may offer item id (every item by default).
    virtual int RClickIsPupupMenu(int row, int column, int id);
    // The derived grid's own items, added before the shared ones.
    virtual void RClickPupupMenu(int row, int column, CMenu* menu);
    // An item other than the shared row and clipboard items was chosen.
    virtual void RClickPupupMenuCommand(int row, int column, int id);

    // Types into (row, column) the name that follows from in the user's point numbering, when
    // the numbering is on and gives one.
    void StepName(VSurvCompElm& elm, int row, int column, const CString& from);

    // The text upper-digit completion makes of typed in the cell (row, column): typed itself
    // where completion does not apply.
    CString GetKetaKoteiText(int row, int column, const CString& typed);

protected:
    // A new row the grid made at the end or by insertion; a calculation that names new rows from
    // the row above does it here.
    virtual void NewRow(int row) {}
    // Grid rows made while set are the bound rows' own, not new ones.
    bool m_Syncing = false;

    VDocMgr* m_pMan = nullptr;
    CString m_Key;
    int m_ColNum = 0;
    std::vector<CCBaseListColPrm> m_pColPrm;
    VCadZahyo* m_pZahyo = nullptr;
    std::vector<CString> m_Agreed;
    VCalcGridRows m_Rows;
    std::function<void(int)> m_RowsChanged;
    std::function<double()> m_StationInterval;
};
