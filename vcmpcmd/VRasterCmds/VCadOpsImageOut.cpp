#include "VCadOpsImageOut.h"

#include "ModeDlg.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCExImageFile.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadOpsPickImages.h"
#include "VCanvas.h"
#include "VChooser.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VGBounds.h"
#include "VGMatrix.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgGeoKeys.h"
#include "VImgLimits.h"
#include "VLastError.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VPoly.h"
#include "VSaveFile.h"
#include "VSysError.h"
#include "VSysReg.h"
#include "VTextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <vector>

namespace {

constexpr int kItemMode = 3;
constexpr WORD kOutputDrawFlags = 0x39;
const char kTitle[] = "画像ファイル出力";
const char kGeoTitle[] = "GEOTIFF出力";
const char kFilter[] = "bmp (*.bmp)|*.bmp|tiff (*.tif)|*.tif|jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|gif (*.gif)|*.gif|"
                       "png (*.png)|*.png|geotiff(4点) (*.tif)|*.tif|geotiff(1点) (*.tif)|*.tif|";
// The extension a name typed without one takes, by type (from 1).
const char* const kTypeExt[] = {"bmp", "bmp", "tif", "jpg", "gif", "png", "tif", "tif"};

bool IsGeoTiff(int type) { return type == VIMAGEOUT_TYPE_GEOTIFF4 || type == VIMAGEOUT_TYPE_GEOTIFF1; }

void SetPixelCorners(VImgCorners* c, double w, double h)
{
    c->pixel[0] = {0, 0};
    c->pixel[1] = {w, 0};
    c->pixel[2] = {0, h};
    c->pixel[3] = {w, h};
}

// The work file put in place of the target as a save puts a file, so that a failed write leaves
// an old file as it was and the new one has the user's usual permissions, not the private work
// file's. A sheet at 400 dpi makes a file of hundreds of megabytes: it goes across in pieces,
// never whole in memory.
int PutInPlace(const QString& work, const CString& target)
{
    if (QFileInfo(work).size() <= 0) return 0;
    return VSaveFileCopy(VFromQString(work), target);
}

// 1 when the format the target's name chooses holds the image's sides; else the box names the
// format's limit and a format that holds it, and 0, before anything is written.
int FormatTakes(CWnd* parent, const CString& target, int type, unsigned width, unsigned height)
{
    if (IsGeoTiff(type)) return 1;
    const QByteArray mime = VImageMimeOfPath(target);
    const bool jpeg = mime == "image/jpeg", gif = mime == "image/gif";
    const unsigned side = jpeg ? kVImgJpegSide : kVImgGifSide;
    if ((!jpeg && !gif) || std::max(width, height) <= side) return 1;
    CString text;
    text.Format("%s ファイルの画像は縦横とも %u 画素までです (この画像は %u × %u 画素)。\n"
                "PNG か TIFF で出力してください。",
                jpeg ? "JPEG" : "GIF", side, width, height);
    VMessageBox(parent, text, kTitle, MB_OK | MB_ICONERROR);
    return 0;
}

// A failed output named by its cause, as the drawing's save names it; the plain failure where
// the system gave none.
void ShowFailure(CWnd* parent)
{
    if (VLastErrorMessageBox(kTitle, parent))
        VMessageBox(parent, "画像ファイル出力に失敗しました。", kTitle, MB_OK | MB_ICONERROR);
}

// The cause of a failed write by the encoders, which leave it in errno only; drawing and decoding
// leave other values there on their way, so only a write's own causes are taken.
void KeepWriteCause()
{
    const int e = errno;
    if (GetLastError() == 0 && (e == ENOSPC || e == EDQUOT || e == EFBIG || e == EIO || e == EROFS || e == EACCES))
        SetLastError(static_cast<DWORD>(e));
}

} // namespace

int VImageOutDrawArea(VDocMgr* manager, const VRect& area, const CString& path, CSize* size)
{
    VCadDraw* draw = manager ? manager->GetDraw(-1) : nullptr;
    VCCdb* cdb = manager ? manager->GetCdb(-1) : nullptr;
    if (!draw || !cdb) return 0;
    VCBuff recs;
    recs.Add(cdb);
    const WORD old = draw->GetFlag();
    draw->SetFlag(kOutputDrawFlags, 1);
    int ok = 0;
    for (int dpi : kVImageOutDpi) {
        CSize res(dpi, dpi), dots;
        VCExGetPRectToScreenDotSize(area, &dots, &res, VCEX_IMAGE_MAX_DOT);
        if (dots.cx <= 0 || dots.cy <= 0) continue;
        if (VCExCreateImageFile(path, area, draw, &recs, &dots, &res)) {
            if (size) *size = dots;
            ok = 1;
            break;
        }
    }
    draw->SetFlag(old, 0);
    return ok;
}

VCadOpsImageOut::VCadOpsImageOut(VDocMgr* manager, const CString* path)
    : VImgCmd(manager, kTitle), m_path(path ? *path : CString()), m_hasPath(path && !path->IsEmpty())
{
    VSysGetUserReg("VCAD", "VCadOpsImageOut", "m_Idx", &m_mode);
    if (m_mode > VIMAGEOUT_MODE_IMAGE) m_mode = VIMAGEOUT_MODE_PAPER;
}

VCadOpsImageOut::~VCadOpsImageOut() { VSysSetUserReg("VCAD", "VCadOpsImageOut", "m_Idx", m_mode); }

void VCadOpsImageOut::Begin()
{
    VImgCmd::Begin();
    SetPrompt("出力方法を選択してください。");
    ButtonMouseMoveRun(VIMAGEOUT_ID_MODE);
}

void VCadOpsImageOut::ShowModePrompt()
{
    if (m_mode == VIMAGEOUT_MODE_IMAGE) SetPrompt("画像を指定してください。");
    if (m_mode == VIMAGEOUT_MODE_RECT) SetPrompt("四角形領域の始点を指定してください。");
}

void VCadOpsImageOut::ChooseMode(int change)
{
    MonitorOff();
    const int result = ShowModeDlg(MODEDLG_FORM_OUTPUT, change, GetView());
    if (result < 0 && change) {
        MonitorOn();
        return;
    }
    ClearPoints();
    MonitorOn();
    if (result < 0) {
        Quit();
        return;
    }
    m_mode = static_cast<DWORD>(result);
    m_picked = nullptr;
    if (m_mode == VIMAGEOUT_MODE_PAPER) {
        VCanvas* view = GetView();
        if (!view) {
            Quit();
            return;
        }
        m_area = view->GetPaper().GetPaperRect(0);
        ButtonMouseMoveRun(VIMAGEOUT_ID_AREA);
        return;
    }
    ShowModePrompt();
}

void VCadOpsImageOut::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        if (GetPtNum() > 0) {
            MonitorOff();
            ClearPoints();
            MonitorOn();
            ShowModePrompt();
        } else {
            Quit();
        }
        return;
    }
    if (!IsLClick(msg)) return;
    if (m_mode == VIMAGEOUT_MODE_RECT) {
        MonitorOff();
        if (GetPtNum() == 0) {
            AddPt(&p, &u);
            m_area = VRect(p.x, p.y, p.x, p.y);
            MonitorOn();
            SetPrompt("四角形領域の終点を指定してください。");
        } else {
            m_area.x2 = p.x;
            m_area.y2 = p.y;
            ClearPoints();
            MonitorOn();
            ButtonMouseMoveRun(VIMAGEOUT_ID_AREA);
        }
    } else if (m_mode == VIMAGEOUT_MODE_IMAGE) {
        std::vector<VCImage*> hits = VCadOpsPickImages(GetCmdMan(), p);
        if (hits.empty()) return;
        m_picked = hits.front();
        ButtonMouseMoveRun(VIMAGEOUT_ID_IMAGE);
    }
}

void VCadOpsImageOut::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VImgCmd::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !IsMonitorActive() || m_mode != VIMAGEOUT_MODE_RECT || GetPtNum() != 1) return;
    if (!erase) {
        m_area.x2 = paper.x;
        m_area.y2 = paper.y;
    }
    VCadOpsRubberPen pen(dc);
    VPoly box;
    VShapeToVPoly(&m_area, &box);
    box.closed = 1;
    DrawShape(&box, dc, view->PCMat());
}

UINT VCadOpsImageOut::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kItemMode) return VIMAGEOUT_ID_MODE_CHANGE;
    return VImgCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsImageOut::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemMode) return "モード変更";
    return VImgCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsImageOut::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT:
    case VIMGCMD_ID_BACK: Quit(); return;
    case VIMAGEOUT_ID_MODE: ChooseMode(0); return;
    case VIMAGEOUT_ID_MODE_CHANGE: ChooseMode(1); return;
    case VIMAGEOUT_ID_AREA: Write(0); return;
    case VIMAGEOUT_ID_IMAGE: Write(1); return;
    default: VImgCmd::ButtonMouseMoveRun(cmdId); return;
    }
}

int VCadOpsImageOut::AskTarget(CString* path, int* type)
{
    if (m_hasPath) {
        *path = m_path;
        *type = 0;
        return 1;
    }
    DWORD exec = 1;
    VFileChooserRequest req;
    req.parent = GetView();
    req.open = 0;
    req.filter = kFilter;
    req.flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING;
    VSysGetUserReg("VCAD", "CmdImageOut", "IMAGE_PATH", &req.initialFolder);
    VSysGetUserReg("VCAD", "CmdImageOut", "IMAGE_EXEC", &exec);
    int index = exec >= 1 && exec <= VIMAGEOUT_TYPE_GEOTIFF1 ? static_cast<int>(exec) - 1 : 0;
    req.filterIndex = &index;
    CString chosen;
    if (!VFileChooser(req, &chosen) || chosen.IsEmpty()) return 0;
    if (index < 0 || index >= VIMAGEOUT_TYPE_GEOTIFF1) index = 0;
    *type = index + 1;
    // A name typed without extension takes the one of the type chosen, not of the type shown first.
    const QFileInfo info(VToQString(chosen));
    if (info.suffix().isEmpty() && !info.fileName().endsWith(QLatin1Char('.')))
        chosen += CString(".") + kTypeExt[*type];
    VSysSetUserReg("VCAD", "CmdImageOut", "IMAGE_PATH", VFileGetPathFromFolderName(chosen));
    VSysSetUserReg("VCAD", "CmdImageOut", "IMAGE_EXEC", static_cast<DWORD>(*type));
    *path = chosen;
    return 1;
}

void VCadOpsImageOut::Write(int image)
{
    SetPrompt("出力してください。");
    MonitorOff();
    VDocMgr* man = GetCmdMan();
    VCadDoc* doc = man ? man->GetCadData() : nullptr;
    CWnd* parent = GetView();
    CString target;
    int type = 0;
    auto finish = [this] {
        MonitorOn();
        Quit();
    };
    if (!doc || (image && !m_picked) || !AskTarget(&target, &type) ||
        (image && !FormatTakes(parent, target, type, m_picked->GetWidth(), m_picked->GetHeight()))) {
        finish();
        return;
    }
    const BYTE zone = doc->keiNo;
    const VCalcKeiPrm prm = doc->keiPrm;
    if (IsGeoTiff(type) && VMessageBox(parent, VImgKeiText(zone, prm) + "で出力します。よろしいですか。", kGeoTitle,
                                       MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
        finish();
        return;
    }

    // The pixels go to a unique work file first, TIFF for the georeferenced types, so that the
    // tags can be added before the whole file takes the target's place.
    const QString ext = IsGeoTiff(type) ? QStringLiteral("tif") : QFileInfo(VToQString(target)).suffix();
    QTemporaryFile work(QDir::temp().filePath(QStringLiteral("VImgOut.XXXXXX.") + (ext.isEmpty() ? "bmp" : ext)));
    SetLastError(0);
    VSetLastErrorID(0);
    errno = 0;
    if (!work.open()) {
        KeepWriteCause();
        ShowFailure(parent);
        finish();
        return;
    }
    work.close();
    const CString workPath = VFromQString(work.fileName());

    VImgCorners c;
    int saved = 0;
    if (!image) {
        CSize size;
        saved = VImageOutDrawArea(man, m_area, workPath, &size);
        SetPixelCorners(&c, size.cx, size.cy);
        c.drawing[0] = {m_area.GetLeft(), m_area.GetTop()};
        c.drawing[1] = {m_area.GetRight(), m_area.GetTop()};
        c.drawing[2] = {m_area.GetLeft(), m_area.GetBottom()};
        c.drawing[3] = {m_area.GetRight(), m_area.GetBottom()};
        if (const VCMat* mat = man->GetMat(-1, -2)) {
            const VGMatrix pu = ~mat->GetVGMat();
            for (VPt& d : c.drawing) pu.ConvXYPU(&d.x, &d.y);
        }
    } else {
        const VPoly poly = VShapeToVPoly(m_picked->GetVShape());
        saved = poly.GetPtNum() >= 4 && VImgSaveImage(workPath, m_picked);
        SetPixelCorners(&c, m_picked->GetWidth(), m_picked->GetHeight());
        const int order[] = {3, 2, 0, 1};
        for (int i = 0; saved && i < 4; ++i) c.drawing[i] = *poly.Pt(order[i]);
    }
    m_corners = c;
    if (!saved) {
        KeepWriteCause();
        ShowFailure(parent);
        finish();
        return;
    }
    if (IsGeoTiff(type)) {
        if (!VImgCornersInRange(c, zone, prm)) {
            VMessageBox(
                parent,
                "出力範囲が座標系の範囲外にあるため、緯度経度に変換できません。\nファイルは出力しませんでした。",
                kGeoTitle, MB_OK | MB_ICONERROR);
            finish();
            return;
        }
        // A file without its georeferencing is no georeferenced TIFF: it is not put in place.
        if (!VImgWriteGeoTiffTags(workPath, c, type == VIMAGEOUT_TYPE_GEOTIFF4 ? 4 : 1, zone, prm)) {
            KeepWriteCause();
            ShowFailure(parent);
            finish();
            return;
        }
    }
    // Only the target's own failure may name the cause from here on.
    SetLastError(0);
    VSetLastErrorID(0);
    if (!PutInPlace(work.fileName(), target)) ShowFailure(parent);
    finish();
}
