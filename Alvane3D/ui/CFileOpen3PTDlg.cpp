/*
 * Adds two height limits, each a check box with an edit box, below Qt's file dialog and moves
 * their values between the user settings, the members and the controls. The constructor loads the
 * settings first, because the controls are filled from the members. Clicks and finished edits then
 * write back to the members, and the destructor stores them. DoModal runs the dialog and keeps the
 * chosen path, while done() collects the edits before the dialog closes. Bit 0 of m_i_flag belongs
 * to the maximum, bit 1 to the minimum.
 */
#include "CFileOpen3PTDlg.h"

#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VFileFilterQt.h"
#include "VMessageBox.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>

namespace {

constexpr int kCheckMax = 32771, kCheckMin = 32772, kEditMax = 32774, kEditMin = 32775;
const char* const kSection = "ALVANECAD";
const char* const kEntry = "Read3PtCol";

// Dialog units of the panel's font to pixels, as the dialog templates convert them.
QRect DlgRect(const QSize& units, int x, int y, int cx, int cy)
{
    // Multiplies before dividing to keep the precision of whole numbers: with a base width of 7, x
    // = 85 gives 595 / 4 = 148, where 85 / 4 * 7 would give 147.
    return QRect(x * units.width() / 4, y * units.height() / 8, cx * units.width() / 4, cy * units.height() / 8);
}

} // namespace

CFileOpen3PTDlg::CFileOpen3PTDlg(int open, const CString& defExt, const CString& fileName, DWORD flags,
                                 const CString& filter, CWnd* parent)
    : QFileDialog(parent ? parent->GetWidget() : nullptr), CWnd(this), m_Open(open)
{
    const CString suffix = m_Open ? "" : "_w";
    BYTE flag = 0;
    // The setting is one byte and the member an int, so the value goes through a local; when the
    // read fails the member keeps its 0.
    if (VSysGetUserReg(kSection, kEntry, "m_i_flag" + suffix, &flag, 1)) m_i_flag = flag;
    VSysGetUserReg(kSection, kEntry, "m_i_minh" + suffix, &m_i_minh, 8);
    VSysGetUserReg(kSection, kEntry, "m_i_maxh" + suffix, &m_i_maxh, 8);

    // The filter panel needs the widget form of the dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so a missing flag has to switch the question off.
    if (!(flags & OFN_OVERWRITEPROMPT)) setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = VFileFilterToQt(filter);
    if (!filters.isEmpty()) setNameFilters(filters);
    const CString ext = VFileChooserSuffix(defExt);
    if (!ext.IsEmpty()) setDefaultSuffix(VToQString(ext));
    VFileChooserRequest start;
    start.initialName = fileName;
    // The folder is set before the name, so that a name with a full path can still move the dialog
    // to its own folder.
    setDirectory(VToQString(VFileChooserStartFolder(start)));
    if (!fileName.IsEmpty()) selectFile(VToQString(fileName));

    // The panel of 365 x 52 dialog units below the file controls.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Read3PtPanel"));
    QFont font(VToQString("MS UI Gothic"));
    font.setPointSize(10);
    panel->setFont(font);
    const QSize fm = VDialogBaseUnits(panel->font());
    panel->setMinimumSize(DlgRect(fm, 0, 0, 365, 52).size());
    m_Check[0] = new QCheckBox(VToQString(m_Open ? "標高以上を取得しない" : "標高以上を出力しない"), panel);
    m_Check[0]->setGeometry(DlgRect(fm, 85, 13, 91, 10));
    m_Check[1] = new QCheckBox(VToQString(m_Open ? "標高以下を取得しない" : "標高以下を出力しない"), panel);
    m_Check[1]->setGeometry(DlgRect(fm, 191, 13, 88, 10));
    m_MaxH = new VEdit(panel);
    m_MaxH->setGeometry(DlgRect(fm, 100, 28, 50, 12));
    m_MinH = new VEdit(panel);
    m_MinH->setGeometry(DlgRect(fm, 204, 28, 50, 12));
    // Keeps the positions given above but takes the size the caption needs in this font.
    for (QCheckBox* c : m_Check) c->adjustSize();
    // rowCount() is the first row after the existing ones, so the panel gets a row of its own
    // across the full width.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, grid->rowCount(), 0, 1, grid->columnCount());

    m_MaxH->SetInitDouble(-100000000, 100000000, 3, 3);
    m_MinH->SetInitDouble(-100000000, 100000000, 3, 3);
    m_MaxH->SetDouble(m_i_maxh);
    m_MinH->SetDouble(m_i_minh);
    m_Check[0]->setChecked(m_i_flag & 1);
    m_Check[1]->setChecked(m_i_flag & 2);
    m_MaxH->setEnabled(m_i_flag & 1);
    m_MinH->setEnabled(m_i_flag & 2);
    // clicked is not sent by setChecked, so code that sets a box through GetDlgItem changes
    // neither m_i_flag nor the edit box.
    connect(m_Check[0], &QCheckBox::clicked, this, [this] { OnCheck(0); });
    connect(m_Check[1], &QCheckBox::clicked, this, [this] { OnCheck(1); });
    connect(m_MaxH, &QLineEdit::editingFinished, this, [this] { m_i_maxh = m_MaxH->GetDouble(); });
    connect(m_MinH, &QLineEdit::editingFinished, this, [this] { m_i_minh = m_MinH->GetDouble(); });
}

CFileOpen3PTDlg::~CFileOpen3PTDlg()
{
    const CString suffix = m_Open ? "" : "_w";
    const BYTE flag = static_cast<BYTE>(m_i_flag & 0xFF);
    VSysSetUserReg(kSection, kEntry, "m_i_flag" + suffix, &flag, 1);
    VSysSetUserReg(kSection, kEntry, "m_i_minh" + suffix, &m_i_minh, 8);
    VSysSetUserReg(kSection, kEntry, "m_i_maxh" + suffix, &m_i_maxh, 8);
}

QWidget* CFileOpen3PTDlg::GetDlgItem(int id) const
{
    switch (id) {
    case kCheckMax: return m_Check[0];
    case kCheckMin: return m_Check[1];
    case kEditMax: return m_MaxH;
    case kEditMin: return m_MinH;
    default: return nullptr;
    }
}

void CFileOpen3PTDlg::SetTitle(const CString& title) { setWindowTitle(VToQString(title)); }

void CFileOpen3PTDlg::OnCheck(int bit)
{
    const bool on = m_Check[bit]->isChecked();
    // The other bit stays as it is: with the flag at 1, ticking bit 1 gives 3, and clearing it
    // gives 1 again.
    if (on)
        m_i_flag |= 1 << bit;
    else
        m_i_flag &= ~(1 << bit);
    (bit == 0 ? m_MaxH : m_MinH)->setEnabled(on);
}

void CFileOpen3PTDlg::TakeEdits()
{
    m_i_maxh = m_MaxH->GetDouble();
    m_i_minh = m_MinH->GetDouble();
}

void CFileOpen3PTDlg::done(int result)
{
    // A value typed and confirmed with Enter never left its box.
    if (result == QDialog::Accepted) TakeEdits();
    // After a cancel the boxes are not read again, but values whose editing had finished are
    // already in the members.
    QFileDialog::done(result);
}

int CFileOpen3PTDlg::DoModal()
{
    // An accepted dialog without a file counts as cancelled, and m_Path keeps its former value.
    if (exec() != QDialog::Accepted || selectedFiles().isEmpty()) return IDCANCEL;
    m_Path = VFromQString(QDir::toNativeSeparators(selectedFiles().first()));
    VFileChooserKeepFolder(m_Path);
    return IDOK;
}
