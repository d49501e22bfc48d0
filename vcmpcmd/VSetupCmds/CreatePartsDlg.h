#pragma once
// The reference points of a new parts file: a point of the selection's box or a free point, for
// the insertion point and for the direction point.

#include "VSetupDlg.h"
#include "VTypes.h"

struct CreatePartsPrm {
    BYTE pos1 = 0; // 0 to 8 a point of the selection box, 9 the free point
    double x1 = 0.0;
    double y1 = 0.0;
    BYTE pos2 = 4;
    double x2 = 0.0;
    double y2 = 0.0;
};

constexpr int CREATEPARTS_CANCEL = 0;
constexpr int CREATEPARTS_OK = 1;
constexpr int CREATEPARTS_PICK1 = 11;
constexpr int CREATEPARTS_PICK2 = 12;
// The first radio button of each point's ten (codes 0 to 9 in order).
constexpr int CREATEPARTS_RADIO1 = 19022;
constexpr int CREATEPARTS_RADIO2 = 19035;

class CreatePartsDlg : public VSetupDlg {
    Q_OBJECT
public:
    CreatePartsDlg(CreatePartsPrm* prm, int autoPos, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    bool Accept() override;

private:
    void Enables();

    CreatePartsPrm* m_prm;
};

int RunCreatePartsDlg(CreatePartsPrm* prm, int autoPos, CWnd* parent);
