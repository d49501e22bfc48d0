#pragma once
// What every dimension command shares: the parameter block and its section, the attribute sets it
// draws with, the prompt, the right-button items, the internal command ids, the parameter dialog
// run at the start and from the items, the preview built by the dimension builder and drawn in the
// rubber band, and the commit of one parts record as one undo job. A command adds its points, its
// value text and its dialog; the check commands may take the same mouse and rubber-band frame.

#include "CString.h"
#include "VCadOpsEvent.h"
#include "VCadStrMeas.h"
#include "VDimMeasPrm.h"
#include "VPt.h"
#include "VString.h"
#include "VTypes.h"

#include <memory>
#include <vector>

class CDC;
class VCParts;
class VCMat;
class VGMatrix;

// Internal command ids.
constexpr UINT VDIM_ID_QUIT = 1;
constexpr UINT VDIM_ID_BACK = 2;
constexpr UINT VDIM_ID_DIALOG = 4;
constexpr UINT VDIM_ID_MODE = 5;
constexpr UINT VDIM_ID_INANG_TURN = 6;
constexpr UINT VDIM_ID_PREVIEW = 10;
constexpr UINT VDIM_ID_TEXT = 11;
constexpr UINT VDIM_ID_SECTOR = 12;
constexpr UINT VDIM_ID_DIALOG_BEGIN = 14;
constexpr UINT VDIM_ID_TURN180 = 18;
constexpr UINT VDIM_ID_TYPED = VCADOPS_INPUTPOS_FIRST;

// Results of the parameter dialogs.
constexpr int VDIM_DLG_CANCEL = 0;
constexpr int VDIM_DLG_OK = 1;
constexpr int VDIM_DLG_POINTS = 2;
constexpr int VDIM_DLG_ELEMENT = 3;

// Input modes.
constexpr BYTE VDIM_INPUT_POINTS = 0;
constexpr BYTE VDIM_INPUT_ELEMENT = 1;

// The names a command keeps its settings under.
struct VDimCmdNames {
    const char* title;   // the prompt's bracketed title and the undo job's title
    const char* attrSet; // the command's own attribute set; the backup adds "bk"
    const char* section; // the block's section; null: the block is not stored
    const char* value;   // the block's value name
    int anchor;          // anchor mode of the text parameters while the command runs
    int threePoints;     // the point mode is called "３点指定"
};

class VDimCmd : public VCadOpsEvent {
public:
    // The block starts from defaults, takes the stored one of the section, and its kind is forced.
    VDimCmd(VDocMgr* manager, const VDimCmdNames& names, BYTE kind, const VCadStrMeasPrm& defaults);
    ~VDimCmd() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;
    CString GetRButtonWndCmdTitle(int item) override;
    void ButtonMouseMoveRun(UINT id) override;

    const CString& GetTitle() const { return m_title; }
    // The prompt as the status bar shows it now.
    CString GetPrompt();
    VCParts* GetPreview() const { return m_pPreview.get(); }

    int m_IsRubber = 0;
    VPt m_PPt{0.0, 0.0};
    VPt m_UPt{0.0, 0.0};
    BYTE m_InputMode = VDIM_INPUT_POINTS;
    VCadStrMeasPrm m_MeasPrm;
    VString m_Text;

protected:
    // The request after the title, for the points entered now.
    virtual CString GetRequest() = 0;
    // The command's parameter dialog on m_MeasPrm; a VDIM_DLG_ result.
    virtual int RunDialog(int autoPos) = 0;
    virtual void OnLButtonDown(const VPt& paper, const VPt& user) = 0;
    // The value text (id 11).
    virtual void ComputeText() = 0;
    // The builder's points for the preview at m_PPt; none: no preview.
    virtual std::vector<VPt> GetPreviewPoints() = 0;

    // A fresh rubber-band position: by default the cursor, with one point entered also the moving
    // end and its text, then the preview.
    virtual void OnRubberMove(const VPt& paper, const VPt& user);
    // The rubber band: the preview, when there is one; with m_rayFromFirst and one point entered,
    // the line from it to the cursor.
    virtual void DrawRubber(CDC* dc, const VPt& paper);
    // After the last point went back: element input takes a picked piece whole.
    virtual void DropPicked();
    // The points that go when the user switches to element input.
    virtual void DropForElementInput();
    // The builder's record for these points; paperOnly builds on the paper and converts the whole
    // record afterwards, so that horizontal and vertical follow the paper's axes.
    virtual std::unique_ptr<VCParts> Build(const std::vector<VPt>& pts, bool paperOnly);
    // Item 1 of the right-button items; none by default.
    virtual UINT GetItem1Id() { return 0; }
    virtual CString GetItem1Title() { return CString(); }
    // An id of the command's own.
    virtual bool RunOwn(UINT id);

    void ShowPrompt();
    // A message of the command's own in the status bar in place of the request.
    void ShowStatus(const CString& request);
    void Quit();
    void Hide();
    void Show();
    // Back one point; with none the command ends.
    void Back();
    // Switches the input mode (id 5).
    void SwitchMode();
    // Stores the dimension of these points as one undo job with the command's title. Without a
    // current group the user is told and nothing is made. The points are cleared afterwards in every
    // case and the command is ready for the next dimension. 1 when a record was stored.
    int Commit(const std::vector<VPt>& pts, bool paperOnly = false);
    void RebuildPreview();
    // Enters the n points of a picked element; the last one is the moving end of the value.
    void AddPicked(const VPt* paper, const VPt* user, int n);
    const VCMat* CurrentMat();

    std::unique_ptr<VCParts> m_pPreview;
    CString m_title;
    bool m_previewPaperOnly = false;
    bool m_rayFromFirst = false;

private:
    void RunDialogId(UINT id);

    VDimCmdNames m_names;
    BYTE m_kind;
    bool m_quitting = false;
};
