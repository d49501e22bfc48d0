/*
 * Asks for a point file and then for the settings used to turn it into images. Run drives both
 * steps: the file chooser comes first, then RunSettings shows the modal dialog, and the path is
 * handed over only if both are confirmed. The edit boxes, the size list and the check boxes write
 * straight into m_prm, with no separate working copy. That block is loaded from the user's
 * registry section in the constructor and stored in the destructor, so edits outlive a cancelled
 * dialog.
 */
#include "CFileOpenDlg.h"

#include "VCadOps.h"
#include "VChooser.h"
#include "VDialogTemplate.h"
#include "VEdit.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSetInstance.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <utility>

namespace {

const char kSection[] = "ALVANECAD";
const char kEntry[] = "Read3PtCol";
// Label and pattern alternate, split by a bar, and a double bar ends the list.
const char kFilter[] = "txt (*.txt)|*.txt|csv (*.csv)|*.csv|すべて (*.*)|*.*||";

constexpr UINT kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

// The Custom rows carry no text; CreateCustomControl supplies their widgets.
const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 100, 8, "点群データの縮尺 1/", 0},
    {CFILEOPENDLG_SCALE, VDlgKind::Custom, 110, 7, 60, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 100, 8, "画像サイズ", 0},
    {CFILEOPENDLG_SIZE, VDlgKind::ComboBox, 110, 23, 60, 60, nullptr, VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 7, 41, 100, 8, "描画ドットサイズ", 0},
    {CFILEOPENDLG_DOT, VDlgKind::Custom, 110, 39, 60, 12, nullptr, kBox},
    {CFILEOPENDLG_ABOVE, VDlgKind::CheckBox, 7, 57, 100, 10, "標高以上を画像化しない", VDS_TABSTOP},
    {CFILEOPENDLG_MAXH, VDlgKind::Custom, 110, 56, 60, 12, nullptr, kBox},
    {CFILEOPENDLG_BELOW, VDlgKind::CheckBox, 7, 73, 100, 10, "標高以下を画像化しない", VDS_TABSTOP},
    {CFILEOPENDLG_MINH, VDlgKind::Custom, 110, 72, 60, 12, nullptr, kBox},
    {IDOK, VDlgKind::Button, 66, 92, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 120, 92, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(178, 113, "カラー点群画像化", "MS Shell Dlg", 8, 0, kItems);

// The byte count comes from the field's own type, so changing the type of a member of
// VPointCloudPrm also changes the layout of its stored value.
template <typename T> void Get(const char* name, T* value) { VSysGetUserReg(kSection, kEntry, name, value, sizeof(T)); }

template <typename T> void Put(const char* name, const T& value)
{
    VSysSetUserReg(kSection, kEntry, name, &value, sizeof(T));
}

// Both bounds are included. NaN and the infinities are refused, so a damaged stored double also
// ends at its default.
bool Within(const double& v, const double& lo, const double& hi) { return std::isfinite(v) && v >= lo && v <= hi; }

} // namespace

// Each value is read first and judged afterwards, one by one, so a single bad entry costs only its
// own setting.
void VPointCloudPrm::Load()
{
    // A freshly built block supplies the fallbacks, which keeps the defaults in one place, the
    // member initialisers.
    const VPointCloudPrm def;
    Get("i_scale", &scale);
    Get("i_sizetype", &sizeType);
    Get("i_dotsize", &dotSize);
    Get("m_i_flag", &flag);
    Get("m_i_minh", &minH);
    Get("m_i_maxh", &maxH);
    if (!Within(scale, 1.0, 1000.0)) scale = def.scale;
    // The list offers three sizes; the largest tiles are kept for a value stored as 3.
    if (sizeType < 0 || sizeType > 3) sizeType = def.sizeType;
    if (dotSize < 1 || dotSize > 100) dotSize = def.dotSize;
    // Unknown bits are dropped while the known ones are kept: a stored 7 becomes 3, both filters
    // on.
    flag &= VPOINTCLOUD_SKIP_ABOVE | VPOINTCLOUD_SKIP_BELOW;
    if (!Within(minH, -100000000.0, 100000000.0)) minH = def.minH;
    if (!Within(maxH, -100000000.0, 100000000.0)) maxH = def.maxH;
}

void VPointCloudPrm::Save() const
{
    Put("i_scale", scale);
    Put("i_sizetype", sizeType);
    Put("i_dotsize", dotSize);
    Put("m_i_flag", flag);
    Put("m_i_minh", minH);
    Put("m_i_maxh", maxH);
}

CFileOpenDlg::CFileOpenDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent), m_parent(parent) { m_prm.Load(); }

// Prm() gives out this same block, so changes a caller makes through it are stored here as well.
CFileOpenDlg::~CFileOpenDlg() { m_prm.Save(); }

// On 0 the caller's path is left untouched. path must not be null, as it is written without a
// check.
int CFileOpenDlg::Run(CString* path)
{
    VFileChooserRequest req;
    req.parent = m_parent;
    req.open = 1;
    req.filter = kFilter;
    req.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_FILEMUSTEXIST;
    VSysGetUserReg(kSection, kEntry, "folder1", &req.initialFolder);
    CString chosen;
    if (!VFileChooser(req, &chosen) || chosen.IsEmpty()) return 0;
    // The folder is remembered before the settings are shown, so cancelling them still keeps it
    // for the next choice.
    VSysSetUserReg(kSection, kEntry, "folder1", VFileGetPathFromFolderName(chosen));
    if (RunSettings() != IDOK) return 0;
    *path = chosen;
    return 1;
}

int CFileOpenDlg::RunSettings()
{
    // Declared ahead of DoModal so that it lives until the modal loop has ended.
    VSetInstance module(VCadOpsGetInstance());
    return static_cast<int>(DoModal());
}

QWidget* CFileOpenDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    auto* e = new VEdit(parent);
    const int id = item.id;
    // The id is captured by value because item is only borrowed for this call. With this as the
    // context object, Qt drops the connection when the dialog goes.
    connect(e, &QLineEdit::editingFinished, this, [this, id] { Left(id); });
    return e;
}

// Null when the control is missing or is not a VEdit; the callers test for it.
VEdit* CFileOpenDlg::Edit(int id) const { return dynamic_cast<VEdit*>(GetDlgItem(id)); }

// Copies one box into its setting. No range is tested here; Load tests the stored values when they
// are next read.
void CFileOpenDlg::Left(int id)
{
    VEdit* e = Edit(id);
    if (!e) return;
    switch (id) {
    case CFILEOPENDLG_SCALE: m_prm.scale = e->GetDouble(); break;
    case CFILEOPENDLG_DOT: m_prm.dotSize = e->GetInt(); break;
    case CFILEOPENDLG_MAXH: m_prm.maxH = e->GetDouble(); break;
    case CFILEOPENDLG_MINH: m_prm.minH = e->GetDouble(); break;
    default: break;
    }
}

// Goes by the flag bits and not by the check boxes, so the flag has to be updated before this is
// called.
void CFileOpenDlg::EnableHeights()
{
    if (QWidget* w = GetDlgItem(CFILEOPENDLG_MAXH)) w->setEnabled((m_prm.flag & VPOINTCLOUD_SKIP_ABOVE) != 0);
    if (QWidget* w = GetDlgItem(CFILEOPENDLG_MINH)) w->setEnabled((m_prm.flag & VPOINTCLOUD_SKIP_BELOW) != 0);
}

BOOL CFileOpenDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (VEdit* e = Edit(CFILEOPENDLG_SCALE)) {
        // The limits in this method repeat those in Load; change them together, or a loaded value
        // could lie outside what its box accepts.
        e->SetInitDouble(1.0, 1000.0, 1, -1);
        e->SetDouble(m_prm.scale);
    }
    if (VEdit* e = Edit(CFILEOPENDLG_DOT)) {
        e->SetInitInt(1, 100);
        e->SetInt(m_prm.dotSize);
    }
    if (VEdit* e = Edit(CFILEOPENDLG_MAXH)) {
        e->SetInitDouble(-100000000.0, 100000000.0, 3, -1);
        e->SetDouble(m_prm.maxH);
    }
    if (VEdit* e = Edit(CFILEOPENDLG_MINH)) {
        e->SetInitDouble(-100000000.0, 100000000.0, 3, -1);
        e->SetDouble(m_prm.minH);
    }
    if (auto* c = dynamic_cast<QComboBox*>(GetDlgItem(CFILEOPENDLG_SIZE))) {
        c->clear();
        for (const char* t : {"小", "中", "大"}) c->addItem(VToQString(CString(t)));
        // A stored 3 has no entry among the three, so nothing is selected and the 3 stays until
        // the user picks a size.
        c->setCurrentIndex(m_prm.sizeType < c->count() ? m_prm.sizeType : -1);
        // activated is raised by the user's choice and not by setCurrentIndex, so filling the list
        // cannot overwrite the setting.
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
            if (i >= 0) m_prm.sizeType = i;
        });
    }
    for (const auto& [id, bit] : {std::pair<int, BYTE>{CFILEOPENDLG_ABOVE, VPOINTCLOUD_SKIP_ABOVE},
                                  std::pair<int, BYTE>{CFILEOPENDLG_BELOW, VPOINTCLOUD_SKIP_BELOW}})
        SetButtonChecked(id, (m_prm.flag & bit) != 0);
    EnableHeights();
    return TRUE;
}

BOOL CFileOpenDlg::OnCommand(UINT id)
{
    if (id == CFILEOPENDLG_ABOVE || id == CFILEOPENDLG_BELOW) {
        const BYTE bit = id == CFILEOPENDLG_ABOVE ? VPOINTCLOUD_SKIP_ABOVE : VPOINTCLOUD_SKIP_BELOW;
        // Only the bit of the clicked box changes: with flag 3, unticking the lower limit gives 3
        // & ~2 = 1, and the upper one stays on.
        m_prm.flag =
            static_cast<BYTE>(IsButtonChecked(static_cast<int>(id)) ? (m_prm.flag | bit) : (m_prm.flag & ~bit));
        EnableHeights();
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

// The field that still has the focus is taken too, as leaving it would.
void CFileOpenDlg::OnOK()
{
    // Rereading the boxes already left does no harm, and it is done before the base class handles
    // OK so that the settings are complete by then.
    for (int id : {CFILEOPENDLG_SCALE, CFILEOPENDLG_DOT, CFILEOPENDLG_MAXH, CFILEOPENDLG_MINH}) Left(id);
    VCadDlgBase::OnOK();
}
