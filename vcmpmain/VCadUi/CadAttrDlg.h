#pragma once
// The attribute dialog "図形属性": the six attribute tables of a drawing page edited on a work
// copy, loaded from and saved to attribute files (.vea). With the page's database, no table
// shrinks below the entries the drawing uses.

#include "CString.h"
#include "CWnd.h"
#include "VCadResizeDlgBase.h"

#include <array>
#include <memory>

class VGdbAttr;
class VCCdb;
class CadAttrSubDlg;
class QTabBar;

// 0 cancelled (attr unchanged); 1 confirmed (attr holds the edited tables); 2 confirmed and some
// table now has fewer entries than before, so the caller must bring its stored indexes into range.
// *path holds the last file chosen in the dialog, also after a cancel.
int VCadSetVGdbAttrDialog(CString* path, VGdbAttr* attr, VCCdb* cdb, CWnd* parent);

// The tab control: a tab bar over the area the pages share.
class CadAttrTabCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CadAttrTabCtrl(QWidget* parent);
    QTabBar* Bar() const { return m_bar; }
    // The pages' area: the client rectangle below the tabs.
    QRect DisplayRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTabBar* m_bar;
};

class CadAttrDlg : public VCadResizeDlgBase {
    Q_OBJECT
public:
    CadAttrDlg(CString* path, VGdbAttr* work, VCCdb* cdb, CWnd* parent);
    ~CadAttrDlg() override;

    static constexpr int kPageNum = 6;

    CString* m_pPath;
    VGdbAttr* m_pAttr;
    VCCdb* m_pCdb;
    int m_CurPage = -1;
    std::array<CadAttrSubDlg*, kPageNum> m_Page{};

    void SelectPage(int page);
    // Sets the current page's table to the count field's value.
    void OnKillFocusCount();
    void OnOpen();
    void OnPartRead();
    void OnSave();
    // Sets the table of page to n entries (new entries take the defaults); 1 when its size changed.
    int SetTableNum(int page, int n);
    CadAttrSubDlg* GetPage(int page) const { return page >= 0 && page < kPageNum ? m_Page[page] : nullptr; }
    CadAttrTabCtrl* GetTab() const { return m_pTab; }

    static int MaxNum(int page);
    static const char* PageTitle(int page);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    BOOL OnCommand(UINT id) override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CadAttrTabCtrl* m_pTab = nullptr;
    void ScanMinimum();
    void LayoutPages();
    void SetCountField();
    int ChooseFile(int open);
    // Grows every table below its page's minimum; the captions of those pages joined by "、".
    CString GrowToMinimum(int first, int last);
};
