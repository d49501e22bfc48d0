/*
 * Keeps one printer and wraps it in device objects that a job drives through StartDoc, StartPage,
 * GetDC, EndPage and EndDoc. Between BeginPrint and EndPrint a PDF printer has one real device,
 * whose document the first job opens and later jobs continue; with other output formats a job gets
 * a device of its own. A factory set from outside takes precedence over both. Once a setup is
 * confirmed, the setUp flag stops the paper orientation from being changed automatically.
 */
#include "CVCadPlotApp.h"

#include "CDC.h"
#include "CWnd.h"
#include "VChooser.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <cmath>

namespace {

// Printing on a QPrinter: the painter's begin opens the document at its first page.
class VQtPlotDevice : public VPlotDevice {
public:
    explicit VQtPlotDevice(QPrinter* printer) : m_printer(printer) {}
    // A device dropped in the middle of a document still closes it; after a normal EndDoc the flag
    // is down and this call changes nothing.
    ~VQtPlotDevice() override { EndDoc(); }

    int GetInfo(VPlotDeviceInfo* info) const override
    {
        if (!m_printer || !info) return 0;
        const QPageLayout layout = m_printer->pageLayout();
        const QRectF full = layout.fullRect(QPageLayout::Millimeter);
        const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
        if (full.width() <= 0 || full.height() <= 0) return 0;
        info->paperW = full.width();
        info->paperH = full.height();
        // Qt measures y down from the top edge, while the rectangle wanted here counts up from the
        // bottom. On a sheet 297 mm high, a paint area from 10 to 292 mm becomes 5 to 287 mm.
        info->printable =
            VRect(paint.left(), full.height() - paint.bottom(), paint.right(), full.height() - paint.top());
        info->dpiX = m_printer->logicalDpiX();
        info->dpiY = m_printer->logicalDpiY();
        info->horzRes = m_printer->width();
        info->vertRes = m_printer->height();
        return info->dpiX > 0 && info->dpiY > 0 && info->horzRes > 0 && info->vertRes > 0;
    }
    int StartDoc(const CString& name) override
    {
        if (!m_printer || m_inDoc) return -1;
        // The name has to be set before painting begins, which is not until the first StartPage.
        m_printer->setDocName(VToQString(name));
        m_inDoc = true;
        m_pages = 0;
        return 1;
    }
    int StartPage() override
    {
        if (!m_inDoc) return -1;
        if (!m_dc) {
            m_dc = std::make_unique<VPainterDC>(m_printer);
            // A painter that could not begin leaves the printer inactive. The context is dropped
            // again, so a later StartPage makes a new attempt instead of asking for a further page
            // of a document that never opened.
            if (!m_printer->paintingActive()) {
                m_dc.reset();
                return -1;
            }
        } else if (!m_printer->newPage()) {
            return -1;
        }
        ++m_pages;
        // Pairs with the RestoreDC(-1) in EndPage, so a StartPage without its EndPage would leave
        // a saved state behind.
        m_dc->SaveDC();
        return 1;
    }
    CDC* GetDC() override { return m_dc.get(); }
    int EndPage() override
    {
        if (!m_dc) return -1;
        // Every page starts from the context's defaults, as a new page of a printer does.
        m_dc->RestoreDC(-1);
        return 1;
    }
    int EndDoc() override
    {
        if (!m_inDoc) return -1;
        // Ending the painter completes the output, so it comes before the context is released. A
        // document that never got a page has no context and just lowers its flag.
        if (m_dc) m_dc->End();
        m_dc.reset();
        m_inDoc = false;
        return 1;
    }

private:
    QPrinter* m_printer;
    std::unique_ptr<VPainterDC> m_dc;
    bool m_inDoc = false;
    int m_pages = 0;
};

// A job of a print whose jobs share one document: its document brackets leave it open.
class VSharedPlotDevice : public VPlotDevice {
public:
    // Both pointers are borrowed. A wrapper lives for one job, so whether the document is open has
    // to be remembered outside it, and no wrapper may be used after EndPrint has destroyed the
    // real device.
    VSharedPlotDevice(VPlotDevice* real, bool* started) : m_real(real), m_started(started) {}
    int GetInfo(VPlotDeviceInfo* info) const override { return m_real->GetInfo(info); }
    int StartDoc(const CString& name) override
    {
        // A later job finds the document open and reports success; its name is dropped and the
        // document keeps that of the first.
        if (*m_started) return 1;
        const int r = m_real->StartDoc(name);
        *m_started = r > 0;
        return r;
    }
    int StartPage() override { return m_real->StartPage(); }
    CDC* GetDC() override { return m_real->GetDC(); }
    int EndPage() override { return m_real->EndPage(); }
    int EndDoc() override { return *m_started ? 1 : -1; }

private:
    VPlotDevice* m_real;
    bool* m_started;
};

} // namespace

// Members are destroyed in reverse order, so the shared device, which draws on the printer, goes
// before the printer does. Keep printer declared ahead of shared.
struct CVCadPlotApp::Data {
    std::unique_ptr<QPrinter> printer;
    DeviceFactory factory;
    SetupHandler setup;
    // The document of the print under way on a file printer.
    std::unique_ptr<VPlotDevice> shared;
    bool sharedStarted = false;
    bool askedFile = false;
    bool setUp = false; // the user confirmed a printer setup
};

CVCadPlotApp& CVCadPlotApp::Get()
{
    static CVCadPlotApp app;
    return app;
}

CVCadPlotApp::CVCadPlotApp() : m_d(std::make_unique<Data>()) {}

CVCadPlotApp::~CVCadPlotApp() = default;

// Created on first use, because a QPrinter needs the Qt application object to exist. The caller
// gets a borrowed pointer.
QPrinter* CVCadPlotApp::GetPrinter()
{
    // The system's default printer; Qt offers a PDF file where the system has no printer.
    if (!m_d->printer) m_d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_d->printer.get();
}

int CVCadPlotApp::DoPrintDialog(CWnd* parent)
{
    QPrinter* printer = GetPrinter();
    if (m_d->setup) {
        const int ok = m_d->setup(printer) ? 1 : 0;
        // A cancel does not take back an earlier confirmation: once true, the flag stays true
        // here.
        m_d->setUp = m_d->setUp || ok;
        return ok;
    }
    QPrintDialog dlg(printer, parent ? parent->GetWidget() : nullptr);
    dlg.setWindowTitle(VToQString("プリンタの設定"));
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dlg.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    // The choice is only kept here; the print dialogs print.
    if (auto* box = dlg.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    if (dlg.exec() != QDialog::Accepted) return 0;
    m_d->setUp = true;
    return 1;
}

bool CVCadPlotApp::TurnPaper()
{
    // A factory's device does not come from the kept printer, so turning that printer would not
    // affect the print.
    if (m_d->setUp || m_d->factory) return false;
    QPrinter* printer = GetPrinter();
    const bool landscape = printer->pageLayout().orientation() == QPageLayout::Landscape;
    printer->setPageOrientation(landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
    return true;
}

void CVCadPlotApp::FollowPaperOrientation(double paperWidth, double paperHeight)
{
    // The negated comparisons also turn away NaN, which a test for <= 0 would let through. A 420
    // by 297 drawing then gives landscape, a square one portrait.
    if (m_d->setUp || !(paperWidth > 0) || !(paperHeight > 0)) return;
    GetPrinter()->setPageOrientation(paperWidth > paperHeight ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::unique_ptr<VPlotDevice> CVCadPlotApp::CreatePrinterDC()
{
    if (m_d->factory) return m_d->factory();
    // This case has to precede the plain device, which would start a second document on the
    // printer the shared one is using.
    if (m_d->shared) return std::make_unique<VSharedPlotDevice>(m_d->shared.get(), &m_d->sharedStarted);
    return VPlotCreateQtDevice(GetPrinter());
}

int CVCadPlotApp::BeginPrint(CWnd* parent)
{
    // Closes a print that was left open and clears a file name asked for it, so the test for an
    // empty name below asks again.
    EndPrint();
    if (m_d->factory) return 1;
    QPrinter* printer = GetPrinter();
    // Other output needs no common file, so shared stays null and the jobs get separate documents.
    if (printer->outputFormat() != QPrinter::PdfFormat) return 1;
    if (printer->outputFileName().isEmpty()) {
        VFileChooserRequest r;
        r.parent = parent;
        r.open = 0;
        r.title = "PDFファイルに印刷";
        r.filter = "PDF (*.pdf)|*.pdf||";
        r.defExt = "pdf";
        r.flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
        CString path;
        if (!VFileChooser(r, &path)) return 0;
        printer->setOutputFileName(QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))));
        m_d->askedFile = true;
    } else if (QFileInfo::exists(printer->outputFileName())) {
        // The file named in the setup is there already: the user sees where the print would go
        // and decides whether it replaces that file.
        CString text;
        text.Format("%s\nは既にあります。置き換えて印刷しますか。",
                    VPathFromNative(QFile::encodeName(printer->outputFileName()).toStdString()).GetString());
        // No is the default button, so a hasty Enter keeps the existing file; any answer other
        // than Yes cancels the print.
        if (VMessageBox(parent, text, "PDFファイルに印刷", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return 0;
    }
    // The document is not open yet; the first job's StartDoc opens it and raises the flag.
    m_d->shared = VPlotCreateQtDevice(printer);
    m_d->sharedStarted = false;
    return 1;
}

void CVCadPlotApp::EndPrint()
{
    // EndDoc is called on the real device, since the wrappers' own EndDoc leaves the document
    // open. Without a print under way there is nothing to close.
    if (m_d->shared && m_d->sharedStarted) m_d->shared->EndDoc();
    m_d->shared.reset();
    m_d->sharedStarted = false;
    // A file asked for this print is asked for again by the next one.
    if (m_d->askedFile && m_d->printer) m_d->printer->setOutputFileName(QString());
    m_d->askedFile = false;
}

CVCadPlotApp::DeviceFactory CVCadPlotApp::SetDeviceFactory(DeviceFactory factory)
{
    DeviceFactory old = std::move(m_d->factory);
    m_d->factory = std::move(factory);
    return old;
}

CVCadPlotApp::SetupHandler CVCadPlotApp::SetSetupHandler(SetupHandler handler)
{
    SetupHandler old = std::move(m_d->setup);
    m_d->setup = std::move(handler);
    // A setup a test's handler confirmed is that test's: the next starts from a printer nobody
    // set up, as a new session does.
    m_d->setUp = false;
    return old;
}

std::unique_ptr<VPlotDevice> VPlotCreateQtDevice(QPrinter* printer)
{
    if (!printer) return nullptr;
    return std::make_unique<VQtPlotDevice>(printer);
}

void VPlotSetHundredthMm(CDC* dc, const VPlotDeviceInfo& info)
{
    if (!dc || info.dpiX <= 0 || info.dpiY <= 0) return;
    dc->SetMapMode(MM_ISOTROPIC);
    // Makes one logical unit a hundredth of a millimetre: 4800 dots at 600 dpi give 4800 * 2540 /
    // 600 = 20320 units, or 203.2 mm. In the isotropic mode of Windows the window extent must be
    // set before the viewport extent, which is then fitted to it.
    dc->SetWindowExt(static_cast<int>(std::lround(info.horzRes * 2540.0 / info.dpiX)),
                     static_cast<int>(std::lround(info.vertRes * 2540.0 / info.dpiY)));
    dc->SetViewportExt(info.horzRes, info.vertRes);
}

double VPlotPrintableHeight100(const VPlotDeviceInfo& info)
{
    // For example, 6600 dots at 600 dpi give 27940, that is 279.4 mm. An unknown resolution gives
    // 0 instead of a division by zero.
    return info.dpiY > 0 ? info.vertRes * 2540.0 / info.dpiY : 0.0;
}
