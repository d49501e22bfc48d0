#pragma once
// The modeless dialog of the image paint: the shape kind, the fill switch, the colour and the
// stroke width in image pixels. It never calls its command: it sends the top command of the view
// 10 (OK), 11 (cancel) and 13 with the new mode; the colour is read from it when needed.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VTypes.h"

class VDocMgr;

constexpr UINT PAINTDLG_TEMPLATE = 27012;
constexpr UINT PAINTDLG_MSG_OK = 10;
constexpr UINT PAINTDLG_MSG_CANCEL = 11;
constexpr UINT PAINTDLG_MSG_PAINT = 12;
constexpr UINT PAINTDLG_MSG_MODE = 13;
// The mode buttons, 点 to 多角形, are this id plus the mode.
constexpr int PAINTDLG_MODE0 = 21039;
constexpr int PAINTDLG_MODE_COUNT = 7;
constexpr int PAINTDLG_FILL = 21046;
constexpr int PAINTDLG_COLOUR = 21047;
constexpr int PAINTDLG_DOT = 21049;
constexpr int PAINTDLG_DOT_MAX = 10;
// Option bit: closed shapes are filled.
constexpr BYTE PAINTDLG_OPT_FILL = 0x01;

// Owned by the command; the dialog reads and writes it.
struct VImgPaintPrm {
    CString title;
    VDocMgr* manager = nullptr;
    int mode = 0;
    int dot = 1;
    BYTE option = 0;
    BYTE r = 0;
    BYTE g = 0;
    BYTE b = 0;
};

class PaintDlg : public VCadDlgBase {
    Q_OBJECT
public:
    PaintDlg(VImgPaintPrm* prm, CWnd* parent);

    // The colour the picker shows.
    COLORREF GetColor() const { return m_colour; }
    void SetColor(COLORREF colour);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Send(UINT code, WPARAM w = 0);
    void DotChosen(int index);

    VImgPaintPrm* m_prm;
    COLORREF m_colour = 0;
    int m_atCursor = 1;
};
