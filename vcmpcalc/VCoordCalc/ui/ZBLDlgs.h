#pragma once
// The panels of the two latitude/longitude conversions: BLXY変換 (template 6006: latitudes and
// longitudes typed, plane coordinates computed) and XYBL変換 (6007: plane coordinates typed, taken
// from the point table or picked, latitudes and longitudes computed). Both choose the datum and a
// plane rectangular zone or an own origin, keep histories of typed origins and scale factors, and
// write their rows as a point file or hand one to the mail program.

#include "VCadTextRec.h"
#include "VCmdCalcPanelDlg.h"
#include "ZBLList.h"
#include "ZBLXYData.h"
#include "ZXYBLData.h"

#include <QPointer>

#include <memory>

class VBLXYData;
class VComboBox;
struct VCalcKeiPrm;

enum : int {
    ZBLDLG_ID_GRID = 3000,
    ZBLDLG_ID_ZONE = 6010,
    ZBLDLG_ID_B0 = 6011,
    ZBLDLG_ID_L0 = 6012,
    ZBLDLG_ID_SCALE = 6013,
    ZBLDLG_ID_DATUM = 6014,
};
enum : UINT {
    ZBLDLG_BTN_SAVE = 4034,
    ZBLDLG_BTN_MAIL = 4035,
};

// What a conversion's panel names for itself.
struct ZBLDlgDesc {
    const VDlgTemplate* tmpl;
    const char* histApp;   // registry application of the three histories
    const char* folderKey; // registry section of the last point-file folder
    const char* mailStem;  // the mail file's name starts so
};

class CmdZBLDlg : public VCmdCalcPanelDlg {
    Q_OBJECT
public:
    CmdZBLDlg(const ZBLDlgDesc& desc, std::unique_ptr<ZBLBase> elm);
    ~CmdZBLDlg() override;

    ZBLBase& Base() const { return static_cast<ZBLBase&>(CalcElm()); }
    ZBLBase& Elm() const { return Base(); }
    CmdZBLList* GetList() const { return m_pList; }

    // The zone parameters the conversion uses: the zone's origin with 0.9999, or the own origin.
    void KeiPrm(VCalcKeiPrm* prm) const;
    // Converts every entered row with the current settings.
    virtual void Convert() = 0;

    // An origin latitude, longitude or scale factor typed (an empty text only shows the value).
    void SetB0Text(const CString& text);
    void SetL0Text(const CString& text);
    void SetScaleText(const CString& text);
    void OnSelchangeZone();
    void OnSelchangeDatum();
    void OnSelchangeOrigin();

    // The point-file block of the rows entered and computed, as saved and mailed.
    virtual std::unique_ptr<VBLXYData> MakeBlock() = 0;
    // VBL: the block into a file the user chooses.
    void SaveBlock();
    // VBL: the block into a new temporary file handed to the mail program.
    void MailBlock();

    // The row count and row changes the grid makes in the element.
    virtual int RowNum() const = 0;
    virtual void InsertRows(int at, int count) = 0;
    virtual void EraseRows(int at, int count) = 0;
    virtual const CString* RowName(int row) const = 0;

    // The conversion's settings changed: results are shown as stale.
    void Uncalc();
    void Repaint();

protected:
    virtual CmdZBLList* CreateList(QWidget* parent) = 0;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void InitGrids() override;
    void OnVCCDBaseCommand(UINT id) override;
    int OnCompute() override;

private:
    const ZBLDlgDesc& m_Desc;
    QPointer<CmdZBLList> m_pList;
    VCadTextRec m_B0Rec{20};
    VCadTextRec m_L0Rec{20};
    VCadTextRec m_SRec{20};

    VComboBox* Box(int id) const;
    void ShowOrigin();
    void SetAngleText(int id, const CString& text, double* angle, VCadTextRec& rec);
    int WriteBlock(const CString& path);
};

class CmdZBLXYDlg : public CmdZBLDlg {
    Q_OBJECT
public:
    CmdZBLXYDlg();
    ZBLXYData& Data() const { return static_cast<ZBLXYData&>(CalcElm()); }
    // The rows' plane coordinates and convergence from their latitude and longitude.
    void CalcBLtoXY();
    void Convert() override { CalcBLtoXY(); }
    std::unique_ptr<VBLXYData> MakeBlock() override;
    int RowNum() const override { return Data().GetRecNum(); }
    void InsertRows(int at, int count) override;
    void EraseRows(int at, int count) override;
    const CString* RowName(int row) const override;

protected:
    CmdZBLList* CreateList(QWidget* parent) override;
    void CommitPoints() override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
};

class CmdZXYBLDlg : public CmdZBLDlg {
    Q_OBJECT
public:
    CmdZXYBLDlg();
    ZXYBLData& Data() const { return static_cast<ZXYBLData&>(CalcElm()); }
    // The rows' latitude, longitude and convergence from their plane coordinates.
    void CalcXYtoBL();
    void Convert() override { CalcXYtoBL(); }
    std::unique_ptr<VBLXYData> MakeBlock() override;
    int RowNum() const override { return Data().GetRecNum(); }
    void InsertRows(int at, int count) override;
    void EraseRows(int at, int count) override;
    const CString* RowName(int row) const override;

protected:
    CmdZBLList* CreateList(QWidget* parent) override;
    BOOL OnInitDialog() override;
    void CommitPoints() override;
    void FillPickedRow(const VCmdCalcPick& pick) override;
    int NearestRow(const VPt& user, CmdCalcBaseList** grid) override;
};
