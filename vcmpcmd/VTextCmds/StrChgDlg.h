#pragma once
// The conversion dialog: a text put in front, a text searched for, its replacement and a text put
// at the end, each an editable drop-down with its own history of 20 texts.

#include "VCadDlgBase.h"
#include "VCadStrChgPrm.h"
#include "VCadTextRec.h"

#include <array>
#include <memory>

class CWnd;

constexpr int STRCHGDLG_FRONT = 16003;
constexpr int STRCHGDLG_SEARCH = 16006;
constexpr int STRCHGDLG_REPLACE = 16004;
constexpr int STRCHGDLG_END = 16005;

class StrChgDlg : public VCadDlgBase {
    Q_OBJECT
public:
    StrChgDlg(VCadStrChgPrm* prm, int nearCursor, CWnd* parent);
    ~StrChgDlg() override;
    static bool Show(VCadStrChgPrm* prm, int nearCursor, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    VCadStrChgPrm* m_prm;
    int m_nearCursor;
    std::array<std::unique_ptr<VCadTextRec>, 4> m_history;
};
