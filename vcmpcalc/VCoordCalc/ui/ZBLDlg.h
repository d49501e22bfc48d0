#pragma once
// The panel of the two latitude/longitude conversions, driven by each one's description: BLXY変換
// (template 6006: latitudes and longitudes typed, plane coordinates computed) and XYBL変換 (6007:
// plane coordinates typed, taken from the point table or picked, latitudes and longitudes
// computed). Both choose the datum and a plane rectangular zone or an own origin, keep histories
// of typed origins and scale factors, and write their rows as a point file or hand one to the
// mail program.

#include "VCalcKeiBoxes.h"
#include "VCmdCalcPanelDlg.h"
#include "ZBLList.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <QPointer>

#include <memory>

class VBLXYData;
struct VCalcKeiPrm;

// The grid; the datum, zone and origin boxes are the zone controls' (VCALCKEI_ID_*).
enum : int { ZBLDLG_ID_GRID = 3000 };
enum : UINT {
    ZBLDLG_BTN_SAVE = 4034,
    ZBLDLG_BTN_MAIL = 4035,
};

// What tells the two conversions apart.
struct ZBLDesc {
    UINT command;
    const char* layoutKey;
    std::unique_ptr<ZBLBase> (*makeElm)();
    const VDlgTemplate* tmpl;
    const char* section; // the grid's registry section
    // Latitudes and longitudes typed, plane coordinates computed (the rows are new points, of
    // ZBLXYRec); else plane coordinates typed, taken from the point table or picked (ZXYBLRec).
    bool toPlane;
    const char* blockName; // the point file's name line
    const char* histApp;   // registry application of the three histories
    const char* folderKey; // registry section of the last point-file folder
    const char* mailStem;  // the mail file's name starts so
};

// The description of a command number; null for another.
const ZBLDesc* ZBLFindDesc(UINT command);

class CmdZBLDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    explicit CmdZBLDlg(const ZBLDesc& desc);

    const ZBLDesc& Desc() const { return m_Desc; }
    ZBLBase& Elm() const { return static_cast<ZBLBase&>(CalcElm()); }
    CmdZBLList* GetList() const { return m_pList; }

    // The zone parameters the conversion uses: the zone's origin with 0.9999, or the own origin.
    void KeiPrm(VCalcKeiPrm* prm) const;
    // Converts every entered row with the current settings.
    void Convert();
    // A handed-over point-file block becomes the settings and rows, converted at once.
    void TakeBlock(const VBLXYData* block);

    // An origin latitude or longitude (box VCALCKEI_ID_B0, VCALCKEI_ID_L0) or the scale factor
    // (VCALCKEI_ID_SCALE) typed; an empty text only shows the value.
    void SetOriginText(int id, const CString& text);
    void OnSelchangeZone();
    void OnSelchangeDatum();
    void OnSelchangeOrigin();

    // VBL: the block into a file the user chooses.
    void SaveBlock();
    // VBL: the block into a new temporary file handed to the mail program.
    void MailBlock();

    // fn over the element's rows, of whichever row type the conversion has.
    template <class Fn> auto WithRows(Fn fn) const
    {
        if (m_Desc.toPlane) return fn(static_cast<ZBLRows<ZBLXYRec>&>(Elm()));
        return fn(static_cast<ZBLRows<ZXYBLRec>&>(Elm()));
    }

    // The conversion's settings changed: results are shown as stale.
    void Uncalc();
    void Repaint();

protected:
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    BOOL OnInitDialog() override;
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    int OnCompute() override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;

private:
    const ZBLDesc& m_Desc;
    QPointer<CmdZBLList> m_pList;
    // The zone controls, with the histories of the origin's latitudes, longitudes and scale factors.
    VCalcKeiBoxes m_Kei;

    void ShowOrigin();
    int WriteBlock(const CString& path);
};
