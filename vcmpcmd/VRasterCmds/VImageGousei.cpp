/*
 * Draws two or more selected images into a single raster and puts that in their place. Run does
 * the work for both commands: it derives a starting resolution from the images, asks the user,
 * orders the images for drawing and renders them to a file, retrying at lower resolutions until
 * one succeeds. The file is then read into a clone of the first image, which replaces the whole
 * selection. The two commands differ in GouseiDef::passes, which switches on the dialog, the
 * progress window and the drawing in passes.
 */
#include "VImageGousei.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCExImageFile.h"
#include "VCImage.h"
#include "VCadDraw.h"
#include "VCadOps.h"
#include "VCanvas.h"
#include "VCmdProgressDlg.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VGdbTbl.h"
#include "VImageBitmap.h"
#include "VImgBridge.h"
#include "VImgCmd.h"
#include "VImgReplace.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VSetInstance.h"
#include "VSysReg.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr UINT kBorder = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;

// The two Custom entries are the number boxes; CreateCustomControl makes them, recognising each by
// its id.
const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 9, 24, 8, "回数", 0},
    {GOUSEIDLG_COUNT, VDlgKind::Custom, 34, 7, 60, 12, nullptr, kBorder},
    {VDLG_NOID, VDlgKind::Static, 7, 25, 24, 8, "倍率", 0},
    {GOUSEIDLG_SCALE, VDlgKind::Custom, 34, 23, 60, 12, nullptr, kBorder},
    {IDOK, VDlgKind::Button, 102, 6, 50, 14, "実行", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 102, 22, 50, 14, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(159, 42, "画像合成２", "MS Shell Dlg", 8, 0, kItems);

struct GouseiDef {
    const char* title;
    int passes; // 0: drawn once, without the dialog's passes
};

// The progress window as the composite drawing reports to it.
class Progress : public VCExImageProgress {
public:
    explicit Progress(VCmdProgressDlg* dlg) : m_dlg(dlg) {}
    void SetRange(int range) override { m_dlg->SetProcessMax(range); }
    void SetPos(int pos, const CString& message) override
    {
        m_dlg->SetMessageText(message);
        m_dlg->SetProcessPos(pos);
    }
    bool IsStopped() override { return m_dlg->m_Abort != 0; }

private:
    // Borrowed: Run declares the dialog before this adapter, so the dialog outlives it.
    VCmdProgressDlg* m_dlg;
};

// Sorts in place by ascending dispNo, an element without attributes counting as 0: 3, 1, 2 becomes
// 1, 3, 2 and then 1, 2, 3. The cast needs a list of elements only, which is what
// VImageCollectInOrder delivers.
void OrderByDispNo(VCBuff* list)
{
    auto dispNo = [list](int i) {
        const auto* e = static_cast<VCElm*>(list->Get(i));
        return e && e->GetElmAttr() ? e->GetElmAttr()->dispNo : 0;
    };
    for (int i = 0; i < list->GetNum(); ++i)
        for (int j = i + 1; j < list->GetNum(); ++j)
            if (dispNo(j) < dispNo(i)) {
                VGdbRec* a = list->Get(i);
                list->Put(i, list->Get(j));
                list->Put(j, a);
            }
}

void Run(VDocMgr* man, const GouseiDef& def)
{
    CWnd* parent = man ? man->GetView() : nullptr;
    const std::vector<VCImage*> images = VImgSelectedImages(man);
    if (images.size() < 2) {
        VMessageBox(parent, "複数の画像を選択してから実行してください。", def.title, MB_OK | MB_ICONWARNING);
        return;
    }
    bool mono = false;
    const CSize start = VImageGouseiResolution(images, man, &mono);
    VImageGouseiPrm prm;
    if (def.passes) {
        DWORD n = 0;
        // A stored number too large for an int turns negative in the cast and ends up as 0 passes.
        if (VSysGetUserReg("VCAD", "VCadOpsImageGousei2", "CNT", &n))
            prm.count = std::clamp(static_cast<int>(n), 0, 10000);
        double s = 0;
        if (VSysGetUserReg("VCAD", "VCadOpsImageGousei2", "SCL", &s, sizeof(s)) && std::isfinite(s))
            prm.scale = std::clamp(s, 0.001, 10000000.0);
        VSetInstance module(VCadOpsGetInstance());
        GouseiDlg dlg(&prm, parent);
        if (dlg.DoModal() != IDOK) return;
        // Stored only after OK, so a cancelled dialog leaves the earlier settings in place.
        VSysSetUserReg("VCAD", "VCadOpsImageGousei2", "CNT", static_cast<DWORD>(prm.count));
        VSysSetUserReg("VCAD", "VCadOpsImageGousei2", "SCL", &prm.scale, sizeof(double));
    } else if (VMessageBox(parent, "画像の合成をします。よろしいですか。", def.title, MB_OKCANCEL | MB_ICONQUESTION) !=
               IDOK) {
        return;
    }
    VCBuff selected;
    for (VCImage* image : images) selected.Add(image);
    // The box around all the images is both the area to render and the place of the finished
    // composite.
    VRect area;
    if (!selected.GetRect(&area)) return;
    area.Sort();
    VCadDraw* draw = man->GetDraw(-1);
    VImgRenderFile file("alvane_gousei");
    if (!draw || !file.Ok()) {
        VMessageBox(parent, CString(def.title) + "に失敗しました。", def.title, MB_OK | MB_ICONERROR);
        return;
    }
    // The drawing object is shared with the rest of the program, so its flags are put back right
    // after rendering, before any of the later returns. The two values differ only in bit 0x400,
    // which is set when all sources are 1-bit.
    const WORD saved = draw->GetFlag();
    draw->SetFlag(mono ? 0x639 : 0x239, 1);
    VCBuff ordered;
    if (VCCdb* root = man->GetCdb(-1); root && root->IsOKRec()) VImageCollectInOrder(root, &selected, &ordered);
    OrderByDispNo(&ordered);
    int made = 0;
    {
        VCmdProgressDlg dlg;
        Progress progress(&dlg);
        if (def.passes) dlg.Begin(def.title, 1, parent);
        // A result of 0 means this resolution failed and the next lower one is tried. Any other
        // value ends the loop: positive for a finished file, negative for a stop. If the ladder
        // runs out, made is still 0 and the failure message follows.
        for (CSize res = start; res.cx > 0; res = VImageGouseiLadder(res)) {
            // A copy, since the calls below receive it by pointer and the ladder must go on from
            // its own value.
            CSize r = res, size;
            VCExGetPRectToScreenDotSize(area, &size, &r, VCEX_IMAGE_MAX_DOT);
            made = def.passes ? VCExCreateImageFileGouseiR2(file.Path(), area, draw, &ordered, prm.count, prm.scale,
                                                            &size, &r, &progress)
                              : VCExCreateImageFile(file.Path(), area, draw, &ordered, &size, &r);
            if (made) break;
        }
        dlg.End();
    }
    draw->SetFlag(saved, 0);
    if (made < 0) return; // stopped by the user
    // 1-bit sources give a 1-bit composite.
    std::unique_ptr<VCImage> result = made ? VImgCloneAt(man, images.front(), area) : nullptr;
    // A file that cannot be taken over drops the clone, so this case and a failed rendering share
    // one message, with the source images still untouched.
    if (result && !VImgTakeRendering(images.front(), result.get(), file.Path(), mono)) result.reset();
    if (!result) {
        VMessageBox(parent, CString(def.title) + "に失敗しました。", def.title, MB_OK | MB_ICONERROR);
        return;
    }
    VImgClearSelection(man);
    std::vector<std::unique_ptr<VCImage>> news;
    news.push_back(std::move(result));
    // The list runs parallel to images: the composite stands in slot 0 and the others are null.
    // Three images give the composite, null, null.
    news.resize(images.size());
    VImgReplaceImages(man, def.title, images, &news, &area);
}

} // namespace

GouseiDlg::GouseiDlg(VImageGouseiPrm* prm, CWnd* parent) : VCadDlgBase(kTemplate, parent), m_prm(prm) {}

QWidget* GouseiDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    return item.id == GOUSEIDLG_COUNT || item.id == GOUSEIDLG_SCALE ? new VEdit(parent) : nullptr;
}

BOOL GouseiDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(GOUSEIDLG_COUNT))) {
        e->SetInitInt(0, 10000);
        e->SetInt(m_prm->count);
    }
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(GOUSEIDLG_SCALE))) {
        e->SetInitDouble(0.001, 10000000.0, 3, -1);
        e->SetDouble(m_prm->scale);
    }
    return TRUE;
}

// Enter in a box moves on; only the button itself runs.
void GouseiDlg::OnOK()
{
    if (IsOkFocused()) {
        // The caller's values are written only here, so closing the dialog any other way leaves
        // them unchanged. The limits are the same as in OnInitDialog and for the stored settings
        // in Run.
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(GOUSEIDLG_COUNT)))
            m_prm->count = std::clamp(e->GetInt(), 0, 10000);
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(GOUSEIDLG_SCALE)))
            m_prm->scale = std::clamp(e->GetDouble(), 0.001, 10000000.0);
        EndDialog(IDOK);
        return;
    }
    focusNextChild();
}

VCadOpsEvent* VImageGousei(VDocMgr* manager)
{
    Run(manager, {"画像合成", 0});
    return nullptr;
}

VCadOpsEvent* VImageGousei2(VDocMgr* manager)
{
    Run(manager, {"画像合成２", 1});
    return nullptr;
}

// Walks the record tree depth first, so the images come out in the order of the tree and not in
// that of the selection. Tables are descended into, elements are not; invalid children are
// skipped, and the search in out keeps an image from being listed twice.
void VImageCollectInOrder(VGdbRec* rec, VCBuff* selected, VCBuff* out)
{
    if (!rec || !selected || !out) return;
    if (IsVCElmGrp(rec)) {
        if (rec->GetID() == VGDBID_IMAGE && selected->Srch(rec) >= 0 && out->Srch(rec) < 0) out->Add(rec);
        return;
    }
    if (!IsVCTblGrp(rec)) return;
    auto* tbl = static_cast<VGdbTbl*>(rec);
    for (VGdbRec* r = tbl->TopData(); r; r = tbl->NextData(r))
        if (r->IsOKRec()) VImageCollectInOrder(r, selected, out);
}

CSize VImageGouseiResolution(const std::vector<VCImage*>& images, VDocMgr* manager, bool* allOneBit)
{
    CSize res(24, 24);
    double factor = 1.0;
    bool mono = true;
    // The first scan looks at images deeper than 1 bit and clears mono if it meets one. Only when
    // there is none do the 1-bit images set the resolution, in the second scan.
    auto scan = [&](bool anyDepth) {
        for (VCImage* image : images) {
            if (!anyDepth && image->GetBitsPixel() == 1) continue;
            if (!anyDepth) mono = false;
            // The highest horizontal resolution wins, the first image on a tie; with none above 24
            // the start value stays.
            if (image->GetDpiX() <= res.cx) continue;
            res = CSize(image->GetDpiX(), image->GetDpiY());
            // The drawn width in millimetres: the placing taken to the paper, since a drawing kept in
            // metres would otherwise give a resolution a thousand times too fine.
            const double drawn = VImgPaperPlace(manager, image).GetDx();
            // Natural width over drawn width. An image of 3000 pixels at 300 dpi is 254 mm wide;
            // drawn 127 mm wide it gives a factor of 2, so about 600 dpi keeps its detail.
            if (drawn > 0 && image->GetDpiX() > 0) factor = 25.4 / image->GetDpiX() * image->GetWidth() / drawn;
        }
    };
    scan(false);
    if (mono) scan(true);
    if (allOneBit) *allOneBit = mono;
    res = CSize(static_cast<int>(res.cx * factor), static_cast<int>(res.cy * factor));
    if (res.cx >= 1200) res = CSize(1200, 1200);
    return res;
}

// Gives the next lower resolution, the same on both axes. From 350 the steps are 200, 150, 72, 32,
// 16 and 0. Each step is smaller than the one before, and the 0 ends the loop in Run.
CSize VImageGouseiLadder(const CSize& res)
{
    int x = res.cx;
    if (x > 300)
        x = x / 100 * 100 - 100;
    else if (x > 200)
        x = 200;
    else if (x > 150)
        x = 150;
    else if (x > 72)
        x = 72;
    else if (x > 32)
        x = 32;
    else if (x > 16)
        x = 16;
    else
        x = 0;
    return CSize(x, x);
}
