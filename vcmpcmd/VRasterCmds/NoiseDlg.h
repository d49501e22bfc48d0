#pragma once
// The modeless dialog through which the pixel filters take their one number (a repeat count or an
// area threshold) and the preview switch. It never calls its command: it sends the top command of
// the view 10 (apply), 11 (cancel) and 12 (value or preview switch changed).

#include "CString.h"
#include "VCadDlgBase.h"
#include "VTypes.h"

class QScrollBar;
class VDocMgr;
class VEdit;

constexpr UINT NOISEDLG_MSG_OK = 10;
constexpr UINT NOISEDLG_MSG_CANCEL = 11;
constexpr UINT NOISEDLG_MSG_CHANGED = 12;
constexpr int NOISEDLG_EDIT = 21028;
constexpr int NOISEDLG_PREVIEW = 21029;
constexpr int NOISEDLG_SCROLL = 21031;
// Flag bit: the preview check box is hidden.
constexpr BYTE NOISEDLG_NOPREVIEW = 0x01;

// Owned by the command; the dialog reads and writes it.
struct VImgFilterPrm {
    CString title;
    VDocMgr* manager = nullptr;
    int minimum = 0;
    int maximum = 60;
    int value = 1;
    int preview = 1;
    BYTE flags = 0;
};

class NoiseDlg : public VCadDlgBase {
    Q_OBJECT
public:
    NoiseDlg(VImgFilterPrm* prm, CWnd* parent);

    // While not 0 nothing is sent to the command.
    int m_block = 0;

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Send(UINT code);
    void EditLeft();
    void Scrolled(int value);

    VImgFilterPrm* m_prm;
    int m_atCursor = 1;
    bool m_filling = false;
};
