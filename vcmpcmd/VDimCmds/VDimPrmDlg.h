#pragma once
// The parameter dialogs of the dimension commands. They share one protocol: they edit the block in
// place, store it only when they end with a mode button (or OK), and tell the command whether the
// user chose point or element input. Enter moves the focus on; it closes only on the OK button,
// which is hidden while the mode buttons are shown.

#include "VCadDlgBase.h"
#include "VCadStrMeas.h"

class CWnd;

// Control ids.
constexpr int VDIMDLG_LINE0 = 27004;  // 27004-27008: normal form, start line .. end whisker
constexpr int VDIMDLG_FIXLEN = 27009; // "②サイズ固定"
constexpr int VDIMDLG_LEN1 = 27010;
constexpr int VDIMDLG_SQUARE = 27011; // "方向固定"
constexpr int VDIMDLG_LEN2 = 27012;
constexpr int VDIMDLG_LEN3 = 27013;
constexpr int VDIMDLG_LEN4 = 27014;
constexpr int VDIMDLG_POINTS = 27015;
constexpr int VDIMDLG_LEN5 = 27016;
constexpr int VDIMDLG_LEN6 = 27017;
constexpr int VDIMDLG_LEN7 = 27018;
constexpr int VDIMDLG_ELEMENT = 27019;
constexpr int VDIMDLG_AUTO0 = 27020; // 27020-27022: automatic mode 0 to 2
constexpr int VDIMDLG_AUTOSIZE = 27023;
constexpr int VDIMDLG_PT3 = 27024;
constexpr int VDIMDLG_PT4 = 27025;
constexpr int VDIMDLG_LINE1 = 27026; // 27026-27030: scissors form
constexpr int VDIMDLG_NORMAL = 27031;
constexpr int VDIMDLG_SHORT = 27032;
constexpr int VDIMDLG_VERTICAL = 27033; // "文字を垂直方向にする"
constexpr int VDIMDLG_CANCEL3 = 3;

// What a dialog shows.
enum class VDimDlgForm {
    Whiskers, // the dimension line and whiskers of both forms, the two whisker lengths
    Lengths,  // every line of both forms, the fixed length and all seven lengths
    Buttons   // the mode buttons only
};

struct VDimDlgDesc {
    const char* className;
    VDimDlgForm form;
    const char* pointsText; // "２点指定" or "３点指定"
    bool verticalText;      // the "文字を垂直方向にする" switch
    bool layout;            // the three- or four-point layout and "方向固定"
};

class VDimPrmDlg : public VCadDlgBase {
    Q_OBJECT
public:
    VDimPrmDlg(const VDimDlgDesc& desc, CWnd* parent);

    const char* GetClassName() const { return m_desc.className; }

    int m_Result = 0;
    int m_IsModeBtn = 1;
    VCadStrMeasPrm* m_pPrm = nullptr;
    int* m_pPtType = nullptr;
    int m_IsAutoPos = 0;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void PrmToCtrl();
    void CtrlToPrm();
    void UpdateEnabling();
    void Close(int result);

    VDimDlgDesc m_desc;
};

class Meas2PtDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit Meas2PtDlg(CWnd* parent);
};
class MeasRDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit MeasRDlg(CWnd* parent);
};
class MeasInAngDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit MeasInAngDlg(CWnd* parent);
};
class MeasArcDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit MeasArcDlg(CWnd* parent);
};
class MeasPVHDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit MeasPVHDlg(CWnd* parent);
};
class MeasElmDlg : public VDimPrmDlg {
    Q_OBJECT
public:
    explicit MeasElmDlg(CWnd* parent);
};

// The runners: the dialog, modal, on the plug-in's resources; 0 cancelled, 1 OK, 2 point input,
// 3 element input. The third argument is not used.
int RunMeas2PtDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent);
int RunMeasRDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent);
int RunMeasInAngDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent);
int RunMeasArcDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent);
int RunMeasPVHDlg(VCadStrMeasPrm* prm, int* ptType, int autoPos, int, CWnd* parent);
int RunMeasElmDlg(VCadStrMeasPrm* prm, int autoPos, int, CWnd* parent);
