/*
 * Declares a modal dialog whose overrides supply its title and its icon control.
 */
#pragma once
// The viewer's About box.

#include "VCadDlgBase.h"

class CAboutDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
};
