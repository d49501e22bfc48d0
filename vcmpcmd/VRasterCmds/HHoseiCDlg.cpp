/*
 * Lets the user pick, make or print what the calibrated lens correction needs, and passes OK,
 * Cancel and changes on to the command. One class serves two uses, told apart by m_modalUse:
 * modal, it ends itself with a result; modeless, it only sends messages and leaves the rest to the
 * command. The chosen path and the preview switch live in the caller's HHoseiCPrm and are updated
 * before a message goes out. VImageMakeCalibFile stands apart from the dialog's state and runs
 * from choosing photographs to writing the file.
 */
#include "HHoseiCDlg.h"

#include "VChooser.h"
#include "VCmdProgressDlg.h"
#include "VDialogTemplate.h"
#include "VFilePath.h"
#include "VFilesChooser.h"
#include "VImgBridge.h"
#include "VImgCalib.h"
#include "VImgCalibChart.h"
#include "VImgValueBar.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QAbstractButton>

#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

#include <new>

namespace {

const VDlgItem kItems[] = {
    {HHOSEICDLG_SELECT, VDlgKind::Button, 7, 7, 150, 14, "補正ファイル選択", VDS_TABSTOP},
    {HHOSEICDLG_MAKE, VDlgKind::Button, 7, 25, 72, 14, "補正ファイル作成", VDS_TABSTOP},
    {HHOSEICDLG_PRINT, VDlgKind::Button, 85, 25, 72, 14, "撮影データ印刷", VDS_TABSTOP},
    {HHOSEICDLG_PREVIEW, VDlgKind::CheckBox, 7, 45, 110, 10, "確認表示を有効にする", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 51, 60, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 107, 60, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(164, 80, "画像レンズ歪補正(自動)", "MS Shell Dlg", 8, 0, kItems);

const char* const kXmlFilter = "xml (*.xml)|*.xml||";
const char* const kNoMemory = "メモリーが不足しています。";

void Warn(CWnd* owner, const CString& text) { VMessageBox(owner, text, "補正ファイル作成", MB_OK | MB_ICONWARNING); }

} // namespace

// prm is kept as a pointer, so it has to live as long as the dialog.
HHoseiCDlg::HHoseiCDlg(HHoseiCPrm* prm, CWnd* parent, int modalUse)
    : VCadDlgBase(kTemplate, parent), m_prm(prm), m_modalUse(modalUse)
{}

// The select button doubles as the display of the chosen file, with a notice on it while no name
// is set. The static_cast relies on kItems declaring that id as a button.
void HHoseiCDlg::ShowFileName()
{
    const CString name = VFileGetPathFromFileName(m_prm->filePath);
    if (QWidget* b = GetDlgItem(HHOSEICDLG_SELECT))
        static_cast<QAbstractButton*>(b)->setText(VToQString(name.IsEmpty() ? CString("選択されていません！") : name));
}

void HHoseiCDlg::EnableRun(int on)
{
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setEnabled(on != 0);
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setEnabled(on != 0);
}

BOOL HHoseiCDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    setWindowTitle(VToQString(m_prm->title));
    if (QWidget* ok = GetDlgItem(IDOK)) ok->setToolTip(VToQString(CString("変更します")));
    if (QWidget* c = GetDlgItem(IDCANCEL)) c->setToolTip(VToQString(CString("キャンセルをします")));
    if (QAbstractButton* b = GetDlgButton(HHOSEICDLG_PREVIEW)) {
        b->setChecked(m_prm->isDispSw != 0);
        // The switch's handler sends to the command in either use, so hiding the box in modal use
        // keeps that message from being raised.
        if (m_modalUse) b->hide();
    }
    ShowFileName();
    // Modal use starts with OK and Cancel enabled; modeless use starts with both greyed until
    // EnableRun is called with a nonzero value.
    EnableRun(m_modalUse);
    return TRUE;
}

BOOL HHoseiCDlg::OnCommand(UINT id)
{
    switch (id) {
    case HHOSEICDLG_PREVIEW:
        // Stored before the message is sent, so the command finds the new state when it looks.
        m_prm->isDispSw = IsButtonChecked(HHOSEICDLG_PREVIEW) ? 1 : 0;
        VImgDlgSend(m_prm->man, 12);
        return TRUE;
    case HHOSEICDLG_SELECT: {
        VFileChooserRequest request;
        request.parent = this;
        request.open = 1;
        request.filter = kXmlFilter;
        request.defExt = "xml";
        request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
        request.initialFolder = VFileGetPathFromPathName(m_prm->filePath);
        CString path;
        // Leaving the chooser without a file keeps the former path and sends nothing.
        if (!VFileChooser(request, &path)) return TRUE;
        m_prm->filePath = path;
        ShowFileName();
        if (!m_modalUse) VImgDlgSend(m_prm->man, 12);
        return TRUE;
    }
    case HHOSEICDLG_MAKE: {
        VCmdProgressDlg progress;
        // Begin may give 0; the work then runs with a null progress, and End is called in both
        // cases.
        const int shown = progress.Begin(m_prm->title, 1, this);
        if (shown) progress.SetMessageText("解析中........");
        // The path only suggests the folder to save in. A newly made file does not become the
        // chosen one; the user selects it separately.
        VImageMakeCalibFile(m_prm->filePath, this, shown ? &progress : nullptr);
        progress.End();
        return TRUE;
    }
    case HHOSEICDLG_PRINT: VImagePrintChart(m_prm->title, this); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

// Enter on a control other than OK just moves the focus on, so a value is not applied by accident.
void HHoseiCDlg::OnOK()
{
    // Must be read before focusNextChild, which takes the focus away from OK.
    const bool apply = IsOkFocused();
    if (apply && m_modalUse) {
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
    if (apply) VImgDlgSend(m_prm->man, 10);
}

// In modeless use the dialog does not close itself here; the command decides on receiving 11.
void HHoseiCDlg::OnCancel()
{
    if (m_modalUse)
        EndDialog(IDCANCEL);
    else
        VImgDlgSend(m_prm->man, 11);
}

// All or nothing: each chosen photograph must be read and yield its corners before the camera is
// fitted, and a file is written only at the very end.
void VImageMakeCalibFile(const CString& calibPath, CWnd* owner, VCmdProgressDlg* progress)
{
    VFileChooserRequest request;
    request.parent = owner;
    request.open = 1;
    request.filter =
        "すべてのｲﾒｰｼﾞ (*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png|"
        "bmp (*.bmp)|*.bmp|tiff (*.tif)|*.tif|jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|gif (*.gif)|*.gif|png (*.png)|*.png||";
    request.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    std::vector<CString> chosen, files;
    // Photographs beyond VIMGCALIB_MAX_PHOTOS are dropped without a message. A cancelled chooser
    // leaves the list empty and ends in the same warning as an empty choice.
    if (VFilesChooser(request, &chosen))
        for (const CString& f : chosen)
            if (!f.IsEmpty() && static_cast<int>(files.size()) < VIMGCALIB_MAX_PHOTOS) files.push_back(f);
    if (files.empty()) {
        Warn(owner, "画像ファイルが選択されていません。");
        return;
    }
    const int n = static_cast<int>(files.size());
    if (progress) {
        progress->SetMessageText("解析中........");
        progress->SetProcessMax(n);
    }
    std::vector<std::vector<cv::Point2f>> views;
    cv::Size size;
    try {
        for (int j = 0; j < n; ++j) {
            const cv::Mat photo = VImgReadFile(files[static_cast<size_t>(j)], cv::IMREAD_COLOR);
            if (photo.empty()) {
                Warn(owner, "画像データ以外が選択されています。");
                return;
            }
            // The calibration takes the size of the last photograph, as one camera gives them all.
            size = photo.size();
            if (progress) {
                progress->SetProcessPos(j + 1);
                // The abort is looked at once per photograph, before its corner search. Stopping
                // at the third of five leaves two views, and the count check below then ends the
                // work.
                if (progress->m_Abort) break;
            }
            std::vector<cv::Point2f> corners;
            // One photograph without a readable chart stops the whole run, and the message names
            // it.
            if (!VImgFindChart(photo, &corners)) {
                Warn(owner, CString("\"") + files[static_cast<size_t>(j)] + "\"のコーナー抽出ができません。");
                return;
            }
            views.push_back(std::move(corners));
        }
    } catch (const std::bad_alloc&) {
        // Large photographs take their grey copies and corner searches beside them; without the
        // room the calibration stops, and the program goes on.
        Warn(owner, kNoMemory);
        return;
    } catch (const cv::Exception& e) {
        // OpenCV reports a failed allocation through its own exception as well. That code is
        // treated like bad_alloc; other OpenCV errors go on to the caller.
        if (e.code != cv::Error::StsNoMem) throw;
        Warn(owner, kNoMemory);
        return;
    }
    // Reached with too few views only after an abort, since the other failures have already
    // returned.
    if (static_cast<int>(views.size()) < n) {
        Warn(owner, "抽出できる画像がありませんでした。");
        return;
    }
    VImgCalib calib;
    if (!VImgCalibrate(views, size, &calib)) {
        Warn(owner, "カメラの補正値を計算できません。撮影の向きを変えた写真を選択してください。");
        return;
    }
    VFileChooserRequest save;
    save.parent = owner;
    save.open = 0;
    save.filter = kXmlFilter;
    save.defExt = "xml";
    save.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    save.initialFolder = VFileGetPathFromPathName(calibPath);
    CString target;
    // Cancelling the save returns quietly and discards the fitted values.
    if (!VFileChooser(save, &target)) return;
    if (!VImgWriteCalibFile(target, calib)) Warn(owner, CString("\"") + target + "\"に書き込めません。");
}
