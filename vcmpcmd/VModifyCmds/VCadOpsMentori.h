#pragma once
// The chamfer: two straight figures (lines, arcs taken by their chords, sides of polylines and
// rectangles) are cut back from the point where their lines meet and joined by a new segment,
// either of a given length or by given cut lengths along each figure. A floating dialog sets the
// sizes while the preview follows; the sizes are kept per user.

#include "VArc.h"
#include "VCExSrchElmPt.h"
#include "VCadDlgBase.h"
#include "VGBuff.h"
#include "VLine.h"
#include "VModifyDlgCmd.h"

#include <cstdint>
#include <memory>

class VGdbRec;
class MentoriDlg;

// The stored 24-byte block.
struct MentoriDlgPrm {
    std::int32_t mode = 0;
    std::int32_t reserved = 0;
    double value1 = 10.0;
    double value2 = 10.0;
};
static_assert(sizeof(MentoriDlgPrm) == 24, "the stored block is 24 bytes");

// Reads the stored block; a missing or wrongly sized value leaves the defaults and a mode other
// than 0 or 1 reads as 0.
MentoriDlgPrm MentoriDlgPrmRead();
int MentoriDlgPrmWrite(const MentoriDlgPrm& prm);

// One figure's straight side in paper coordinates. endFlag 1: the start is the end that is cut.
struct VMentoriSide {
    VLine line;
    VArc arc;
    int isArc = 0;
    int seg = 0;
    int endFlag = 0;
};

// The chamfer segment and the two sides cut back to it (paper coordinates, lengths in paper
// units); 0 when the sides' lines do not meet at a usable corner.
int VMentoriBuild(const VMentoriSide& s1, const VMentoriSide& s2, int mode, double len1, double len2, VGBuff* out);

// Ids the dialog sends to its command.
constexpr UINT MENTORI_ID_APPLY = 10;
constexpr UINT MENTORI_ID_BACK = 11;
constexpr UINT MENTORI_ID_PREVIEW_OFF = 20;
constexpr UINT MENTORI_ID_PREVIEW_ON = 21;
constexpr UINT MENTORI_ID_REBUILD = 97;

class VCadOpsMentori : public VModifyDlgCmd {
public:
    explicit VCadOpsMentori(VDocMgr* manager);
    ~VCadOpsMentori() override;

    void OnPaint(CDC* dc) override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT cmdId) override;

    MentoriDlgPrm& Prm() { return m_prm; }
    VGdbRec* Figure1() const { return m_fig1; }
    VGdbRec* Figure2() const { return m_fig2; }
    MentoriDlg* Dlg() const;
    const VGBuff& Preview() const { return m_preview; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}
    std::unique_ptr<VCadDlgBase> MakeDlg() override;
    bool IsHeld() const override { return m_fig2 != nullptr; }

private:
    // The figure's sides at the click: 0 nothing, 1 side 1 only, 2 both sides of a corner.
    int PickSides(const VPt& p, VGdbRec** rec, VMentoriSide* s1, VMentoriSide* s2);
    void Pick(const VPt& p);
    void Rebuild();
    void InvalidatePreview();
    void Apply();
    void Back();
    void Reset();
    void ShowDialog();

    int m_showPreview = 0;
    VCExSrchElmPtPrm m_pick;
    VGdbRec* m_fig1 = nullptr;
    VGdbRec* m_fig2 = nullptr;
    VMentoriSide m_side1;
    VMentoriSide m_side2;
    VGBuff m_preview;
    MentoriDlgPrm m_prm;
};

// The floating chamfer dialog: the mode and the two values.
class MentoriDlg : public VCadDlgBase {
    Q_OBJECT
public:
    MentoriDlg(CWnd* parent, MentoriDlgPrm* prm, VCadOpsEvent* cmd);
    // The block into the controls.
    void Refresh();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    void Send(UINT id);
    void TakeValue(int which);
    void TakeMode(int index);

    MentoriDlgPrm* m_prm;
    VCadOpsEvent* m_cmd;
};

constexpr int MENTORIDLG_MODE = 4003;
constexpr int MENTORIDLG_VALUE1 = 4001;
constexpr int MENTORIDLG_VALUE2 = 4002;
