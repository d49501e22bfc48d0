#pragma once
// The two input grids of every traverse dialog: the known-point grid over the element's fixed
// known-point rows and the observation grid over its list of observation rows. Neither keeps data
// of its own: each cell is read from the element when drawn and every accepted entry is written
// straight into it. What differs between traverses (row labels and roles, columns, registry
// sections) comes from the traverse's description, so the named grid classes are thin.

#include "TravDesc.h"
#include "VCalcGrid.h"

class VTravDlg;
class VTravData;
struct TravObsRec;
struct TravPtRec;

// The maximum row count of an observation grid: the largest int less 10.
constexpr int TRAV_OBS_MAXROWS = kVCalcGridMaxRows;

// What both traverse grids share: the dialog they edit, and a paste or clearing of many cells
// rebuilding the work figure once, at its end.
class VTravGrid : public VCalcGrid {
    Q_OBJECT
public:
    explicit VTravGrid(VTravDlg* dlg, QWidget* parent = nullptr);
    ~VTravGrid() override;

    void VListJobStart(int job) override;
    void VListJobEnd(int job) override;

protected:
    VTravDlg* m_pDlg = nullptr;

    const VTravDesc& Desc() const;
    VTravData& Elm() const;
};

class VTravKnownList : public VTravGrid {
    Q_OBJECT
public:
    explicit VTravKnownList(VTravDlg* dlg, QWidget* parent = nullptr) : VTravGrid(dlg, parent) {}

    void InitList(VTravDlg* dlg);

    // The directions of the orientation rows whose station or own position changed with row
    // (both rows given by X and Y); the orientation row is redrawn after its station changed.
    void DeriveDirections(int row);
    // A 3D station's row, whose height starts the heights (a free station's too).
    bool IsHeightRow(int row) const;
    // The row the next pick goes to after row was filled.
    int NextPickRow(int row) const;

private:
    bool IsRow(int row) const { return row >= 0 && row < Desc().knownNum; }
    // The cell of field is the open traverse's station direction (or a free station's
    // distance): shown empty and grey, typed text ignored.
    bool IsNoAngleCell(int row, int field) const;
    // A free station's row (Ａ点, Ｂ点, 器械点): one flag, given or valid.
    bool IsFreeRow(int row) const;
    // The position of a free station that is only ever solved: shown, never typed.
    bool IsSolvedCell(int row, int field) const;
    // An orientation row known by position whose station is not given: its direction would be
    // worked out from a point nobody gave, so it shows none.
    bool DerivedFromMissing(int row) const;
    CString Text(int row, int field) const;
    int Take(int row, int field, const CString& text);
    int TakeName(int row, const CString& text);
    int TakeHeight(int row, const CString& text);
    int TakeFree(int row, int field, const CString& text);
    int Clear(int row, int field);
    // The edited position changed: directions, invalidation, figure and the partner row.
    void PositionChanged(int row);
};

class VTravObsList : public VTravGrid {
    Q_OBJECT
public:
    explicit VTravObsList(VTravDlg* dlg, QWidget* parent = nullptr) : VTravGrid(dlg, parent) {}

    void InitList(VTravDlg* dlg);

    void ReturnClick(int row, int column) override;

protected:
    void NewRow(int row) override;

private:
    // The column of the name field: 測点名, or for the open traverse 開放点 / 放射点 by the row's kind.
    int NameColumn(const TravObsRec* rec) const;
    // The open traverse's 放射点 column (its rows side shots).
    static bool IsSideColumn(const VTravObsField& f);
    // The element's row at index row, made (empty) when the element has none there yet.
    TravObsRec* RowAt(int row);
    // Names typed or cleared under 測点名, 開放点 or 放射点 (side).
    int TakeName(int row, bool side, const CString& text);
    int ClearName(int row, bool side);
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
