/*
 * Runs the file chooser on a VFileDlgParam that the caller owns and must keep alive while the
 * dialog exists. The constructor builds the controls and fills the list before it connects the
 * signals; afterwards clicks, typing and edits meet in the name box, which OK and delete read
 * through GetInputName. A list row and its entry in m_files share one index, so both are rebuilt
 * together. The chosen name goes back into the parameter only on acceptance; a refusal shows a
 * message and leaves the dialog open.
 */
#include "VFileDialog.h"
#include "VDialogTemplate.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <cerrno>
#include <functional>
#include <unistd.h>

V_IMPLEMENT_DYNAMIC(VFileDlg, CObject)

namespace {

// Ids 1 and 2 are the ones the constructor looks up as the OK and cancel buttons, so they must
// change together with it.
const VDlgItem kItems[] = {
    {IDC_VFILEDLG_NAME, VDlgKind::Edit, 62, 131, 107, 12, nullptr, VDS_BORDER | VDS_AUTOHSCROLL | VDS_TABSTOP},
    {1, VDlgKind::Button, 175, 130, 50, 14, "OK", VDS_TABSTOP},
    {2, VDlgKind::Button, 175, 147, 50, 14, "キャンセル", VDS_TABSTOP},
    {IDC_VFILEDLG_DELETE, VDlgKind::Button, 228, 130, 50, 14, "削除", VDS_TABSTOP},
    {IDC_VFILEDLG_TYPE, VDlgKind::ComboBox, 62, 147, 107, 70, nullptr, VDS_VSCROLL | VDS_TABSTOP},
    {IDC_VFILEDLG_LIST, VDlgKind::ListView, 7, 7, 275, 119, nullptr,
     VDS_SINGLESEL | VDS_EDITLABELS | VDS_BORDER | VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 14, 133, 31, 8, "ファイル名：", 0},
    {VDLG_NOID, VDlgKind::Static, 14, 150, 43, 8, "ファイルの種類：", 0},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(289, 170, "Dialog", "MS UI Gothic", 9, 0, kItems);

const char kOutsideFolder[] = "ファイル名にフォルダーの区切り（/ や \\）や「..」は指定できません。";

// Hands the end of an in-place edit to the dialog once the editor has closed, so that a message
// box shown then cannot commit the same edit a second time.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    // The parent must outlive the queued call or take it along: it is the context object, so Qt
    // drops a pending call when the parent is destroyed.
    LabelEditDelegate(QObject* parent, std::function<void(int, QString)> done)
        : QStyledItemDelegate(parent), m_done(std::move(done))
    {}

    // Writes nothing to the model, so the row keeps its old text until the dialog has accepted the
    // rename, and a refusal needs no undoing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // Qt can commit one editor twice, for instance on Enter and again when it loses the focus;
        // only the first commit counts.
        if (editor == m_lastEditor) return;
        m_lastEditor = editor;
        auto* e = qobject_cast<QLineEdit*>(editor);
        const QString text = e ? e->text() : QString();
        const int row = index.row();
        // The text, the row and the callback are copied now, because the editor may be gone when
        // the queued call runs.
        auto done = m_done;
        QMetaObject::invokeMethod(
            parent(), [done, row, text] { done(row, text); }, Qt::QueuedConnection);
    }

private:
    std::function<void(int, QString)> m_done;
    // Becomes null when the editor is destroyed, so a later editor at the same address is not
    // taken for the old one.
    mutable QPointer<QWidget> m_lastEditor;
};

} // namespace

VFileDlg::VFileDlg(VFileDlgParam* param, QWidget* parent) : QDialog(parent), m_param(param), m_wnd(this)
{
    VBuildDialog(this, kTemplate);
    m_name = VGetDlgItemAs<QLineEdit>(this, IDC_VFILEDLG_NAME);
    m_type = VGetDlgItemAs<QComboBox>(this, IDC_VFILEDLG_TYPE);
    m_list = VGetDlgItemAs<QListWidget>(this, IDC_VFILEDLG_LIST);
    m_ok = VGetDlgItemAs<QPushButton>(this, 1);
    m_delete = VGetDlgItemAs<QPushButton>(this, IDC_VFILEDLG_DELETE);
    auto* cancel = VGetDlgItemAs<QPushButton>(this, 2);

    m_list->setItemDelegate(new LabelEditDelegate(this, [this](int row, const QString& text) {
        const CString t = VFromQString(text);
        OnEndLabelEditFileList(row, &t);
    }));

    for (int i = 0; i < m_param->count; ++i) m_type->addItem(VToQString(m_param->titles[static_cast<size_t>(i)]));
    // An initial index outside the types falls back to the first one.
    const int first =
        (m_param->initialIndex >= 0 && m_param->initialIndex < m_param->count) ? m_param->initialIndex : 0;
    if (m_param->count > 0) {
        // The type box is not connected yet, so the list has to be filled by hand here; connecting
        // earlier could fill it twice.
        m_type->setCurrentIndex(first);
        FillFileList(first);
    }
    m_name->setText(VToQString(m_param->name));
    setWindowTitle(VToQString(m_param->title));
    if (!m_param->allowDelete) m_delete->setEnabled(false);
    m_name->setFocus();

    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDeleteFile(); });
    connect(m_type, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { OnSelChangeFileType(); });
    connect(m_list, &QListWidget::clicked, this, [this] { OnClickFileList(); });
    connect(m_list, &QListWidget::doubleClicked, this, [this] { OnDblClkFileList(); });
}

VFileDlg::~VFileDlg() = default;

// The old entries go first, so an entry without a pattern leaves an empty list, not the files of
// the previous type.
void VFileDlg::FillFileList(int entry)
{
    m_files.Clear();
    m_files.SetFolder(m_param->folder);
    if (entry >= 0 && entry < static_cast<int>(m_param->patterns.size()))
        m_files.ReadFile(m_param->patterns[static_cast<size_t>(entry)]);
    m_list->clear();
    for (int i = 0; i < m_files.GetNum(); ++i) {
        auto* item = new QListWidgetItem(VToQString(m_files.GetFileName(i)), m_list);
        item->setData(Qt::UserRole, i);
        // Each row can be edited; whether a rename is allowed is decided when the edit ends.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
}

// An empty box stays empty even with a fixed extension; otherwise the extension alone would pass
// the callers' tests for a missing name.
CString VFileDlg::GetInputName() const
{
    const CString text = VFromQString(m_name->text());
    if (!text.IsEmpty() && !m_param->fixedExt.IsEmpty()) return VFileGetFileNameFromName(text) + m_param->fixedExt;
    return text;
}

CString VFileDlg::PathOf(const CString& name) const { return VFileGetAddName(m_param->folder, name); }

int VFileDlg::Ask(const CString& text, const CString& caption, unsigned type)
{
    return VMessageBox(&m_wnd, text, caption, type);
}

bool VFileDlg::RefuseOutsideName(const CString& name, const CString& caption)
{
    if (!VFileNameLeavesFolder(name)) return false;
    Ask(kOutsideFolder, caption, MB_OK | MB_ICONSTOP);
    return true;
}

void VFileDlg::OnOK()
{
    // Enter in the list or the type box reaches the OK button too; it does nothing there.
    if (!m_dblClk) {
        QWidget* focus = focusWidget();
        // A double click leaves the focus in the list, which is why m_dblClk has to bypass this
        // test.
        if (focus != m_ok && focus != m_name) return;
    }
    m_dblClk = false;
    const CString name = GetInputName();
    const CString path = PathOf(name);
    // Comes before the disk is asked about the path, so a name that leads out of the folder is
    // never looked up.
    if (!name.IsEmpty() && RefuseOutsideName(name, m_param->title)) return;
    if (m_param->mustExist) {
        if (VFileIsFile(path) == 1) {
            m_param->name = name;
            accept();
        } else {
            Ask("ファイルが存在しません。", m_param->title, MB_OK | MB_ICONSTOP);
        }
        return;
    }
    if (name.IsEmpty()) {
        Ask("ファイル名を指定してください。", m_param->title, MB_OK | MB_ICONSTOP);
        return;
    }
    // The second button is the default, so a hasty Enter does not overwrite; any answer but yes
    // returns to the dialog with the name still typed.
    if (VFileIsFile(path) == 1 && Ask("ファイルが存在します、上書きしますか。", m_param->title,
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    m_param->name = name;
    accept();
}

void VFileDlg::OnClickFileList()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item) return;
    m_name->setText(item->text());
}

void VFileDlg::OnDblClkFileList()
{
    if (!m_list->currentItem()) return;
    OnClickFileList();
    m_dblClk = true;
    OnOK();
    m_dblClk = false;
}

void VFileDlg::OnSelChangeFileType()
{
    if (m_type->currentIndex() >= 0) FillFileList(m_type->currentIndex());
}

// Works on the name in the box, typed or clicked, and not on the selected row. A name that does
// not exist ends without a message.
void VFileDlg::OnDeleteFile()
{
    const int entry = m_type->currentIndex();
    const CString name = GetInputName();
    if (entry < 0 || name.IsEmpty()) return;
    if (RefuseOutsideName(name, name)) return;
    const CString path = PathOf(name);
    const int kind = VFileIsFile(path);
    if (kind == 0) return;
    // Asked separately because unlink needs write permission on the folder, not on the file, and
    // would remove a read-only file too.
    if (VFileIsReadOnly(path)) {
        Ask("読み込み専用ファイルです削除できません。", name, MB_OK | MB_ICONSTOP);
        return;
    }
    if (Ask("削除してよろしいですか。", name, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // Only a file is deleted here; a folder of that name stays as it is.
    if (kind != 1 || ::unlink(VPathToNative(path).c_str()) != 0) {
        Ask("削除が出来ませんでした確認してください。", name, MB_OK | MB_ICONSTOP);
        return;
    }
    // Reads the folder again so that rows and m_files agree, and empties the box so that OK does
    // not take the deleted name.
    FillFileList(entry);
    m_name->clear();
}

// Reached through the event queue, so the row is checked against the present list. The read-only
// message comes even when the text was left unchanged.
bool VFileDlg::OnEndLabelEditFileList(int item, const CString* text)
{
    if (!m_param->allowRename || item < 0 || item >= m_files.GetNum()) return false;
    const CString current = m_files.GetFileName(item);
    if (m_files.IsReadOnly(item)) {
        Ask("読み取り専用ファイルです変更できません。", current, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (!text || text->IsEmpty()) return false;
    const CString base = VFileGetFileNameFromName(*text);
    if (base.IsEmpty()) return false;
    // Only the base of the typed text counts; the ending is taken from the current name.
    const CString newName = base + VFileGetFileNameFromExt(current);
    if (RefuseOutsideName(newName, newName)) return false;
    // The file is renamed first and the row after it, so a failure leaves the list showing the
    // name still on disk.
    if (!m_files.ChgFileName(item, newName)) {
        Ask("指定されたファイル名は既に存在します、別の名前を指定してください。", newName, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (QListWidgetItem* row = m_list->item(item)) row->setText(VToQString(newName));
    m_name->setText(VToQString(newName));
    return true;
}

namespace {

int ShowFileDlg(CWnd* parent, VFileDlgParam* param)
{
    VFileDlg dlg(param, parent ? parent->GetWidget() : nullptr);
    return dlg.exec() == QDialog::Accepted ? 1 : 0;
}

// The comma expression makes the registration part of a static initialiser; the value itself is
// not needed.
[[maybe_unused]] const bool kInstalled = (VSetFileDialogUi(ShowFileDlg), true);

} // namespace
