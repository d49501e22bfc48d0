/*
 * Describes the About box as a constant item table and template handed to VCadDlgBase, then adds
 * what the table leaves to code: CreateCustomControl makes the icon widget and OnInitDialog sets
 * the window title.
 */
#include "CAboutDlg.h"

#include "VTextCodec.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>

namespace {

constexpr int kIconId = 128;

const VDlgItem kItems[] = {
    {kIconId, VDlgKind::Custom, 14, 21, 21, 20, nullptr, 0},
    {VDLG_NOID, VDlgKind::Static, 40, 8, 180, 8, "バージョン番号 ： 1.0.1-", 0},
    {1, VDlgKind::Button, 176, 39, 57, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(243, 62, "", "MS UI Gothic", 10, 0, kItems);

} // namespace

CAboutDlg::CAboutDlg(CWnd* parent) : VCadDlgBase(kTemplate, parent) {}

QWidget* CAboutDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kIconId) return nullptr;
    auto* icon = new QLabel(parent);
    QIcon program = QApplication::windowIcon();
    // An application without a window icon gets the style's computer icon, so the label still has
    // a picture to show.
    if (program.isNull()) program = QApplication::style()->standardIcon(QStyle::SP_ComputerIcon);
    icon->setPixmap(program.pixmap(32, 32));
    return icon;
}

BOOL CAboutDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    CString title = "バージョン情報　";
    title += "ALVANE3D";
    title += "(x64)";
    setWindowTitle(VToQString(title));
    return TRUE;
}
