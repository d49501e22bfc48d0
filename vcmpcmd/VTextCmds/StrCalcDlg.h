#pragma once
// The dialogs of the text calculator: the kind of number (StrCalcMDlg) and the operation with the
// operand read from the picked text (StrCalcDlg).

#include "CString.h"
#include "VCadDlgBase.h"

class CWnd;

constexpr int STRCALCMDLG_NUMBER = 16002;
constexpr int STRCALCMDLG_DMS = 16003;
constexpr int STRCALCDLG_EDIT = 16000;
constexpr int STRCALCDLG_ADD = 16002;

class StrCalcMDlg : public VCadDlgBase {
    Q_OBJECT
public:
    StrCalcMDlg(int* mode, int nearCursor, CWnd* parent);
    // 1 numbers, 2 DMS angles, 0 end.
    static int Show(int nearCursor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;

private:
    int* m_mode;
    int m_nearCursor;
};

class StrCalcDlg : public VCadDlgBase {
    Q_OBJECT
public:
    StrCalcDlg(const CString& running, CString* operand, int* op, int nearCursor, CWnd* parent);
    // The operation 1 to 4 (the operand then holds the field's text), 0 when closed.
    static int Show(const CString& running, CString* operand, int nearCursor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override {}
    void OnCancel() override;

private:
    CString m_running;
    CString* m_operand;
    int* m_op;
    int m_nearCursor;
};
