#pragma once
// The About box: the program's picture and version, and the licence notices of the imaging
// libraries the program uses.

#include "CString.h"
#include "VCadDlgBase.h"

constexpr int VCADABOUT_IDD = 100;
constexpr int VCADABOUT_IDC_LICENSE = 1038;

class CAboutDlg : public VCadDlgBase {
public:
    explicit CAboutDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};

// The window title: "バージョン情報　ALVANECAD(x64)".
CString VCadAboutTitle();
// The text of box 1038: each library's line and its notice, separated by empty lines.
CString VCadAboutLicenseText();
