#include "VCadCtxMenu.h"
#include "VCmdIds.h"

#include "MainFrm.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCPack.h"
#include "VCadEdit.h"
#include "VCadView.h"
#include "VShape.h"
#include "VTextCodec.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace {

VCadPopupHandler& PopupHandler()
{
    static VCadPopupHandler handler;
    return handler;
}

void FillMenu(QMenu* target, const VCadPopup& menu)
{
    for (const VCadPopupItem& item : menu) {
        if (item.IsSeparator()) {
            target->addSeparator();
        } else if (!item.items.empty()) {
            QMenu* sub = target->addMenu(VToQString(item.text));
            sub->setEnabled(item.enabled);
            FillMenu(sub, item.items);
        } else {
            QAction* a = target->addAction(VToQString(item.text));
            a->setData(item.id);
            a->setEnabled(item.enabled);
        }
    }
}

int ShapeKind(const VGdbRec* rec)
{
    if (!rec || rec->GetID() != VGDBID_ELM) return 0;
    const VShape* shape = static_cast<const VCElm*>(rec)->GetVShape();
    return shape ? static_cast<int>(shape->GetID()) : 0;
}

// An image whose tags hold both a GPS latitude and a GPS longitude.
bool IsGeoPhoto(VGdbRec* rec)
{
    if (!VCadIsImageRec(rec)) return false;
    void* bitmap = static_cast<VCImage*>(rec)->GetBitmap();
    if (!bitmap) return false;
    VCImageTag tags;
    tags.SetBitmap(bitmap);
    if (tags.GetDataCnt() == 0) return false;
    unsigned type = 0;
    CStringArray lat, lon;
    return tags.GetData(2, &type, &lat) && tags.GetData(4, &type, &lon);
}

void Add(VCadPopup& menu, UINT id, const char* text) { menu.push_back({id, text, {}}); }
void Separator(VCadPopup& menu) { menu.push_back({}); }

} // namespace

VCadPopupHandler VCadSetPopupHandler(VCadPopupHandler handler)
{
    VCadPopupHandler old = std::move(PopupHandler());
    PopupHandler() = std::move(handler);
    return old;
}

UINT VCadTrackPopupMenu(const VCadPopup& menu, const CPoint& screen, QWidget* owner)
{
    if (PopupHandler()) return PopupHandler()(menu, screen);
    QMenu popup(owner);
    FillMenu(&popup, menu);
    QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    return chosen ? chosen->data().toUInt() : 0;
}

int VCadIsTextRec(const VGdbRec* rec) { return ShapeKind(rec) == VShapeIDString; }

int VCadIsImageRec(const VGdbRec* rec) { return rec && rec->GetID() == VGDBID_IMAGE; }

int VCadIsPolylineRec(const VGdbRec* rec)
{
    const int kind = ShapeKind(rec);
    return kind == VShapeIDRect || kind == VShapeIDRectAng || kind == VShapeIDPoly;
}

int VCadIsGroupedRec(const VGdbRec* rec)
{
    if (!rec) return 0;
    for (int i = 0; i < rec->GetPackNum(); ++i)
        if (VCPack* pack = rec->GetPack(i))
            if (pack->TypeNo() == 333) return 1;
    return 0;
}

VCadPopup VCadBuildCtxMenu(CVCadView* view)
{
    VCadPopup menu;
    if (!view) return menu;
    VCBuff* sel = view->m_docMgr.GetSelBuff();
    const int n = sel->GetNum();
    VGdbRec* first = n > 0 ? sel->Get(0) : nullptr;

    if (n == 1 && VCadIsTextRec(first)) {
        Add(menu, 20012, "文字列変更");
        Add(menu, 20017, "朱書き");
    } else if (n == 1 && VCadIsImageRec(first)) {
        const int bits = static_cast<VCImage*>(first)->GetBitsPixel();
        Add(menu, 20031, "画像パラメータ");
        Separator(menu);
        if (bits != 1) Add(menu, 20091, "画像２値化");
        if (bits != 8) Add(menu, 20092, "画像グレー化");
        if (bits < 24) Add(menu, 20093, "画像カラー化");
        Add(menu, 20098, "画像色反転");
        Separator(menu);
        Add(menu, 20140, "画像左右反転");
        Add(menu, 20141, "画像上下反転");
        Separator(menu);
        Add(menu, 20074, "画像サイズ調整");
        Add(menu, 20034, "画像４点補正");
        Add(menu, 20090, "レンズ歪補正");
        Add(menu, 20096, "レンズ歪補正(自動)");
        Add(menu, 20035, "台形歪み補正");
        Separator(menu);
        Add(menu, 20037, "画像切り抜き");
        Add(menu, 20071, "画像クリッピング");
        Add(menu, 20072, "画像雑音除去");
        Add(menu, 20038, "画像膨張");
        Add(menu, 20039, "画像収縮");
        Add(menu, 20095, "画像細線化");
        Separator(menu);
        Add(menu, 20094, "ラスベク変換");
        Separator(menu);
        Add(menu, 20097, "画像ペイント");
        Separator(menu);
        Add(menu, 20077, "画像１点移動");
        Add(menu, 20078, "画像２点移動");
        if (IsGeoPhoto(first)) {
            Separator(menu);
            Add(menu, 33027, "\"GoogleMap\"へ");
        }
    } else if (n > 1) {
        int texts = 0, images = 0;
        for (int i = 0; i < n && images < 2; ++i) {
            VGdbRec* r = sel->Get(i);
            if (VCadIsTextRec(r)) ++texts;
            if (VCadIsImageRec(r)) ++images;
        }
        if (texts >= 2) {
            Add(menu, 20160, "文字整列(前詰め)");
            Add(menu, 20161, "文字整列(後詰め)");
            Add(menu, 20162, "文字整列(上詰め)");
            Add(menu, 20163, "文字整列(下詰め)");
            Add(menu, 20164, "文字整列(中詰め)");
        }
        if (images == 2) {
            if (texts >= 2) Separator(menu);
            Add(menu, 20140, "画像左右反転");
            Add(menu, 20141, "画像上下反転");
            Separator(menu);
            Add(menu, 20036, "画像合成");
            Add(menu, 20075, "画像合成２");
            Add(menu, 20037, "画像切り抜き");
            Separator(menu);
            Add(menu, 20074, "画像サイズ調整");
            Add(menu, 20096, "レンズ歪補正(自動)");
        }
    }
    if (!menu.empty()) Separator(menu);
    Add(menu, VCMD_SETUP_SYRINGE, "スポイト");
    Separator(menu);

    bool clip = false;
    if (n > 0) {
        Add(menu, VCMD_EDIT_CUT, "切り取り");
        Add(menu, VCMD_EDIT_COPY, "コピー");
        clip = true;
    }
    if (view->IsClipboardPicture()) {
        Add(menu, VCMD_EDIT_PASTE, "貼り付け");
        clip = true;
    }
    if (n > 0) Add(menu, VCMD_EDIT_CLEAR, "削除");

    bool due = clip;
    if (n > 0) {
        bool grouped = false;
        for (int i = 0; i < n && !grouped; ++i) grouped = VCadIsGroupedRec(sel->Get(i)) != 0;
        if (grouped || n > 1) {
            if (clip) Separator(menu);
            if (n > 1) Add(menu, 33660, "グループ化");
            if (grouped) Add(menu, 33661, "グループ解除");
            due = true;
        }
    }
    if (VCadIsPolylineRec(first)) {
        if (due) Separator(menu);
        Add(menu, 20158, "連続線分解");
        Separator(menu);
    } else if (due) {
        Separator(menu);
    }
    VCadPopupItem import{0, "外部データの取り込み", {}};
    Add(import.items, 33007, "画像");
    Add(import.items, 33005, "SIMA");
    Add(import.items, 33022, "DXF");
    Add(import.items, 33030, "VBL/QLF");
    Add(import.items, 33052, "GEOTIFF");
    Add(import.items, 33053, "画像(追尾)");
    Add(import.items, 33054, "画像整列");
    menu.push_back(std::move(import));
    if (CMainFrame* frame = view->GetFrame()) VCadEnableCtxMenu(&menu, frame);
    return menu;
}

int VCadEnableCtxMenu(VCadPopup* menu, CMainFrame* frame)
{
    int any = 0;
    for (VCadPopupItem& item : *menu) {
        if (item.IsSeparator()) continue;
        // A submenu is offered while one of its commands is.
        item.enabled =
            item.items.empty() ? frame->IsCommandEnabled(item.id) != 0 : VCadEnableCtxMenu(&item.items, frame) != 0;
        if (item.enabled) any = 1;
    }
    return any;
}

void VCadShowCtxMenu(CVCadView* view)
{
    if (!view || !view->GetFrame()) return;
    const VCadPopup menu = VCadBuildCtxMenu(view);
    const QPoint at = QCursor::pos();
    QPointer<CMainFrame> frame = view->GetFrame();
    view->SetStopButtonClk(1);
    const UINT id = VCadTrackPopupMenu(menu, CPoint(at.x(), at.y()), frame);
    view->SetStopButtonClk(0);
    if (id && frame) VCadSendFrameCommand(frame, id);
}
