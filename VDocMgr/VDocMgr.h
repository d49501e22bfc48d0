#pragma once
// The document manager: the one door through which commands, dialogs and calculation elements
// reach the document, its pages, the view and what the main window keeps (status texts, panes,
// selection, lock word, calc-work list). Every operation is virtual. The bodies here are a
// complete manager over one document and one view, used as such by tests and headless tools;
// the main program derives from it and answers the window-side operations (panes, bars, mail)
// from its frame.
//
// Page arguments: -1 is the current page. Pointers handed out belong to the document, the view
// or the manager; callers never delete them.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class CWnd;
class VCBuff;
class VCCdb;
class VCGrp;
class VCMat;
class VCadDoc;
class VCadDraw;
class VCadSrch;
class VCadSw;
class VCanvas;
class VGdbAttr;
class VGdbRec;
class VMatrix;
class VPaper;
class VRect;
class VSurvCompWork;
struct VCElmAttr;
struct VCElmFace;
struct VCadJkn;
struct VCadPage;
struct VCadRnd;
struct VCmdCalcPrintElmJkn;
struct VCmdCalcPrintListJkn;
struct VStringPrm;

// The calculation input settings of the main window.
struct VCmdCalcJkn {
    // Step of automatic point names: 1 counts up, -1 down, 0 off.
    std::int32_t ptNameStep = 0;
    // Bit 0: "上桁固定入力" (upper digits completed in the calculation grids).
    std::int32_t flags = 0;
};

// Pick information of the last left click in the view, filled by the command base.
constexpr BYTE VDOCMGR_LBD_CANCEL = 0x02;
constexpr BYTE VDOCMGR_LBD_CTRL = 0x10;
constexpr BYTE VDOCMGR_LBD_SHIFT = 0x20;

struct VDOCMGR_EXEMSGID_GetLBDInfoDef {
    // 1 when a stored coordinate point was picked.
    int found = 0;
    int ptNo = 0;
    CString name;
    BYTE flags = 0;

    void Reset()
    {
        found = 0;
        ptNo = 0;
        name.Empty();
        flags = 0;
    }
};

// The five status-bar texts: X, Y, Z, snap kind name, job.
struct VDOCMGR_EXEMSGID_GetStatusBarInfoDef {
    CString x;
    CString y;
    CString z;
    CString snap;
    CString job;
};

// Lock word bits.
constexpr UINT VDOCMGR_LOCK_UNDO = 0x01; // undo, redo and file commands held back
constexpr UINT VDOCMGR_LOCK_ATTR = 0x02; // attribute bars leave the selection alone

// SetLock modes.
constexpr int VDOCMGR_LOCK_SET = 0;
constexpr int VDOCMGR_LOCK_ADD = 1;
constexpr int VDOCMGR_LOCK_REMOVE = 3;

// Pane ids the command and calculation frameworks use.
constexpr int VDOCMGR_PANEL_CALCCMD = 300;
constexpr int VDOCMGR_PANEL_CALCWORK = 301;
constexpr int VDOCMGR_PANEL_OVERVIEW = 303;    // 全体図
constexpr int VDOCMGR_PANEL_LOUPE = 304;       // ルーペ
constexpr int VDOCMGR_PANEL_ATTR = 305;        // 図形属性
constexpr int VDOCMGR_PANEL_LAYER = 306;       // レイヤ
constexpr int VDOCMGR_PANEL_PEN = 307;         // ペン
constexpr int VDOCMGR_PANEL_COLOUR = 308;      // 色
constexpr int VDOCMGR_PANEL_FACE = 309;        // 面色
constexpr int VDOCMGR_PANEL_ORDER = 310;       // 表示順
constexpr int VDOCMGR_PANEL_LINESTYLE = 311;   // 線種
constexpr int VDOCMGR_PANEL_FONT = 312;        // フォント
constexpr int VDOCMGR_PANEL_CALCVIEW = 313;    // 計算表示
constexpr int VDOCMGR_PANEL_START_ARROW = 314; // 始点矢印
constexpr int VDOCMGR_PANEL_END_ARROW = 315;   // 終点矢印
constexpr int VDOCMGR_PANEL_GENCMD = 316;      // 汎用コマンド
constexpr int VDOCMGR_PANEL_TEXT = 317;        // 文字
constexpr int VDOCMGR_PANEL_HATCH = 318;       // ハッチング
constexpr int VDOCMGR_PANEL_GRADIENT = 319;    // グラデーション
constexpr int VDOCMGR_PANEL_FACE2 = 320;       // 面色２
constexpr int VDOCMGR_PANEL_USERCMD = 321;     // ユーザーコマンド
// The frame's pane commands are the panes' ids, all within this range.
constexpr int VDOCMGR_PANEL_FIRST = 300;
constexpr int VDOCMGR_PANEL_LAST = 350;
constexpr int VDOCMGR_PANEL_CMD1 = 340;
constexpr int VDOCMGR_PANEL_CMD2 = 341;
constexpr int VDOCMGR_PANEL_CMD3 = 342;
constexpr int VDOCMGR_PANEL_CMD4 = 343;

// CmdRun flag bit 0: end the commands above the first before starting (and stack the new one).
constexpr BYTE VDOCMGR_CMDRUN_KEEP = 0x01;

class VDocMgr {
public:
    VDocMgr();
    VDocMgr(const VDocMgr&) = delete;
    VDocMgr& operator=(const VDocMgr&) = delete;
    virtual ~VDocMgr();

    // ---- binding
    // The view binds itself before each plug-in entry call.
    virtual void Init(VCanvas* view);
    // None is owned. Without conditions the manager answers its own defaults.
    void SetCadData(VCadDoc* doc);
    void SetCadJkn(VCadJkn* jkn);
    void SetCalcWork(VSurvCompWork* work);
    void SetFrameWnd(CWnd* frame);

    // ---- document, page and its parts
    virtual VCanvas* GetView();
    virtual VCadDoc* GetCadData();
    virtual VCadPage* GetCadPage(int page = -1);
    virtual VCCdb* GetCdb(int page = -1);
    virtual VGdbAttr* GetAttr(int page = -1);
    // The current element, fill (gradation) and hatching attributes and text parameters,
    // changed in place by the callers.
    virtual VCElmAttr* GetEAttr(int page = -1);
    virtual VCElmFace* GetFAttr(int page = -1);
    virtual VCElmFace* GetHAttr(int page = -1);
    virtual VStringPrm* GetSPrm(int page = -1);
    virtual VCadDraw* GetDraw(int page = -1);
    virtual VCadSrch* GetSrch(int page = -1);
    virtual VCadSw* GetCadSw(int page = -1);
    virtual VPaper* GetPaper(int page = -1);
    // The group that receives new records: the first live group of the root that is not the
    // calculation group; null when there is none.
    virtual VCGrp* GetGrp(int page = -1);
    // matNo -2: the page's current matrix.
    virtual VCMat* GetMat(int page = -1, int matNo = -2);

    // ---- current numbers of the current page
    virtual int GetNowMatNo();
    // Also gives the view the matrix's user-to-paper matrix (identity when the slot is empty).
    virtual void SetNowMatNo(int matNo);
    virtual int GetNowLayerNo();
    virtual void SetNowLayerNo(int layerNo);
    // Face type 0 to 4 of new closed elements.
    virtual int GetFaceType(int page = -1);
    virtual int GetNowFaceType();
    virtual void SetNowFaceType(int type);

    // ---- conditions and rounding
    virtual VCadJkn* GetCadJkn();
    virtual VCadRnd* GetRnd();
    virtual VCmdCalcJkn* GetCalcJkn();

    // Texts by the document's display rules. ARndText's mode 0 takes the document's angle form,
    // 10 to 13 the angle forms 0 to 3 of reports.
    virtual CString DRndText(const double& v, int mode = 0);
    virtual CString ZRndText(const double& v, int mode = 0);
    virtual CString ARndText(const double& radians, int mode = 0);
    // The second angle form, with degree, minute and second marks.
    virtual CString ARndText2(const double& radians, int mode = 0);
    virtual CString HRndText(const double& v, int mode = 0);
    virtual CString MRndText(const double& v, int mode = 0);
    virtual CString TRndText(const double& v, int mode = 0);
    virtual CString BMRndText(const double& v, int mode = 0);
    // Typed texts read by the document's calculation rules; ARnd gives radians. A text that is
    // not a number gives 0.
    virtual double DRnd(const CString& text, int mode = 0);
    virtual double ZRnd(const CString& text, int mode = 0);
    virtual double ARnd(const CString& text, int mode = 0);
    virtual double HRnd(const CString& text, int mode = 0);
    // A typed area.
    virtual double MRnd(const CString& text, int mode = 0);
    // Areas rounded by the display rule, as numbers.
    virtual double MRnd(const double& v, int mode = 0);
    virtual double BMRnd(const double& v, int mode = 0);

    // ---- status bar and prompt
    virtual CString GetMessageText();
    virtual void SetMessageText(const CString& text);
    virtual void SetStatusBarInfo(const VDOCMGR_EXEMSGID_GetStatusBarInfoDef* info);
    virtual VDOCMGR_EXEMSGID_GetStatusBarInfoDef GetStatusBarInfo();

    // ---- docking panes and their layouts
    virtual void SetPanelText(int id, const CString& text);
    // Returns the window attached before (null when none).
    virtual CWnd* AttachPanel(int id, CWnd* wnd);
    virtual void ShowPanel(int id);
    virtual void ClosePanel(int id);
    virtual void LockPanel(int id);
    virtual void UnLockPanel(int id);
    // 1 when a layout was stored or loaded; an empty name does nothing and gives 0.
    virtual int SaveRegLayout(const CString& name);
    virtual int LoadRegLayout(const CString& name, const CString& file);
    // What the pane table holds, for the frame and for tests.
    virtual int IsShowPanel(int id);
    virtual int IsLockPanel(int id);
    virtual CString GetPanelText(int id);
    virtual CWnd* GetPanel(int id);

    // ---- redraw
    // Records changed in the paper rectangle: the view rebuilds its picture there.
    virtual void InvalidateEdit(const VRect& paper);
    // The paper rectangle is repainted from the picture (previews, highlights).
    virtual void InvalidateRect(const VRect& paper);
    // Kind 1 to 20; the manager applies 5 (page matrix and paper to the view), 6 (normal
    // display area) and 20 (rulers) to the view; bars and panes are the main window's.
    virtual void ResetData(int kind);

    // ---- selection and pick information
    virtual VCBuff* GetSelBuff();
    // rec null: the whole selection. Removed records lose their highlight; with redraw non-zero
    // their area is repainted. Returns the number removed.
    virtual int DelSelBuff(VGdbRec* rec, int redraw, VGdbAttr* attr, const VMatrix* clientToPaper);
    virtual VDOCMGR_EXEMSGID_GetLBDInfoDef* GetLBDInfo();

    // ---- commands
    // The started command owns the object passed in l. flags: VDOCMGR_CMDRUN_KEEP.
    virtual void CmdRun(UINT id, WPARAM w, LPARAM l, BYTE flags);
    virtual void SetLock(UINT bits, int mode);
    virtual UINT* GetLock();

    // ---- calculation lists and conditions
    virtual VSurvCompWork* GetCalcWork();
    virtual void ResetCalcWorkList();
    virtual void SetSelCalcWork(VGdbRec* rec);
    virtual VGdbRec* GetSelCalcWork();
    // Never null: the conditions kept for the type, else the document's, else the manager's own.
    virtual VCmdCalcPrintElmJkn* GetCalcPrintElmJkn(UINT typeId);
    virtual VCmdCalcPrintListJkn* GetCalcPrintListJkn();

    // ---- main window
    // The owner of command dialogs: the frame, else the view.
    virtual CWnd* GetFrameWnd();
    // Paths separated by line feeds; the manager keeps the last list.
    virtual void MailTo(const CString& paths);
    CString GetMailTo() const;
    // A frame service sent by a command itself (VCad/VCadFrameServices.h); 0 without a frame.
    virtual int FrameService(UINT code, LPARAM arg);

private:
    struct Data;
    std::unique_ptr<Data> d;
    // The view, when its library installed the operations the manager drives it with.
    VCanvas* ViewWithOps();
};
