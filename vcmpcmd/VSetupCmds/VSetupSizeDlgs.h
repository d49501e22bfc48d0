#pragma once
// The small settings dialogs of the north arrow and the scale bar; each edits the command's block
// and changes it only on OK.

#include "VSetupDlg.h"
#include "VSetupFigures.h"

class AddHouiDlg : public VSetupDlg {
    Q_OBJECT
public:
    AddHouiDlg(CWnd* parent, AddHouiDlgPrm* prm);

protected:
    BOOL OnInitDialog() override;
    bool Accept() override;

private:
    AddHouiDlgPrm* m_prm;
};

class AddScaleDlg : public VSetupDlg {
    Q_OBJECT
public:
    AddScaleDlg(CWnd* parent, AddScaleDlgPrm* prm, int autoPos);

protected:
    BOOL OnInitDialog() override;
    bool Accept() override;

private:
    AddScaleDlgPrm* m_prm;
};

// 1 when the dialog closed with OK.
int RunAddHouiDlg(AddHouiDlgPrm* prm, CWnd* parent);
int RunAddScaleDlg(AddScaleDlgPrm* prm, int autoPos, CWnd* parent);
