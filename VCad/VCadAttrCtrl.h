#pragma once
// The attribute controls of the command bars: each paints a sample of one current attribute of
// the current page and, when clicked, opens the picker of its kind; a choice is written to the
// page, told to the running commands and applied to the selection as one undo step. The frame's
// attribute part keeps every control and pane in one link table, so that a pane and a control of
// the same kind (and the face members with the hatch and gradient ones) reach each other; a link
// stays null until its pane is first shown.

#include "CRect.h"
#include "CWnd.h"
#include "VTypes.h"

#include <QWidget>

class CDC;
class QWidgetAction;
class VDocMgr;
class VCadAttrCtrl;
class VCadAttrPane;
class AttrGradDlg;
class AttrLayerDlg;
class AttrStrDlg;

// The attribute kinds of the bars.
enum VCADATTRKIND : int {
    VCADATTR_LAYER,
    VCADATTR_PEN,
    VCADATTR_LINE,
    VCADATTR_COLOR,
    VCADATTR_DISPNO,
    VCADATTR_ARROWS,
    VCADATTR_ARROWE,
    VCADATTR_FONT,
    VCADATTR_FACE1,
    VCADATTR_FACE2,
    VCADATTR_HATCH,
    VCADATTR_GRAD1,
    VCADATTR_GRAD2,
    VCADATTR_STRSTYLE,
    VCADATTR_STRPOS,
    VCADATTR_STRHAITIW,
    VCADATTR_STRSOU,
    VCADATTR_KINDNUM
};

// What the bar of a kind is: its control id, caption, width and the pane it is linked with
// (0 for the text controls).
struct VCadAttrCtrlDef {
    VCADATTRKIND kind;
    UINT id;
    const char* caption;
    int width;
    int pane;
};
const VCadAttrCtrlDef* VCadAttrCtrlDefOf(VCADATTRKIND kind);
const VCadAttrCtrlDef* VCadAttrCtrlDefById(UINT id);

// The links between the bars of one frame; null entries have not been made (or shown) yet.
struct VCadAttrBars {
    VCadAttrCtrl* ctrl[VCADATTR_KINDNUM] = {};
    // The list panes by kind (colour, pen, line style, display order, font, arrows, face colours,
    // hatch); the gradient, text and layer panes have their own classes.
    VCadAttrPane* pane[VCADATTR_KINDNUM] = {};
    AttrGradDlg* grad = nullptr;
    AttrStrDlg* str = nullptr;
    AttrLayerDlg* layer = nullptr;

    void RedrawCtrl(VCADATTRKIND kind) const;
    // Every control redraws its sample.
    void RedrawAll() const;
};

// Tells the running commands of the manager's view each code and, unless a running command owns
// the selection (lock bit 2), applies them to the selection in one undo step. applyFirst
// non-zero applies before telling (the colour member's order).
void VCadAttrNotifyApply(VDocMgr* man, int n, const UINT* codes, int applyFirst);

class VCadAttrCtrl : public QWidget, public CWnd {
    Q_OBJECT
public:
    VCadAttrCtrl(VCADATTRKIND kind, QWidget* parent = nullptr);
    ~VCadAttrCtrl() override;

    VCADATTRKIND GetKind() const { return m_kind; }
    const VCadAttrCtrlDef& GetDef() const { return *VCadAttrCtrlDefOf(m_kind); }
    // Not owned; null until the frame binds the view's manager.
    VDocMgr* m_pMan = nullptr;
    // The frame's link table; not owned.
    VCadAttrBars* m_pBars = nullptr;

    // The click of the control: the picker of its kind on the current value, then the choice.
    void OnClick();
    // Paints the focus highlight and the sample of the current value into rect.
    void DrawCtrl(CDC* dc, const CRect& rect);

    // The control as a command-bar entry.
    QWidgetAction* MakeAction(QObject* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QSize sizeHint() const override;

private:
    VCADATTRKIND m_kind;
    // The current value of the kind in picker terms; 0 when the page lacks what it needs.
    int GetValue(int* value) const;
    // Writes a new choice (picker terms).
    void SetValue(int value);
    void AfterChoice(int changed);
};

// The named controls of the bars.
class AttrColCtrl : public VCadAttrCtrl {
public:
    explicit AttrColCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_COLOR, parent) {}
};
class AttrDispNoCtrl : public VCadAttrCtrl {
public:
    explicit AttrDispNoCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_DISPNO, parent) {}
};
class AttrLineCtrl : public VCadAttrCtrl {
public:
    explicit AttrLineCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_LINE, parent) {}
};
class AttrPenCtrl : public VCadAttrCtrl {
public:
    explicit AttrPenCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_PEN, parent) {}
};
class AttrFontCtrl : public VCadAttrCtrl {
public:
    explicit AttrFontCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_FONT, parent) {}
};
class AttrArrowCtrl : public VCadAttrCtrl {
public:
    // mode 1 the start arrow, 0 the end arrow.
    AttrArrowCtrl(int mode, QWidget* parent = nullptr)
        : VCadAttrCtrl(mode ? VCADATTR_ARROWS : VCADATTR_ARROWE, parent), m_mode(mode)
    {}
    int m_mode;
};
class AttrLayerCtrl : public VCadAttrCtrl {
public:
    explicit AttrLayerCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_LAYER, parent) {}
};
class AttrFaceCtrl : public VCadAttrCtrl {
public:
    // mode 0 face colour 1, 1 face colour 2.
    AttrFaceCtrl(int mode, QWidget* parent = nullptr)
        : VCadAttrCtrl(mode ? VCADATTR_FACE2 : VCADATTR_FACE1, parent), m_mode(mode)
    {}
    int m_mode;
};
class AttrHatchCtrl : public VCadAttrCtrl {
public:
    explicit AttrHatchCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_HATCH, parent) {}
};
class AttrGrad1Ctrl : public VCadAttrCtrl {
public:
    explicit AttrGrad1Ctrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_GRAD1, parent) {}
};
class AttrGrad2Ctrl : public VCadAttrCtrl {
public:
    explicit AttrGrad2Ctrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_GRAD2, parent) {}
};
class AttrStyleCtrl : public VCadAttrCtrl {
public:
    explicit AttrStyleCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_STRSTYLE, parent) {}
};
class AttrPosModeCtrl : public VCadAttrCtrl {
public:
    explicit AttrPosModeCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_STRPOS, parent) {}
};
class AttrHaitiWCtrl : public VCadAttrCtrl {
public:
    explicit AttrHaitiWCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_STRHAITIW, parent) {}
};
class AttrSouCtrl : public VCadAttrCtrl {
public:
    explicit AttrSouCtrl(QWidget* parent = nullptr) : VCadAttrCtrl(VCADATTR_STRSOU, parent) {}
};
