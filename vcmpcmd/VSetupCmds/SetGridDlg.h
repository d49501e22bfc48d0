#pragma once
// The grid settings dialog: origin, tilt, pitches and snap divisions of the page's grid and the
// look of its lines; the origin may be picked with the cursor.

#include "VCadGrid.h"
#include "VSetupDlg.h"

class VDocMgr;

// The block the dialog edits in place: the command's working copies.
struct SetGridBlock {
    VDocMgr* manager = nullptr;
    VCadGridPrm grid;
    VCadGridColPrm look;
};

constexpr int SETGRID_CANCEL = 0;
constexpr int SETGRID_OK = 1;
constexpr int SETGRID_PICK1 = 11;
constexpr int SETGRID_PICK2 = 12;
constexpr int SETGRID_ALWAYS = 19011;

class SetGridDlg : public VSetupDlg {
    Q_OBJECT
public:
    SetGridDlg(SetGridBlock* block, int autoPos, CWnd* parent);
    // The colour a picker button holds.
    COLORREF GetColour(int id) const;
    void SetColour(int id, COLORREF c);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    bool Accept() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void EnableEntry(int entry);
    void PickColour(int id);

    SetGridBlock* m_block;
};

int RunSetGridDlg(SetGridBlock* block, int autoPos, CWnd* parent);
