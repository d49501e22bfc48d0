/*
 * Takes the attributes of a clicked figure as the current ones. Begin does this at once with the
 * first selected record, if there is one. Each left click then searches the page for an element
 * under the cursor. With a selection the element's attributes are also put on the selected figures
 * and the command goes on; without one the first successful pick ends it.
 */
#include "VCadSyringe.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadOpsAttr.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCanvas.h"
#include "VDocMgr.h"
#include "VGdbRec.h"

#include <QCursor>
#include <QPainter>
#include <QPixmap>

namespace {

// A pipette whose tip is the hot spot.
QCursor MakeCursor()
{
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    const QPoint body[] = {{3, 28}, {15, 16}, {18, 19}, {6, 31}};
    p.drawPolygon(body, 4);
    p.setBrush(Qt::black);
    p.drawEllipse(QPoint(22, 12), 6, 6);
    p.drawLine(0, 31, 3, 28);
    p.end();
    // The hot spot is the bottom left pixel, where the line of the tip ends. The painter is ended
    // first, so the drawing is finished before the pixmap is used.
    return QCursor(pix, 0, 31);
}

} // namespace

VCadSyringe::VCadSyringe(VDocMgr* manager)
    : VSetupCmd(manager, "スポイト(図形属性)", {{4, VSETUP_ID_BACK, "戻る"}, {5, VSETUP_ID_QUIT, "終了"}}),
      m_cursor(std::make_unique<QCursor>(MakeCursor()))
{}

VCadSyringe::~VCadSyringe() = default;

void VCadSyringe::Begin()
{
    VSetupCmd::Begin();
    VCBuff* sel = GetCmdMan()->GetSelBuff();
    if (sel && sel->GetNum() > 0) VCadOpsSetElmAttr(GetCmdMan(), sel->Get(0));
    Prompt("[スポイト(図形属性)] 図形を指定してください。");
}

void VCadSyringe::End()
{
    // Gives the view back its normal cursor, which ShowCursor replaces on each mouse event.
    if (VCanvas* view = GetView()) view->viewport()->unsetCursor();
    VSetupCmd::End();
}

void VCadSyringe::ShowCursor()
{
    if (VCanvas* view = GetView()) view->viewport()->setCursor(*m_cursor);
}

void VCadSyringe::ButtonMouseMoveRun(UINT id)
{
    if (id == VSETUP_ID_QUIT || id == VSETUP_ID_BACK) Quit();
}

void VCadSyringe::OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user)
{
    VSetupCmd::OnMouseEvent(msg, keys, paper, user);
    ShowCursor();
    VDocMgr* man = GetCmdMan();
    if (IsRClick(msg)) {
        Quit();
        return;
    }
    VCadPage* page = man->GetCadPage(-1);
    VCanvas* view = GetView();
    if (!IsLClick(msg) || !page || !page->srch || !view) return;
    VCadSrch* srch = page->srch.get();
    // The search object belongs to the page, so its mode is put back right after the search.
    const VCS_DATA_MODE saved = srch->GetSrchDataMode();
    srch->SetSrchDataMode(VCS_DATA_ELM);
    VCBuff found;
    srch->Srch(view->PCMat(), page->cdb.get(), &paper, &found);
    srch->SetSrchDataMode(saved);
    VGdbRec* picked = found.GetNum() > 0 ? found.Get(0) : nullptr;
    // A click that hits nothing, or something other than an element, is ignored and the command
    // waits for the next one.
    if (!picked || !IsVCElmGrp(picked)) return;
    VCadOpsSetElmAttr(man, picked);
    VCBuff* sel = man->GetSelBuff();
    if (sel && sel->GetNum() > 0)
        VCadOpsChgElmAttr(man, picked, VCADOPS_ATTR_ALL);
    else
        Quit();
}
