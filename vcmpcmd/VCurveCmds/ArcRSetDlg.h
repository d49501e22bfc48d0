#pragma once
// The floating dialogs of the arc commands: a value (the radius, or the distance of a parallel)
// with a reverse switch, and for the radius the choice of the short or the long arc. They work on
// the command's parameters and drive the command only through its command ids.

#include "VCadDlgBase.h"

#include <cstdint>

class VCadOpsEvent;
class VEdit;

// The stored 16-byte blocks.
struct ArcRSetDlgPrm {
    double radius = 100.0;
    std::int32_t reverse = 0;
    std::int32_t large = 0;
};
static_assert(sizeof(ArcRSetDlgPrm) == 16, "the stored block is 16 bytes");

struct ArcParaDlgPrm {
    double dist = 10.0;
    std::int32_t reverse = 0;
    std::int32_t reserved = 0;
};
static_assert(sizeof(ArcParaDlgPrm) == 16, "the stored block is 16 bytes");

// The ids the dialogs send to their command.
constexpr UINT ARCDLG_COMMIT = 10;
constexpr UINT ARCDLG_BACK = 11;
constexpr UINT ARCDLG_PREVIEW_OFF = 20;
constexpr UINT ARCDLG_PREVIEW_ON = 21;

constexpr int ARCDLG_EDIT = 3000;
constexpr int ARCDLG_REVERSE = 3001;
constexpr int ARCDLG_SMALL = 3003;
constexpr int ARCDLG_LARGE = 3004;

class ArcRSetDlg : public VCadDlgBase {
    Q_OBJECT
public:
    // large may be null: the dialog then has no size choice.
    ArcRSetDlg(CWnd* parent, double* value, std::int32_t* reverse, std::int32_t* large, VCadOpsEvent* cmd);
    // The values into the controls, next to the cursor, shown, the value selected.
    void ShowAtCursor();
    VEdit* GetEdit() const;

protected:
    ArcRSetDlg(const VDlgTemplate& t, CWnd* parent, double* value, std::int32_t* reverse, std::int32_t* large,
               VCadOpsEvent* cmd);
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void Send(UINT id);
    void TakeValue();

    double* m_value;
    std::int32_t* m_reverse;
    std::int32_t* m_large;
    VCadOpsEvent* m_cmd;
};

class ArcParaDlg : public ArcRSetDlg {
    Q_OBJECT
public:
    ArcParaDlg(CWnd* parent, ArcParaDlgPrm* prm, VCadOpsEvent* cmd);
};
