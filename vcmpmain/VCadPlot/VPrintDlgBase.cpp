/*
 * Runs the parts a print dialog shares: it fills the common controls, turns their changes into
 * calls of the derived class's hooks, keeps the preview on the current printer's paper and sends
 * the print jobs. Choices are stored in m_pJkn, which SetupRenderer reads back when a page is
 * drawn. A press of the print button reaches Print() through OnOK; a print is BeginJobs, then
 * RunJob for each job with one shared Jobs count, then EndJobs, whose result decides whether the
 * dialog closes. The free functions at the end clip and outline for both preview and print.
 */
#include "VPrintDlgBase.h"

#include "CVCadPlotApp.h"
#include "VCadDraw.h"
#include "VEdit.h"
#include "VMessageBox.h"
#include "VPrintGeom.h"
#include "VPt.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>

#include <algorithm>
#include <cmath>

namespace {

const char* const kCaption = "印刷";

} // namespace

VPrintDlgBase::VPrintDlgBase(const VDlgTemplate& t, CWnd* parent) : VCadDlgBase(t, parent) {}

VPrintDlgBase::~VPrintDlgBase()
{
    // The preview frame and its view are the dialog's children; they must not paint for it
    // while the dialog's own members go.
    if (m_pView) m_pView->m_pDlg = nullptr;
}

VEdit* VPrintDlgBase::Edit(int id) const { return dynamic_cast<VEdit*>(GetDlgItem(id)); }

QComboBox* VPrintDlgBase::Combo(int id) const { return dynamic_cast<QComboBox*>(GetDlgItem(id)); }

QWidget* VPrintDlgBase::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // The ids chosen here become VEdit, the type that Edit() and the focus handling in eventFilter
    // test for.
    if (IsNumberEdit(item.id)) return new VEdit(parent);
    return nullptr;
}

BOOL VPrintDlgBase::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    ThemeButton(IDOK, "印刷をします");
    ThemeButton(IDCANCEL, "キャンセルをします");
    ThemeButton(VPRINT_ID_SETUP, "プリンタの設定をします");
    if (QComboBox* copies = Combo(VPRINT_ID_COPIES)) {
        for (int i = 1; i <= 20; ++i) copies->addItem(QString::number(i));
        connect(copies, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            // An entry n sets n + 1 copies; no entry keeps them.
            if (index >= 0 && m_pJkn) m_pJkn->copies = index + 1;
        });
    }
    // Only combo boxes that are direct children at this moment are connected. The activated signal
    // comes from the user's choice and not from setCurrentIndex, so filling a box from code does
    // not call OnComboChange.
    for (QObject* child : children()) {
        auto* combo = qobject_cast<QComboBox*>(child);
        const int id = combo ? VGetDlgCtrlID(combo) : VDLG_NOID;
        if (!combo || id == VPRINT_ID_COPIES || id == VDLG_NOID) continue;
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                [this, id](int index) { OnComboChange(id, index); });
    }
    return TRUE;
}

void VPrintDlgBase::ThemeButton(int id, const char* tip)
{
    if (QWidget* b = GetDlgItem(id)) m_ToolTip.AddTool(b, tip);
}

void VPrintDlgBase::CreatePreview()
{
    QWidget* host = GetDlgItem(VPRINT_ID_PREVIEW);
    // A second call changes nothing, so the dialog keeps one frame and one view.
    if (!host || m_pFrame) return;
    m_pView = NewView();
    m_pFrame = new VPrintWnd(host, this, m_pView);
}

void VPrintDlgBase::Redraw()
{
    // Before CreatePreview there is no view and the call does nothing, so handlers may call it at
    // any time.
    if (!m_pView) return;
    m_pView->UpdataDrawDataBmp(2);
    m_pView->Invalidate(TRUE);
}

int VPrintDlgBase::RenewPrinter()
{
    m_pDC = CVCadPlotApp::Get().CreatePrinterDC();
    VPlotDeviceInfo info;
    m_HasDC = m_pDC && m_pDC->GetInfo(&info) ? 1 : 0;
    // On failure m_HasDC is 0, while m_Info, the two rectangles and the view's paper keep the
    // values of the last printer that answered.
    if (!m_HasDC) return 0;
    m_Info = info;
    m_PaperRect = VRect(0, 0, info.paperW, info.paperH);
    m_PrintRect = info.printable;
    if (m_pView) {
        VPaper paper = m_pView->GetPaper();
        paper.dx() = info.paperW;
        paper.dy() = info.paperH;
        // With the four offsets at zero the view's paper is the whole sheet; the printable part is
        // held apart in m_PrintRect.
        paper.lOff() = paper.rOff() = paper.bOff() = paper.tOff() = 0.0;
        m_pView->SetPaper(paper);
    }
    Redraw();
    return 1;
}

void VPrintDlgBase::SetupRenderer(VCadDraw* draw, const VCadDraw& from, WORD flags) const
{
    *draw = from;
    // These settings follow the assignment because it would overwrite them.
    draw->SetVCadSw(from.GetVCadSw());
    draw->SetVGdbAttr(from.GetVGdbAttr());
    draw->SetColor(VCD_COLID_PAPER, 0xFFFFFF);
    draw->SetColor(VCD_COLID_BLACK, 0x000000);
    if (m_pJkn) {
        draw->SetColorMode(static_cast<VCD_COLOR_MODE>(m_pJkn->colorMode));
        draw->SetColorPercent(m_pJkn->colorPercent);
        draw->SetFacePercent(m_pJkn->facePercent);
    }
    draw->SetFlag(flags, 0);
}

BOOL VPrintDlgBase::OnCommand(UINT id)
{
    switch (static_cast<int>(id)) {
    // The hook runs after a cancelled setup too; its argument tells the two cases apart.
    case VPRINT_ID_SETUP: OnPrinterChanged(CVCadPlotApp::Get().DoPrintDialog(this)); return TRUE;
    case VPRINT_ID_COLOR:
    case VPRINT_ID_BLACK:
        if (m_pJkn) m_pJkn->colorMode = id == VPRINT_ID_COLOR ? 0 : 1;
        Redraw();
        return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

void VPrintDlgBase::OnOK()
{
    // Enter in another control moves on, which takes that box's value; only 印刷 itself prints.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    if (Print()) EndDialog(IDOK);
}

bool VPrintDlgBase::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees the event first, and one it takes is not reported to OnEditKillFocus. A
    // filter runs before the watched widget, so the hook is called before the edit handles its own
    // focus loss.
    const bool taken = VCadDlgBase::eventFilter(watched, event);
    if (!taken && event->type() == QEvent::FocusOut) {
        auto* edit = qobject_cast<QWidget*>(watched);
        if (edit && edit->parentWidget() == this && dynamic_cast<VEdit*>(edit)) {
            const int id = VGetDlgCtrlID(edit);
            if (id != VDLG_NOID) OnEditKillFocus(id);
        }
    }
    return taken;
}

bool VPrintDlgBase::BeginJobs() { return CVCadPlotApp::Get().BeginPrint(this) != 0; }

void VPrintDlgBase::RunJob(const CString& doc, int pages, const std::function<void(int, CDC*, const VMatrix&)>& draw,
                           Jobs* jobs)
{
    // Each job on a printer device of its own, as the printer is now.
    std::unique_ptr<VPlotDevice> dev = CVCadPlotApp::Get().CreatePrinterDC();
    VPlotDeviceInfo info;
    if (!dev || !dev->GetInfo(&info)) {
        ++jobs->noPrinter;
        return;
    }
    // Counted as soon as a printer answers, so a job whose StartDoc fails is in both made and
    // failed.
    ++jobs->made;
    if (dev->StartDoc(doc) <= 0) {
        ++jobs->failed;
        return;
    }
    const VMatrix job = VPrintJobMatrix(info.printable, VPlotPrintableHeight100(info));
    for (int i = 0; i < pages; ++i) {
        if (dev->StartPage() <= 0) {
            // A page that cannot start does not stop the rest of the job. Three such pages add 3
            // to failed, so it is no count of jobs; EndJobs only asks whether it is zero.
            ++jobs->failed;
            continue;
        }
        if (CDC* dc = dev->GetDC()) {
            // Saving and restoring around each page keeps its mapping and clip from reaching the
            // next one.
            const int saved = dc->SaveDC();
            VPlotSetHundredthMm(dc, info);
            draw(i, dc, job);
            dc->RestoreDC(saved);
        }
        dev->EndPage();
    }
    dev->EndDoc();
}

bool VPrintDlgBase::EndJobs(const Jobs& jobs)
{
    // The print is ended before a message waits for the user. A missing printer is reported ahead
    // of a failed start, so one message appears at most.
    CVCadPlotApp::Get().EndPrint();
    if (jobs.noPrinter) {
        VMessageBox(this, "印刷できるプリンタがありません。プリンタの設定でプリンタを選んで下さい。", kCaption,
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    if (jobs.failed) {
        VMessageBox(this, "印刷を開始できませんでした。プリンタの設定を確認して下さい。", kCaption,
                    MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

void VPrintClipTo(CDC* dc, const VRect& r, const VMatrix& m, double grow)
{
    VRect d = r * m;
    // A matrix that mirrors y, as the job's does, swaps top and bottom. Rounding then goes
    // outward: with grow 1, edges 10.3 and 20.6 become 9 and 22.
    d.Sort();
    dc->IntersectClipRect(static_cast<int>(std::floor(d.x1 - grow)), static_cast<int>(std::floor(d.y1 - grow)),
                          static_cast<int>(std::ceil(d.x2 + grow)), static_cast<int>(std::ceil(d.y2 + grow)));
}

void VPrintSetArea(VCadDraw* draw, CDC* dc, const VMatrix& m)
{
    RECT box;
    // An empty clip leaves the renderer's area as it was. The clip must be set before this call,
    // since the area is taken from it.
    if (dc->GetClipBox(&box) == NULLREGION) return;
    VRect r(box.left - 1.0, box.top - 1.0, box.right + 1.0, box.bottom + 1.0);
    r *= ~m;
    r.Sort();
    draw->SetArea(r);
}

void VPrintDrawFrame(CDC* dc, const VRect& r, const VMatrix& m, COLORREF colour)
{
    const int saved = dc->SaveDC();
    CPen pen(PS_DOT, 1, colour);
    dc->SelectObject(&pen);
    dc->SelectStockObject(NULL_BRUSH);
    // The gaps of the dots show the drawing below.
    dc->SetBkMode(TRANSPARENT);
    VPt c[4] = {{r.x1, r.y1}, {r.x2, r.y1}, {r.x2, r.y2}, {r.x1, r.y2}};
    POINT p[5];
    for (int i = 0; i < 4; ++i) {
        // Each corner goes through m by itself, so a turned matrix gives a turned outline.
        c[i] *= m;
        p[i] = POINT{static_cast<LONG>(std::lround(c[i].x)), static_cast<LONG>(std::lround(c[i].y))};
    }
    p[4] = p[0];
    dc->Polyline(p, 5);
    // Restoring takes the pen out of the context before its destructor deletes it.
    dc->RestoreDC(saved);
}
