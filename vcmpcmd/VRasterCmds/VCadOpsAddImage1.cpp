#include "VCadOpsAddImage1.h"

#include "CDC.h"
#include "VCImage.h"
#include "VCMat.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VChooser.h"
#include "VDocMgr.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VRectAng.h"
#include "VSysReg.h"

namespace {

constexpr int kItemRead = 2;
constexpr int kItemParam = 3;
const char kFilter[] = "すべてのｲﾒｰｼﾞ (*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png)|*.bmp;*.tif;*.jpg;*.jpeg;*.gif;*.png|"
                       "bmp (*.bmp)|*.bmp|tiff (*.tif)|*.tif|jpeg (*.jpg;*.jpeg)|*.jpg;*.jpeg|gif (*.gif)|*.gif|"
                       "png (*.png)|*.png||";

} // namespace

VCadOpsAddImage1::VCadOpsAddImage1(VDocMgr* manager, const CString* path)
    : VImgCmd(manager, "画像配置"), m_path(path ? *path : CString()), m_hasPath(path && !path->IsEmpty())
{
    VSysGetUserReg("VCAD", "VCadOpsAddImage1", "m_Idx2", &m_idx2);
}

VCadOpsAddImage1::~VCadOpsAddImage1() { VSysSetUserReg("VCAD", "VCadOpsAddImage1", "m_Idx2", m_idx2); }

void VCadOpsAddImage1::Begin()
{
    VImgCmd::Begin();
    SetPrompt("配置してください。");
    m_rubber.x = -1000000.0;
    ButtonMouseMoveRun(VADDIMAGE_ID_READ);
    MonitorOn();
}

void VCadOpsAddImage1::ReadNext()
{
    MonitorOff();
    CString path = m_hasPath ? m_path : CString();
    if (!m_hasPath) {
        VFileChooserRequest req;
        req.parent = GetView();
        req.open = 1;
        req.filter = kFilter;
        req.flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING | OFN_FILEMUSTEXIST;
        VSysGetUserReg("VCAD", "CmdImage", "IMAGE_PATH", &req.initialFolder);
        if (VFileChooser(req, &path)) {
            VSysSetUserReg("VCAD", "CmdImage", "IMAGE_PATH", VFileGetPathFromFolderName(path));
            m_idx2 = 1;
        }
    }
    if (path.IsEmpty()) {
        Quit();
        return;
    }
    if (!m_pending) {
        VCElmAttr attr;
        attr.flags = 0x10;
        attr.alpha = 128;
        m_pending.reset(VCImageClone(new VRectAng(0, 0, 100, 100, 0), &attr));
    }
    double w = 0, h = 0;
    if (!m_pending->ReadImage(path) || !VImgNaturalSize(m_pending.get(), &w, &h)) {
        // With its cause: a picture larger than one image may hold is told so, with the limit.
        VMessageBox(GetView(), "画像の読み込みに失敗しました。\n" + VCImageReadErrorText(path), "画像読み込み",
                    MB_OK | MB_ICONERROR);
        m_pending.reset();
        Quit();
        return;
    }
    m_pending->SetLink(path);
    m_block.naturalWidth = m_block.width = w;
    m_block.naturalHeight = m_block.height = h;
    m_block.angle = 0;
    if (const VCImagePrm* prm = m_pending->GetImagePrm()) m_block.prm = *prm;
    const BYTE ea = m_pending->ElmAttr() ? m_pending->ElmAttr()->flags : 0;
    m_block.prm.flags = static_cast<BYTE>((m_block.prm.flags & ~(VCIMAGEPRM_FRAME | VCIMAGEPRM_ALPHA)) |
                                          ((ea & 0x40) ? VCIMAGEPRM_ALPHA : 0) | ((ea & 0x80) ? 0 : VCIMAGEPRM_FRAME));
    ImgPrmDlg::Run(&m_block, 1, IMGPRMDLG_FULL, GetView());
}

std::unique_ptr<VShape> VCadOpsAddImage1::Outline(const VPt& at) const
{
    auto r = std::make_unique<VRectAng>(VPt{0.0, 0.0}, m_block.width, m_block.height, m_block.angle);
    VMatrix m;
    m.Move(at.x, at.y);
    r->Matrix(m);
    return r;
}

void VCadOpsAddImage1::OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase)
{
    VImgCmd::OnRubber(dc, paper, user, erase);
    VCanvas* view = GetView();
    if (!dc || !view || !IsMonitorActive() || !m_pending || !m_pending->GetBitmap()) return;
    if (!erase) m_rubber = paper;
    if (m_rubber.x <= -1000000.0) return;
    VCadOpsRubberPen pen(dc);
    DrawShape(Outline(m_rubber).get(), dc, view->PCMat());
}

void VCadOpsAddImage1::Place(const VPt& paper)
{
    VDocMgr* man = GetCmdMan();
    VCadPage* page = man ? man->GetCadPage(-1) : nullptr;
    if (!man || !page || !man->GetGrp(-1)) return;
    std::unique_ptr<VShape> shape = Outline(paper);
    if (VCMat* mat = man->GetMat(-1, -2)) shape->MatrixPU(~mat->GetVGMat());
    if (m_pending->SetVShape(shape.get())) shape.release();
    VCElmAttr attr = page->curAttr;
    attr.flags = static_cast<BYTE>((attr.flags & ~0xC0) | ((m_block.prm.flags & VCIMAGEPRM_ALPHA) ? 0x40 : 0) |
                                   ((m_block.prm.flags & VCIMAGEPRM_FRAME) ? 0 : 0x80));
    m_pending->SetElmAttr(new VCElmAttr(attr));
    m_pending->SetImagePrm(VCImagePrmClone(&m_block.prm));
    m_pending->SetMatNo(man->GetNowMatNo());
    m_pending->SetLayerNo(man->GetNowLayerNo());
    std::vector<std::unique_ptr<VCImage>> list;
    list.push_back(std::move(m_pending));
    VImgAddImages(man, "画像配置", &list);
    if (list.front()) m_pending = std::move(list.front());
}

void VCadOpsAddImage1::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VPt p = paper, u = user;
    VCadOpsEvent::OnMouseEvent(msg, keys, p, u);
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    if (!IsLClick(msg) || !m_pending || !m_pending->GetBitmap()) return;
    MonitorOff();
    Place(p);
    if (!m_pending) {
        if (m_hasPath) {
            MonitorOn();
            Quit();
            return;
        }
        ButtonMouseMoveRun(VADDIMAGE_ID_READ);
    }
    MonitorOn();
}

UINT VCadOpsAddImage1::GetRButtonMouseMoveCmdID(int item)
{
    if (item == kItemRead) return m_hasPath ? 0 : VADDIMAGE_ID_READ;
    if (item == kItemParam) return VADDIMAGE_ID_PARAM;
    return VImgCmd::GetRButtonMouseMoveCmdID(item);
}

CString VCadOpsAddImage1::GetRButtonMouseMoveCmdTitle(int item)
{
    if (item == kItemRead) return m_hasPath ? CString() : CString("画像読み込み");
    if (item == kItemParam) return "パラメータ設定";
    return VImgCmd::GetRButtonMouseMoveCmdTitle(item);
}

void VCadOpsAddImage1::ButtonMouseMoveRun(UINT cmdId)
{
    switch (cmdId) {
    case VIMGCMD_ID_QUIT:
    case VIMGCMD_ID_BACK: Quit(); return;
    case VADDIMAGE_ID_READ: ReadNext(); return;
    case VADDIMAGE_ID_PARAM:
        MonitorOff();
        ImgPrmDlg::Run(&m_block, 1, IMGPRMDLG_FULL, GetView());
        MonitorOn();
        return;
    default: VImgCmd::ButtonMouseMoveRun(cmdId); return;
    }
}
