#include "CadPartsDlg.h"

#include "VCadParts.h"
#include "VChooser.h"
#include "VDrawText.h"
#include "VFileList.h"
#include "VFileOps.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QImage>
#include <QResizeEvent>
#include <cstring>

namespace {

constexpr int kFrameId = 25000, kComboId = 25001, kBrowseId = 25002, kGridId = 25003;
constexpr int kCell = 120;

const VDlgItem kItems[] = {
    {kComboId, VDlgKind::ComboBox, 4, 4, 200, 100, nullptr, VDS_TABSTOP | VDS_VSCROLL},
    {kBrowseId, VDlgKind::Button, 207, 4, 18, 13, "...", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 262, 4, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 315, 4, 50, 14, "キャンセル", VDS_TABSTOP},
    {kFrameId, VDlgKind::Frame, 4, 22, 361, 200, nullptr, VDS_SUNKEN},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(369, 226, "パーツ選択", "MS Shell Dlg", 8, VDS_RESIZABLE, kItems);
const char* const kPlacement = "CadPartsSelDlg";

} // namespace

// ---------------------------------------------------------------- the grid

CadPartsList::CadPartsList(CadPartsDlg* dlg) : m_pDlg(dlg)
{
    LOGFONT log;
    log.lfHeight = 15 - 2;
    log.lfCharSet = SHIFTJIS_CHARSET;
    std::strncpy(log.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
    m_Font.CreateFontIndirect(&log);
}

void CadPartsList::DrawCaption(CDC& dc, const CRect& rect, int record)
{
    VSelList::DrawCaption(dc, rect, record);
    if (record < 0 || record >= static_cast<int>(m_pDlg->m_List.size())) return;
    const CString name =
        VFileGetFileNameFromName(VFileGetPathFromFileName(m_pDlg->m_List[static_cast<size_t>(record)].path));
    const int saved = dc.SaveDC();
    dc.SelectObject(&m_Font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    VDrawText(&dc, name, rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.RestoreDC(saved);
}

void CadPartsList::DrawData(CDC& dc, const CRect& rect, int record)
{
    if (record < 0 || record >= static_cast<int>(m_pDlg->m_List.size())) {
        VSelList::DrawData(dc, rect, record);
        return;
    }
    const int saved = dc.SaveDC();
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    dc.SelectObject(&pen);
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
    const CBitmap* bmp = m_pDlg->m_List[static_cast<size_t>(record)].bitmap.get();
    if (const QImage* img = bmp ? bmp->GetImage() : nullptr; img && !img->isNull()) {
        // Natural size, centred; shrunk to fit when larger than the cell.
        double w = img->width(), h = img->height();
        const double k = std::min({1.0, (rect.Width() - 2) / w, (rect.Height() - 2) / h});
        w *= k;
        h *= k;
        dc.DrawImage(rect.left + (rect.Width() - w) / 2, rect.top + (rect.Height() - h) / 2, w, h, *img, 0, 0,
                     img->width(), img->height(), 1);
    }
}

void CadPartsList::DrawSelData(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(HOLLOW_BRUSH);
    dc.SetROP2(R2_NOTXORPEN);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

void CadPartsList::PaintCells(CDC& dc)
{
    const CRect all(0, 0, viewport()->width(), viewport()->height());
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    VSelList::PaintCells(dc);
}

void CadPartsList::LDblClick(int record)
{
    if (record < 0 || record >= static_cast<int>(m_pDlg->m_List.size())) return;
    m_pDlg->Choose(record);
    m_pDlg->EndDialog(IDOK);
}

// ---------------------------------------------------------------- the dialog

CadPartsDlg::CadPartsDlg(CString* path, CWnd* parent) : VCadResizeDlgBase(kTemplate, parent), m_pPath(path)
{
    m_FolderRec.Read("VCadParts", "FolderRec");
    m_Folder = path ? VFileGetPathFromFolderName(*path) : CString();
    if (!m_Folder.IsEmpty()) m_FolderRec.AddText(m_Folder);
    Scan();
}

CadPartsDlg::~CadPartsDlg() { m_FolderRec.Write("VCadParts", "FolderRec"); }

void CadPartsDlg::GridSize(int width, int height, int* columns, int* rows)
{
    *columns = width > 0 && width / kCell > 0 ? width / kCell : 1;
    *rows = height > 0 && height / kCell > 0 ? height / kCell : 1;
}

void CadPartsDlg::Scan()
{
    m_List.clear();
    if (m_Folder.IsEmpty() || VFileIsFile(m_Folder) != 2) return;
    VFileList files;
    files.SetFolder(m_Folder);
    CString pattern;
    pattern.Format("*.%s", "VCP");
    files.ReadFile(pattern);
    for (int i = 0; i < files.GetNum(); ++i) {
        const CString full = files.GetPath(i);
        if (VFileIsFile(full) != 1) continue;
        m_List.push_back(Entry{full, VCadPartsGetHBITMAP(full)});
    }
}

CRect CadPartsDlg::FrameRect() const
{
    QWidget* frame = GetDlgItem(kFrameId);
    return frame ? CRect(0, 0, frame->width(), frame->height()) : CRect();
}

BOOL CadPartsDlg::OnInitDialog()
{
    VCadResizeDlgBase::OnInitDialog();
    const struct {
        int id;
        const char* tip;
    } tips[] = {{IDOK, "パラメータ設定を確定します"},
                {IDCANCEL, "キャンセルをします"},
                {kBrowseId, "フォルダーの選択をします"}};
    for (const auto& t : tips)
        if (QWidget* b = GetDlgItem(t.id)) b->setToolTip(VToQString(t.tip));
    SetResize(IDOK, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(IDCANCEL, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kBrowseId, VSZ_TOP_RIGHT, VSZ_TOP_RIGHT);
    SetResize(kComboId, VSZ_TOP_LEFT, VSZ_TOP_RIGHT);
    SetResize(kFrameId, VSZ_TOP_LEFT, VSZ_BOTTOM_RIGHT);
    // The placement is stored again whenever the chooser closes, however it was closed.
    AutoLoadPlacement(kPlacement);

    QWidget* frame = GetDlgItem(kFrameId);
    m_pGrid = new CadPartsList(this);
    CWnd frameWnd(frame);
    const CRect r = FrameRect();
    int columns = 1, rows = 1;
    GridSize(r.Width(), r.Height(), &columns, &rows);
    m_pGrid->CreateList(columns, rows, r, kGridId, &frameWnd);
    m_pGrid->SetRecCnt(static_cast<int>(m_List.size()));
    m_pGrid->SetSel(0);
    FillCombo();
    if (auto* combo = dynamic_cast<QComboBox*>(GetDlgItem(kComboId)))
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this](int) { OnSelChangeFolder(); });
    return TRUE;
}

void CadPartsDlg::FillCombo()
{
    auto* combo = dynamic_cast<QComboBox*>(GetDlgItem(kComboId));
    if (!combo) return;
    const QSignalBlocker block(combo);
    combo->clear();
    for (int i = 0; i < m_FolderRec.GetNum(); ++i) combo->addItem(VToQString(m_FolderRec.GetText(i)));
    if (combo->count()) combo->setCurrentIndex(0);
}

void CadPartsDlg::Rescan()
{
    Scan();
    if (!m_pGrid) return;
    m_pGrid->SetRecCnt(static_cast<int>(m_List.size()));
    m_pGrid->SetSel(0);
    m_pGrid->update();
}

void CadPartsDlg::OnSelChangeFolder()
{
    auto* combo = dynamic_cast<QComboBox*>(GetDlgItem(kComboId));
    if (!combo) return;
    const int i = combo->currentIndex();
    if (i < 0 || i >= m_FolderRec.GetNum()) return;
    m_Folder = m_FolderRec.GetText(i);
    Rescan();
}

void CadPartsDlg::OnBrowse()
{
    CString folder;
    CWnd self(this);
    if (!VFolderChooser(&self, "パーツフォルダー", m_Folder, &folder)) return;
    if (folder.CompareNoCase(m_Folder.GetString()) == 0) return;
    m_FolderRec.AddText(folder);
    FillCombo();
    m_Folder = m_FolderRec.GetNum() ? m_FolderRec.GetText(0) : folder;
    Rescan();
}

void CadPartsDlg::Choose(int record)
{
    if (m_pPath && record >= 0 && record < static_cast<int>(m_List.size()))
        *m_pPath = m_List[static_cast<size_t>(record)].path;
}

BOOL CadPartsDlg::OnCommand(UINT id)
{
    if (id == kBrowseId) {
        OnBrowse();
        return TRUE;
    }
    return VCadResizeDlgBase::OnCommand(id);
}

void CadPartsDlg::OnOK()
{
    if (!IsOkFocused()) return;
    if (m_pGrid) Choose(m_pGrid->GetSel());
    EndDialog(IDOK);
}

void CadPartsDlg::resizeEvent(QResizeEvent* event)
{
    VCadResizeDlgBase::resizeEvent(event);
    if (!m_pGrid) return;
    const CRect r = FrameRect();
    int columns = 1, rows = 1;
    GridSize(r.Width(), r.Height(), &columns, &rows);
    m_pGrid->ListMoveWindow(r, columns, rows);
}

int VCadPartsSelWindow(CString* path, int mode, CWnd* parent)
{
    if (!path) return 0;
    if (mode) {
        CadPartsDlg dlg(path, parent);
        return dlg.DoModal() == IDOK ? 1 : 0;
    }
    CString folder;
    VSysGetUserReg("VCAD", "VCADPARTS", "folder1", &folder);
    VFileChooserRequest req;
    req.parent = parent;
    req.open = 0;
    req.filter = "ﾊﾟｰﾂ (*.vcp)|*.vcp||";
    req.defExt = "vcp";
    req.initialName = *path;
    req.initialFolder = folder;
    req.flags = 0x80000a;
    CString chosen;
    if (!VFileChooser(req, &chosen)) return 0;
    VSysSetUserReg("VCAD", "VCADPARTS", "folder1", VFileGetPathFromFolderName(chosen));
    *path = VFileChgExt(chosen, ".vcp");
    return 1;
}
