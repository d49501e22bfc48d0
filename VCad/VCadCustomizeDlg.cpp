#include "VCadCustomizeDlg.h"

#include "MainFrm.h"
#include "VCadActions.h"
#include "VCadFrameMenu.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kMenuRole = Qt::UserRole + 2;

const VDlgItem kItems[] = {
    {VCADCUSTOMIZE_IDC_SHEET, VDlgKind::Custom, 7, 7, 306, 190, nullptr, VDS_TABSTOP},
    {IDCANCEL, VDlgKind::Button, 258, 203, 55, 14, "閉じる", VDS_TABSTOP | VDS_DEFAULT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(320, 224, "カスタマイズ", "MS Shell Dlg", 9, 0, kItems);

// The menu's title without its mnemonic: "ファイル(&F)" shows as "ファイル".
CString MenuTitle(const char* text)
{
    CString title(text);
    const int mark = title.Find("(&");
    if (mark >= 0) title = title.Left(mark);
    title.Remove('&');
    return title;
}

void AddListCategory(std::vector<VCadCustomizeCategory>* cats, const char* title, const VCadOpsList& list)
{
    VCadCustomizeCategory cat;
    cat.title = title;
    for (int i = 0; i < list.GetNum(); ++i)
        if (list.Id(i) != 0) cat.ids.push_back(list.Id(i));
    cats->push_back(cat);
}

QString CommandLabel(const CMainFrame* frame, UINT id)
{
    CString text = VCadCommandCaption(VCadActionTitle(id));
    if (text.IsEmpty()) text = frame->GetCommandTitle(id);
    return VToQString(text);
}

QPushButton* Button(const char* text, QWidget* parent)
{
    auto* b = new QPushButton(VToQString(text), parent);
    b->setAutoDefault(false);
    return b;
}

// A sheet page of two equal columns.
QWidget* TwoColumnPage(QVBoxLayout** left, QVBoxLayout** right)
{
    auto* page = new QWidget;
    auto* columns = new QHBoxLayout(page);
    *left = new QVBoxLayout;
    *right = new QVBoxLayout;
    columns->addLayout(*left, 1);
    columns->addLayout(*right, 1);
    return page;
}

} // namespace

std::vector<VCadCustomizeCategory> VCadCustomizeCategories(const CMainFrame* frame, bool allCommands)
{
    std::vector<VCadCustomizeCategory> cats;
    int count = 0;
    const VCadMenuRow* rows = VCadMenu128(&count);
    for (int i = 0; i < count; ++i) {
        if (rows[i].depth == 0) {
            VCadCustomizeCategory cat;
            cat.title = MenuTitle(rows[i].text);
            cats.push_back(cat);
            continue;
        }
        const UINT id = rows[i].id;
        if (cats.empty() || id == 0 || id == VCADMENU_SEP || id == VCADMENU_RECENT) continue;
        std::vector<UINT>& ids = cats.back().ids;
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    }
    AddListCategory(&cats, "汎用", frame->GetOpsList(VCADFRAME_OPS));
    AddListCategory(&cats, "計算", frame->GetOpsList(VCADFRAME_CALC));
    if (allCommands) {
        VCadCustomizeCategory all;
        all.title = "すべてのコマンド";
        for (const VCadCustomizeCategory& c : cats)
            for (UINT id : c.ids)
                if (std::find(all.ids.begin(), all.ids.end(), id) == all.ids.end()) all.ids.push_back(id);
        cats.push_back(all);
        VCadCustomizeCategory menus;
        menus.title = "組み込みのメニュー";
        for (int i = 0; i < static_cast<int>(frame->GetTopMenus().size()); ++i) menus.menus.push_back(i);
        cats.push_back(menus);
    }
    return cats;
}

VCadCustomizeDlg::VCadCustomizeDlg(CMainFrame* frame) : VCadDlgBase(kTemplate, frame), m_frame(frame)
{
    m_cmdCats = VCadCustomizeCategories(frame, true);
    m_keyCats = VCadCustomizeCategories(frame, false);
}

QWidget* VCadCustomizeDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != VCADCUSTOMIZE_IDC_SHEET) return VCadDlgBase::CreateCustomControl(item, parent);
    m_sheet = new QTabWidget(parent);
    m_sheet->addTab(MakeCommandsPage(), VToQString("コマンド"));
    m_sheet->addTab(MakeKeyboardPage(), VToQString("キーボード"));
    return m_sheet;
}

QWidget* VCadCustomizeDlg::MakeCommandsPage()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* page = TwoColumnPage(&left, &right);
    left->addWidget(new QLabel(VToQString("分類:"), page));
    m_cmdCategories = new QListWidget(page);
    for (const VCadCustomizeCategory& c : m_cmdCats) m_cmdCategories->addItem(VToQString(c.title));
    left->addWidget(m_cmdCategories, 1);
    right->addWidget(new QLabel(VToQString("コマンド:"), page));
    m_cmdList = new QListWidget(page);
    right->addWidget(m_cmdList, 1);
    right->addWidget(new QLabel(VToQString("ツールバー:"), page));
    m_bar = new QComboBox(page);
    for (int resource : CMainFrame::CustomBarIds()) {
        if (QToolBar* bar = m_frame->GetToolBar(resource)) {
            m_bar->addItem(bar->windowTitle(), resource);
            m_bars.push_back(resource);
        }
    }
    right->addWidget(m_bar);
    auto* add = Button("ツールバーに追加", page);
    auto* remove = Button("ツールバーから削除", page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(remove);
    right->addLayout(buttons);
    connect(m_cmdCategories, &QListWidget::currentRowChanged, this, [this](int row) { ShowCommands(row); });
    connect(add, &QPushButton::clicked, this, [this] { OnAddToBar(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemoveFromBar(); });
    return page;
}

QWidget* VCadCustomizeDlg::MakeKeyboardPage()
{
    QVBoxLayout* left = nullptr;
    QVBoxLayout* right = nullptr;
    QWidget* page = TwoColumnPage(&left, &right);
    left->addWidget(new QLabel(VToQString("分類:"), page));
    m_keyCategory = new QComboBox(page);
    for (const VCadCustomizeCategory& c : m_keyCats) m_keyCategory->addItem(VToQString(c.title));
    left->addWidget(m_keyCategory);
    left->addWidget(new QLabel(VToQString("コマンド:"), page));
    m_keyList = new QListWidget(page);
    left->addWidget(m_keyList, 1);
    right->addWidget(new QLabel(VToQString("現在のキー:"), page));
    m_keys = new QListWidget(page);
    right->addWidget(m_keys, 1);
    right->addWidget(new QLabel(VToQString("新しいショートカットキー:"), page));
    m_newKey = new QKeySequenceEdit(page);
    right->addWidget(m_newKey);
    m_owner = new QLabel(page);
    right->addWidget(m_owner);
    auto* assign = Button("割り当て", page);
    auto* remove = Button("削除", page);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assign);
    buttons->addWidget(remove);
    right->addLayout(buttons);
    connect(m_keyCategory, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int row) { ShowKeyCommands(row); });
    connect(m_keyList, &QListWidget::currentRowChanged, this, [this](int) { ShowKeys(); });
    connect(m_newKey, &QKeySequenceEdit::keySequenceChanged, this, [this](const QKeySequence&) { ShowKeyOwner(); });
    connect(assign, &QPushButton::clicked, this, [this] { OnAssignKey(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnRemoveKey(); });
    return page;
}

BOOL VCadCustomizeDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (m_cmdCategories && m_cmdCategories->count() > 0) m_cmdCategories->setCurrentRow(0);
    if (m_keyCategory && m_keyCategory->count() > 0) ShowKeyCommands(m_keyCategory->currentIndex());
    return TRUE;
}

void VCadCustomizeDlg::ShowCommands(int category)
{
    m_cmdList->clear();
    if (category < 0 || category >= static_cast<int>(m_cmdCats.size())) return;
    const VCadCustomizeCategory& cat = m_cmdCats[static_cast<size_t>(category)];
    for (UINT id : cat.ids) {
        auto* item = new QListWidgetItem(CommandLabel(m_frame, id), m_cmdList);
        item->setData(kIdRole, id);
    }
    for (int menu : cat.menus) {
        const QString title = m_frame->GetTopMenus()[static_cast<size_t>(menu)]->title();
        auto* item = new QListWidgetItem(VToQString(MenuTitle(VFromQString(title).GetString())), m_cmdList);
        item->setData(kMenuRole, menu);
    }
    if (m_cmdList->count() > 0) m_cmdList->setCurrentRow(0);
}

void VCadCustomizeDlg::ShowKeyCommands(int category)
{
    m_keyList->clear();
    if (category >= 0 && category < static_cast<int>(m_keyCats.size())) {
        for (UINT id : m_keyCats[static_cast<size_t>(category)].ids) {
            auto* item = new QListWidgetItem(CommandLabel(m_frame, id), m_keyList);
            item->setData(kIdRole, id);
        }
    }
    if (m_keyList->count() > 0) m_keyList->setCurrentRow(0);
    ShowKeys();
}

void VCadCustomizeDlg::ShowKeys()
{
    m_keys->clear();
    const QAction* action = m_frame->GetCommandAction(SelectedKeyCommand());
    if (action)
        for (const QKeySequence& key : action->shortcuts()) m_keys->addItem(key.toString(QKeySequence::NativeText));
    if (m_keys->count() > 0) m_keys->setCurrentRow(0);
}

void VCadCustomizeDlg::ShowKeyOwner()
{
    const QKeySequence key = m_newKey->keySequence();
    const UINT owner = key.isEmpty() ? 0 : m_frame->FindKeyOwner(key);
    m_owner->setText(owner ? VToQString("現在の割り当て先: ") + CommandLabel(m_frame, owner) : QString());
}

UINT VCadCustomizeDlg::SelectedCommand() const
{
    const QListWidgetItem* item = m_cmdList ? m_cmdList->currentItem() : nullptr;
    return item ? item->data(kIdRole).toUInt() : 0;
}

UINT VCadCustomizeDlg::SelectedKeyCommand() const
{
    const QListWidgetItem* item = m_keyList ? m_keyList->currentItem() : nullptr;
    return item ? item->data(kIdRole).toUInt() : 0;
}

int VCadCustomizeDlg::SelectedMenu() const
{
    const QListWidgetItem* item = m_cmdList ? m_cmdList->currentItem() : nullptr;
    const QVariant menu = item ? item->data(kMenuRole) : QVariant();
    return menu.isValid() ? menu.toInt() : -1;
}

void VCadCustomizeDlg::OnAddToBar()
{
    if (m_bar->currentIndex() < 0) return;
    const int bar = m_bar->currentData().toInt();
    if (SelectedMenu() >= 0)
        m_frame->AddBarMenu(bar, SelectedMenu());
    else if (const UINT id = SelectedCommand())
        m_frame->AddBarCommand(bar, id);
}

void VCadCustomizeDlg::OnRemoveFromBar()
{
    if (m_bar->currentIndex() < 0) return;
    const int bar = m_bar->currentData().toInt();
    if (SelectedMenu() >= 0)
        m_frame->RemoveBarMenu(bar, SelectedMenu());
    else if (const UINT id = SelectedCommand())
        m_frame->RemoveBarCommand(bar, id);
}

void VCadCustomizeDlg::OnAssignKey()
{
    const UINT id = SelectedKeyCommand();
    const QKeySequence key = m_newKey->keySequence();
    if (!id || key.isEmpty()) return;
    // A key belongs to one command: the one that had it gives it up.
    const UINT owner = m_frame->FindKeyOwner(key);
    if (owner == id) return;
    if (owner) {
        QList<QKeySequence> keys = m_frame->GetCommandAction(owner)->shortcuts();
        keys.removeAll(key);
        m_frame->SetCommandKeys(owner, keys);
    }
    QAction* action = m_frame->GetCommandAction(id);
    QList<QKeySequence> keys = action ? action->shortcuts() : QList<QKeySequence>();
    keys.append(key);
    m_frame->SetCommandKeys(id, keys);
    m_newKey->clear();
    ShowKeys();
    ShowKeyOwner();
}

void VCadCustomizeDlg::OnRemoveKey()
{
    const UINT id = SelectedKeyCommand();
    QAction* action = m_frame->GetCommandAction(id);
    const int row = m_keys->currentRow();
    if (!action || row < 0) return;
    QList<QKeySequence> keys = action->shortcuts();
    if (row >= keys.size()) return;
    keys.removeAt(row);
    m_frame->SetCommandKeys(id, keys);
    ShowKeys();
}
