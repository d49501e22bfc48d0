#pragma once
// The two small windows of the total-station link: the settings dialog (port, line settings and
// the makers' presets) and the stop window that stays up while an exchange runs.

#include "VCadDialog.h"
#include "ZRS232CPrm.h"
#include "ZTsLink.h"

#include <functional>

enum : int {
    RS232CDLG_ID_SOKKIA = 6015,
    RS232CDLG_ID_TOPCON = 6016,
    RS232CDLG_ID_NIKKON = 6017,
    RS232CDLG_ID_PENTAX = 6018,
};

// The caption of a direction's windows.
CString ZRS232CCaption(int direction);

// Edits a copy of the settings; only OK hands it back.
class RS232CDlg : public VCadDialog {
    Q_OBJECT
public:
    RS232CDlg(int direction, const RS232CPrm& prm, CWnd* parent);
    const RS232CPrm& GetPrm() const { return m_Prm; }

    // The buttons that match prm are checked; a group whose value has no button is left unchecked.
    void SetButtons(const RS232CPrm& prm);
    // Each group's checked button into prm; a group with none leaves its field.
    void GetButtons(RS232CPrm* prm) const;

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(UINT id) override;

private:
    int m_Direction;
    RS232CPrm m_Prm;
};

// The settings dialog for the direction over parent; 1 with prm replaced on OK, 0 on キャンセル.
int RS232CEditPrm(int direction, RS232CPrm* prm, CWnd* parent);

// The stop window: its one button asks and, on OK, stops the exchange.
class R232CCanDlg : public VCadDialog {
    Q_OBJECT
public:
    R232CCanDlg(const CString& caption, std::function<void()> onStop);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Escape is the link's; the close box does nothing, the window goes when the exchange ends.
    void OnCancel() override {}

private:
    CString m_Caption;
    std::function<void()> m_OnStop;
    int m_Stop = 0;
};
