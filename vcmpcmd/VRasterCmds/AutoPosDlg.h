#pragma once
// The settings of the two commands that place a series of photographs: along their GPS track
// (template 27013) and side by side in columns (template 27017). Both choose the photographs by
// folder or by file, and may correct each with a camera calibration file.

#include "CString.h"
#include "VCadDlgBase.h"

constexpr int AUTOPOSDLG_HOSEI = 21050;
constexpr int AUTOPOSDLG_FILE = 21039;
constexpr int AUTOPOSDLG_ANGSW = 21058;
constexpr int AUTOPOSDLG_ANG = 21002;
constexpr int AUTOPOSDLG_MODE = 21053;
constexpr int AUTOPOSDLG_REFHEIGHT = 21051;
constexpr int AUTOPOSDLG_SCL = 21052;
constexpr int AUTOPOSDLG_POLY = 21057;
constexpr int AUTOPOSDLG2_HSIZE = 21058;
constexpr int AUTOPOSDLG2_HCNT = 21059;
constexpr int AUTOPOSDLG2_MARSIZE = 21060;
// The two ways out that choose photographs, by their button ids.
constexpr int AUTOPOSDLG_FOLDER = 1;
constexpr int AUTOPOSDLG_FILES = 3;

// The dialog's answers: 0 cancelled, 1 choose a folder, 2 choose files.
constexpr int AUTOPOS_CANCEL = 0;
constexpr int AUTOPOS_BY_FOLDER = 1;
constexpr int AUTOPOS_BY_FILES = 2;

// Direction modes of the tracking read.
constexpr int AUTOPOS_MODE_A = 0;
constexpr int AUTOPOS_MODE_B = 1;
constexpr int AUTOPOS_MODE_C = 2;
constexpr int AUTOPOS_MODE_D = 3;

struct AutoPosSetting {
    int AutoMode = AUTOPOS_MODE_C;
    int IsHHoseiSW = 0;
    CString FilePath;
    double refHeight = 10000.0;
    double Scl = 1.0;
    int PolySW = 1;
    int AngSW = 1;
    double Ang = 0.0;

    // The stored values over the defaults; a value out of range keeps its default.
    void Load();
    void Save() const;
    // The dialog on a copy; the settings take its values unless it was cancelled.
    int RunDialog(CWnd* parent);
};

struct AutoPos2Setting {
    int IsHHoseiSW = 0;
    CString FilePath;
    int HCnt = 5;
    double HSize = 50.0;
    double MarSize = 5.0;

    void Load();
    void Save() const;
    int RunDialog(CWnd* parent);
};

// What both dialogs share: the correction switch and its file button, and Enter moving on except
// on the folder button.
class AutoPosDlgBase : public VCadDlgBase {
    Q_OBJECT
public:
    AutoPosDlgBase(const VDlgTemplate& t, int* hosei, CString* file, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    // The boxes taken into the copy before the dialog ends with a choice.
    virtual void Take() = 0;

private:
    void ShowFile();
    void ChooseFile();
    void Finish(int result);

    int* m_hosei;
    CString* m_file;
};

class AutoPosDlg : public AutoPosDlgBase {
    Q_OBJECT
public:
    AutoPosDlg(AutoPosSetting* s, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void Take() override;

private:
    void EnableAngle();

    AutoPosSetting* m_s;
};

class AutoPosDlg2 : public AutoPosDlgBase {
    Q_OBJECT
public:
    AutoPosDlg2(AutoPos2Setting* s, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void Take() override;

private:
    AutoPos2Setting* m_s;
};

// The folder chooser of the photograph commands; empty when cancelled.
CString VImgBrowseFolder(CWnd* owner, const CString& title, const CString& initial);
