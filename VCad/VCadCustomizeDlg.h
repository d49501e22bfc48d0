#pragma once
// The customisation sheet of the command bars (command 35001). Its commands page puts commands on
// the customisable toolbars and takes them off again; its keyboard page gives commands their
// shortcut keys. Both pages offer the commands by the categories of the menu and by those of the
// general and the calculation command lists. Changes take effect at once; the frame keeps them
// with its command bars.

#include "CString.h"
#include "VCadDlgBase.h"
#include "VTypes.h"

#include <vector>

class CMainFrame;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QListWidget;
class QTabWidget;

// One category of the sheet: a title and the command ids under it, in menu or list order, or the
// menus of the menu bar by index.
struct VCadCustomizeCategory {
    CString title;
    std::vector<UINT> ids;
    std::vector<int> menus;
};

// The categories both pages show: each menu of the menu bar (title without its mnemonic), then
// "汎用" and "計算" from the general and calculation lists (entries with a non-zero id); the
// commands page adds "すべてのコマンド" and "組み込みのメニュー" (the menus themselves).
std::vector<VCadCustomizeCategory> VCadCustomizeCategories(const CMainFrame* frame, bool allCommands);

constexpr int VCADCUSTOMIZE_IDC_SHEET = 1001;

class VCadCustomizeDlg : public VCadDlgBase {
public:
    explicit VCadCustomizeDlg(CMainFrame* frame);

    // The pages and their controls, for whoever drives the sheet without a mouse.
    QTabWidget* Sheet() const { return m_sheet; }
    QListWidget* CommandCategories() const { return m_cmdCategories; }
    QListWidget* Commands() const { return m_cmdList; }
    QComboBox* TargetBar() const { return m_bar; }
    QComboBox* KeyCategories() const { return m_keyCategory; }
    QListWidget* KeyCommands() const { return m_keyList; }
    QListWidget* CurrentKeys() const { return m_keys; }
    QKeySequenceEdit* NewKey() const { return m_newKey; }
    QLabel* KeyOwner() const { return m_owner; }

    // The buttons of the pages.
    void OnAddToBar();
    void OnRemoveFromBar();
    void OnAssignKey();
    void OnRemoveKey();

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;

private:
    QWidget* MakeCommandsPage();
    QWidget* MakeKeyboardPage();
    void ShowCommands(int category);
    void ShowKeyCommands(int category);
    void ShowKeys();
    void ShowKeyOwner();
    UINT SelectedCommand() const;
    // The menu bar's menu chosen on the commands page, -1 when a command is chosen.
    int SelectedMenu() const;
    UINT SelectedKeyCommand() const;

    CMainFrame* m_frame;
    std::vector<VCadCustomizeCategory> m_cmdCats;
    std::vector<VCadCustomizeCategory> m_keyCats;
    std::vector<int> m_bars;
    QTabWidget* m_sheet = nullptr;
    QListWidget* m_cmdCategories = nullptr;
    QListWidget* m_cmdList = nullptr;
    QComboBox* m_bar = nullptr;
    QComboBox* m_keyCategory = nullptr;
    QListWidget* m_keyList = nullptr;
    QListWidget* m_keys = nullptr;
    QKeySequenceEdit* m_newKey = nullptr;
    QLabel* m_owner = nullptr;
};
