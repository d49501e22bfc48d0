#pragma once
// The attribute panes whose choices are cells of a list: colour, pen, line style, display order,
// font, the two arrows, the two face colours and the hatch pattern, and the gradient pane with
// its type and variant lists. One click on a choice writes it to the current page, tells the
// running commands and applies it to the selection. The frame docks each pane when it is first
// shown and keeps it until it closes.

#include "CGdiObject.h"
#include "VCadAttrCtrl.h"
#include "VCadDlgBase.h"
#include "VSelList.h"

#include <memory>

class VCadAttrPane;
class AttrGradDlg;

// The cell list of a pane; what a cell shows and what a click writes come from its pane.
class VCadAttrList : public VSelList {
    Q_OBJECT
public:
    explicit VCadAttrList(VCadAttrPane* pane) : m_pDlg(pane) {}
    int IsCaption() override { return 0; }
    int GetCaptionH() override { return 15; }
    int IsVertList() override { return 0; }
    void DrawData(CDC& dc, const CRect& rect, int record) override;
    void DrawSelData(CDC& dc, const CRect& rect, int record) override;
    void LClick(int record) override;

protected:
    void PaintCells(CDC& dc) override;

private:
    VCadAttrPane* m_pDlg;
};

class VCadAttrPane : public VCadDlgBase {
    Q_OBJECT
public:
    VCadAttrPane(VCADATTRKIND kind, CWnd* parent);
    ~VCadAttrPane() override;

    VCADATTRKIND GetKind() const { return m_kind; }
    // Not owned; set by the frame before the pane is created.
    VDocMgr* m_pMan = nullptr;
    VCadAttrBars* m_pBars = nullptr;

    // The list's count from the tables, then ResetSel.
    virtual void ResetList();
    // Marks the current value and redraws the linked control(s).
    virtual void ResetSel();
    VCadAttrList* GetList() const { return m_list.get(); }
    CFont* GetListFont() { return &m_font; }

    // What the list asks of its pane.
    void DrawCell(CDC& dc, const CRect& rect, int record);
    void DrawSelCell(CDC& dc, const CRect& rect, int record);
    void ClickCell(int record);

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VCADATTRKIND m_kind;
    std::unique_ptr<VCadAttrList> m_list;
    CFont m_font;
    int m_left = 0, m_top = 0;
    int Count() const;
    // The current value as a list index; -1 without one.
    int Current() const;
    void CellSize(int* width, int* height) const;
    void Fit(int width, int height);
};

// The named panes.
class AttrColDlg : public VCadAttrPane {
public:
    explicit AttrColDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_COLOR, parent) {}
};
class AttrDispNoDlg : public VCadAttrPane {
public:
    explicit AttrDispNoDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_DISPNO, parent) {}
};
class AttrLineDlg : public VCadAttrPane {
public:
    explicit AttrLineDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_LINE, parent) {}
};
class AttrPenDlg : public VCadAttrPane {
public:
    explicit AttrPenDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_PEN, parent) {}
};
class AttrFontDlg : public VCadAttrPane {
public:
    explicit AttrFontDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_FONT, parent) {}
};
class AttrArrowDlg : public VCadAttrPane {
public:
    // mode 1 start arrow, 0 end arrow.
    AttrArrowDlg(int mode, CWnd* parent = nullptr)
        : VCadAttrPane(mode ? VCADATTR_ARROWS : VCADATTR_ARROWE, parent), m_mode(mode)
    {}
    int m_mode;
};
class AttrFaceDlg : public VCadAttrPane {
public:
    // mode 0 face colour 1, 1 face colour 2.
    AttrFaceDlg(int mode, CWnd* parent = nullptr)
        : VCadAttrPane(mode ? VCADATTR_FACE2 : VCADATTR_FACE1, parent), m_mode(mode)
    {}
    int m_mode;
};
class AttrHatchDlg : public VCadAttrPane {
public:
    explicit AttrHatchDlg(CWnd* parent = nullptr) : VCadAttrPane(VCADATTR_HATCH, parent) {}
};

// The gradient pane: the seven types above, the variants of the current type in a strip below.
class VCadGradList : public VSelList {
    Q_OBJECT
public:
    // variants non-zero: the variant strip.
    VCadGradList(AttrGradDlg* pane, int variants) : m_pDlg(pane), m_variants(variants) {}
    int IsCaption() override { return 0; }
    int GetCaptionH() override { return 15; }
    int IsVertList() override { return 0; }
    void DrawData(CDC& dc, const CRect& rect, int record) override;
    void DrawSelData(CDC& dc, const CRect& rect, int record) override;
    void LClick(int record) override;

protected:
    void PaintCells(CDC& dc) override;

private:
    AttrGradDlg* m_pDlg;
    int m_variants;
};

class AttrGradDlg : public VCadDlgBase {
    Q_OBJECT
public:
    explicit AttrGradDlg(CWnd* parent = nullptr);
    ~AttrGradDlg() override;

    VDocMgr* m_pMan = nullptr;
    VCadAttrBars* m_pBars = nullptr;

    // Brings the variant within the type's count and sets the strip's count, then ResetSel.
    void ResetList();
    void ResetSel();
    VCadGradList* GetTypeList() const { return m_list1.get(); }
    VCadGradList* GetVariantList() const { return m_list2.get(); }

protected:
    BOOL OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<VCadGradList> m_list1;
    std::unique_ptr<VCadGradList> m_list2;
    int m_left = 0, m_top = 0;
    void Fit(int width, int height);
};

// The sample of a fill choice: the current attributes with the face made solid, no frame line and
// no translucency, as the hatch and gradient cells draw them.
struct VCElmAttr;
VCElmAttr VCadFaceSampleAttr(const VCElmAttr& current);
