#pragma once
// The two input grids of every traverse dialog: the known-point grid over the element's fixed
// known-point rows and the observation grid over its list of observation rows. Neither keeps data
// of its own: each cell is read from the element when drawn and every accepted entry is written
// straight into it. What differs between traverses (row labels and roles, columns, registry
// sections) comes from the traverse's description, so the named grid classes are thin.

#include "CmdCalcBaseList.h"
#include "TravDesc.h"

class VTravDlg;
class VTravData;
struct TravObsRec;
struct TravPtRec;

// The maximum row count of an observation grid: the largest int less 10.
constexpr int TRAV_OBS_MAXROWS = kVCalcGridMaxRows;

// Automatic point names: the step of the calculation settings (1 up, -1 down, 0 off).
int VTravAutoNameStep(VDocMgr* manager);

class VTravKnownList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit VTravKnownList(VTravDlg* dlg, QWidget* parent = nullptr);
    ~VTravKnownList() override;

    void InitList(VTravDlg* dlg);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void ChgSelect(int row, int selected) override;
    void InitCol(int row, int column) override;
    // A paste or clearing of many cells rebuilds the work figure once, at its end.
    void VListJobStart(int job) override;
    void VListJobEnd(int job) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override;
    int IsMove() override;

    // The directions of the orientation rows whose station or own position changed with row
    // (both rows given by X and Y); the orientation row is redrawn after its station changed.
    void DeriveDirections(int row);
    // A 3D station's row, whose height starts the heights (a free station's too).
    bool IsHeightRow(int row) const;
    // The row the next pick goes to after row was filled.
    int NextPickRow(int row) const;

protected:
    VTravDlg* m_pDlg = nullptr;

    const VTravDesc& Desc() const;
    VTravData& Elm() const;
    int Field(int column) const;
    // The cell is the open traverse's station direction (or a free station's distance): shown
    // empty and grey, typed text ignored.
    bool IsNoAngleCell(int row, int column) const;
    // A free station's row (Ａ点, Ｂ点, 器械点): one flag, given or valid.
    bool IsFreeRow(int row) const;
    // The position of a free station that is only ever solved: shown, never typed.
    bool IsSolvedCell(int row, int column) const;
    int SetHeight(int row, const CString& text);
    int SetFreeText(int row, int column, const CString& text);
    // The edited position changed: directions, invalidation, figure and the partner row.
    void PositionChanged(int row);
};

class VTravObsList : public CmdCalcBaseList {
    Q_OBJECT
public:
    explicit VTravObsList(VTravDlg* dlg, QWidget* parent = nullptr);
    ~VTravObsList() override;

    void InitList(VTravDlg* dlg);

    int GetItemDrawMode(int row, int column) override;
    int GetItemEditMode(int row, int column) override;
    int GetItemPosMode(int row, int column) override;
    int GetItemFontColor(int row, int column, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;
    void GetItemTextMinMax(int row, int column, int& maxLength) override;
    int SetItemText(int row, int column, const CString& text) override;
    void GetItemText(int row, int column, CString& text) override;
    void ChgItemFocus(int row, int column) override;
    void ReturnClick(int row, int column) override;
    void ChgSelect(int row, int selected) override;
    void InitRec(int row) override;
    void InitCol(int row, int column) override;
    void VListJobStart(int job) override;
    void VListJobEnd(int job) override;
    int IsInsert() override;
    int IsDelete() override;
    int IsClipboard() override;
    int IsMove() override;

protected:
    VTravDlg* m_pDlg = nullptr;

    const VTravDesc& Desc() const;
    VTravData& Elm() const;
    int Field(int column) const;
    // The column of the name field: 測点名, or for the open traverse 開放点 / 放射点 by the row's kind.
    int NameColumn(const TravObsRec* rec) const;
    // The element's row at index row, made (empty) when the element has none there yet.
    TravObsRec* RowAt(int row);
    int SetName(int row, int column, const CString& text);
    void AutoName(int row, int column);
    // An edited row: the other rows' results stay current only where no row depends on another.
    void RowChanged();
};

// ---- the named grid classes
class CmdTravCList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdTravCList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdTravJList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdTravJList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdTravOList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdTravOList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdTravRList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdTravRList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdTravRNList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdTravRNList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdRTravOList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdRTravOList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdRTravPList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdRTravPList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
class CmdRTravNList0 : public VTravKnownList {
public:
    using VTravKnownList::VTravKnownList;
};
class CmdRTravNList : public VTravObsList {
public:
    using VTravObsList::VTravObsList;
};
