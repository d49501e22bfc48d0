#include "VCadCtxMenu.h"
#include "VCmdIds.h"

#include "MainFrm.h"
#include "VCadActions.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCImage.h"
#include "VCImageTag.h"
#include "VCPack.h"
#include "VCadEdit.h"
#include "VCadFrameMenu.h"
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

// An item of an action, by the title of its record.
void Add(VCadPopup& menu, UINT id)
{
    const VCadAction* action = VCadFindAction(id);
    menu.push_back({id, action && action->title ? VCadCommandCaption(action->title) : CString(), {}});
}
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
        Add(menu, VCMD_TEXT_CHANGE);
        Add(menu, VCMD_TEXT_REDINK);
    } else if (n == 1 && VCadIsImageRec(first)) {
        const int bits = static_cast<VCImage*>(first)->GetBitsPixel();
        Add(menu, VCMD_IMAGE_CHGPRM);
        Separator(menu);
        if (bits != 1) Add(menu, VCMD_IMAGE_BINARY);
        if (bits != 8) Add(menu, VCMD_IMAGE_GREY);
        if (bits < 24) Add(menu, VCMD_IMAGE_COLOUR);
        Add(menu, VCMD_IMAGE_INVERT);
        Separator(menu);
        Add(menu, VCMD_IMAGE_FLIPLR);
        Add(menu, VCMD_IMAGE_FLIPUD);
        Separator(menu);
        Add(menu, VCMD_IMAGE_SIZE);
        Add(menu, VCMD_IMAGE_CHG4);
        Add(menu, VCMD_IMAGE_HOSEI);
        Add(menu, VCMD_IMAGE_HOSEICAMERA);
        Add(menu, VCMD_IMAGE_CHG4HOSEI);
        Separator(menu);
        Add(menu, VCMD_IMAGE_CUT);
        Add(menu, VCMD_IMAGE_CLIP);
        Add(menu, VCMD_IMAGE_NOIZU);
        Add(menu, VCMD_IMAGE_DILATE);
        Add(menu, VCMD_IMAGE_ERODE);
        Add(menu, VCMD_IMAGE_THINNING);
        Separator(menu);
        Add(menu, VCMD_IMAGE_RASVEC);
        Separator(menu);
        Add(menu, VCMD_IMAGE_PAINT);
        Separator(menu);
        Add(menu, VCMD_EDIT_IMAGEMOVE1);
        Add(menu, VCMD_EDIT_IMAGEMOVE2);
        if (IsGeoPhoto(first)) {
            Separator(menu);
            Add(menu, 33027);
        }
    } else if (n > 1) {
        int texts = 0, images = 0;
        for (int i = 0; i < n && images < 2; ++i) {
            VGdbRec* r = sel->Get(i);
            if (VCadIsTextRec(r)) ++texts;
            if (VCadIsImageRec(r)) ++images;
        }
        if (texts >= 2) {
            Add(menu, VCMD_TEXT_ALIGN_FRONT);
            Add(menu, VCMD_TEXT_ALIGN_BACK);
            Add(menu, VCMD_TEXT_ALIGN_TOP);
            Add(menu, VCMD_TEXT_ALIGN_BOTTOM);
            Add(menu, VCMD_TEXT_ALIGN_CENTER);
        }
        if (images == 2) {
            if (texts >= 2) Separator(menu);
            Add(menu, VCMD_IMAGE_FLIPLR);
            Add(menu, VCMD_IMAGE_FLIPUD);
            Separator(menu);
            Add(menu, VCMD_IMAGE_GOUSEI);
            Add(menu, VCMD_IMAGE_GOUSEI2);
            Add(menu, VCMD_IMAGE_CUT);
            Separator(menu);
            Add(menu, VCMD_IMAGE_SIZE);
            Add(menu, VCMD_IMAGE_HOSEICAMERA);
        }
    }
    if (!menu.empty()) Separator(menu);
    Add(menu, VCMD_SETUP_SYRINGE);
    Separator(menu);

    bool clip = false;
    if (n > 0) {
        Add(menu, VCMD_EDIT_CUT);
        Add(menu, VCMD_EDIT_COPY);
        clip = true;
    }
    if (view->IsClipboardPicture()) {
        Add(menu, VCMD_EDIT_PASTE);
        clip = true;
    }
    if (n > 0) Add(menu, VCMD_EDIT_CLEAR);

    bool due = clip;
    if (n > 0) {
        bool grouped = false;
        for (int i = 0; i < n && !grouped; ++i) grouped = VCadIsGroupedRec(sel->Get(i)) != 0;
        if (grouped || n > 1) {
            if (clip) Separator(menu);
            if (n > 1) Add(menu, 33660);
            if (grouped) Add(menu, 33661);
            due = true;
        }
    }
    if (VCadIsPolylineRec(first)) {
        if (due) Separator(menu);
        Add(menu, VCMD_MOD_SPLIT);
        Separator(menu);
    } else if (due) {
        Separator(menu);
    }
    VCadPopupItem import{0, "外部データの取り込み", {}};
    Add(import.items, 33007);
    Add(import.items, VCMD_FILE_SIMA_IMPORT);
    Add(import.items, 33022);
    Add(import.items, 33030);
    Add(import.items, 33052);
    Add(import.items, 33053);
    Add(import.items, 33054);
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
