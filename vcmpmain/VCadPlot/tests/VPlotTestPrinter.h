#pragma once
// What the print tests share: a printer that records each job and its pages (the texts drawn, the
// lines in device dots), message boxes and file choices answered and listed, a drawing document
// with pages, and a calculation whose report is one table of rows.

#include "CVCadPlotApp.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VChooser.h"
#include "VCmdCalcPrintJkn.h"
#include "VDialogTemplate.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VGdbUndo.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VPlotDevice.h"
#include "VRecordDC.h"
#include "VString.h"
#include "VSurvCompElm.h"
#include "VTestTool.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

// A printer that keeps what each job drew.
struct VPlotTestPrinter {
    struct Page {
        std::vector<std::string> texts; // the texts in drawing order
        std::vector<VDCCall> calls;
    };
    struct Job {
        CString doc;
        std::vector<Page> pages;
        bool ended = false;
    };
    std::vector<Job> jobs;
    VPlotDeviceInfo info;
    int refuseDoc = 0;  // StartDoc fails
    int refusePage = 0; // StartPage fails
    int none = 0;       // there is no printer
    CVCadPlotApp::DeviceFactory old;

    // A4 upright, 5 mm unprintable at each edge, 100 dots per inch.
    VPlotTestPrinter()
    {
        SetPaper(210, 297, 5, 5, 5, 5, 100);
        old = CVCadPlotApp::Get().SetDeviceFactory([this]() -> std::unique_ptr<VPlotDevice> {
            if (none) return nullptr;
            return std::make_unique<Device>(this);
        });
    }
    ~VPlotTestPrinter() { CVCadPlotApp::Get().SetDeviceFactory(old); }

    void SetPaper(double w, double h, double l, double b, double r, double t, double dpi)
    {
        info.paperW = w;
        info.paperH = h;
        info.printable = VRect(l, b, w - r, h - t);
        info.dpiX = info.dpiY = dpi;
        info.horzRes = static_cast<int>((w - l - r) / 25.4 * dpi + 0.5);
        info.vertRes = static_cast<int>((h - b - t) / 25.4 * dpi + 0.5);
    }
    // Every page's first text, job by job ("1" for a job whose one page drew "1" first ...).
    std::vector<std::string> Firsts() const
    {
        std::vector<std::string> out;
        for (const Job& j : jobs)
            for (const Page& p : j.pages) out.push_back(p.texts.empty() ? std::string() : p.texts.front());
        return out;
    }

    class Device : public VPlotDevice {
    public:
        explicit Device(VPlotTestPrinter* p) : m_p(p) {}
        int GetInfo(VPlotDeviceInfo* info) const override
        {
            *info = m_p->info;
            return 1;
        }
        int StartDoc(const CString& name) override
        {
            if (m_p->refuseDoc) return -1;
            m_p->jobs.push_back(Job{name, {}, false});
            m_job = static_cast<int>(m_p->jobs.size()) - 1;
            return 1;
        }
        int StartPage() override
        {
            if (m_job < 0 || m_p->refusePage) return -1;
            m_dc = std::make_unique<VRecordDC>(m_p->info.horzRes, m_p->info.vertRes, DT_RASPRINTER,
                                               static_cast<int>(m_p->info.dpiX));
            return 1;
        }
        CDC* GetDC() override { return m_dc.get(); }
        int EndPage() override
        {
            if (!m_dc) return -1;
            Page page;
            page.calls = m_dc->Calls();
            for (const VDCCall& c : page.calls)
                if (c.name == "TextOut") page.texts.emplace_back(c.text.GetString(), c.text.GetLength());
            m_p->jobs[static_cast<size_t>(m_job)].pages.push_back(std::move(page));
            m_dc.reset();
            return 1;
        }
        int EndDoc() override
        {
            if (m_job < 0) return -1;
            m_p->jobs[static_cast<size_t>(m_job)].ended = true;
            return 1;
        }

    private:
        VPlotTestPrinter* m_p;
        int m_job = -1;
        std::unique_ptr<VRecordDC> m_dc;
    };
};

// Message boxes and file choices answered, and listed.
struct VPlotAnswers {
    std::vector<VMessageBoxRequest> boxes;
    std::vector<CString> files; // the answers to the next file choices
    VMessageBoxHandler oldBox;
    VFileChooserHandler oldFile;
    VPlotAnswers()
    {
        oldBox = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return VMessageBoxDefaultAnswer(r.type);
        });
        oldFile = VSetFileChooserHandler([this](const VFileChooserRequest&, CString* path) {
            if (files.empty()) return 0;
            *path = files.front();
            files.erase(files.begin());
            return 1;
        });
    }
    ~VPlotAnswers()
    {
        VSetMessageBoxHandler(oldBox);
        VSetFileChooserHandler(oldFile);
    }
};

// A drawing whose pages each hold a text naming the page ("1", "2" ...) and a line.
struct VPlotTestDoc {
    VGdbUndo undo;
    VCadDoc doc;
    VDocMgr man;
    std::vector<VCadPage*> pages;

    explicit VPlotTestDoc(int count, double paperW = 420, double paperH = 297)
    {
        for (int i = 0; i < count; ++i) {
            auto* page = new VCadPage;
            page->cdb = std::make_unique<VCCdb>();
            page->attr = std::make_unique<VGdbAttr>();
            page->sw = std::make_unique<VCadSw>();
            page->draw = std::make_unique<VCadDraw>();
            page->paper = std::make_unique<VPaper>(paperW, paperH, 0.0, 0.0, 0.0, 0.0);
            page->Link();
            auto text = std::make_unique<VString>();
            text->text.Format("%d", i + 1);
            text->p1 = text->p2 = VPt{20, 20};
            text->prm.height = text->prm.width = 10;
            VCElmAttr attr;
            VCGrp* grp = VCGrpClone();
            page->cdb->AddData(grp);
            grp->AddData(VCElmClone(text.release(), &attr));
            grp->AddData(VCElmClone(new VLine(10, 10, 110, 10), &attr));
            doc.AddPage(page);
            pages.push_back(page);
        }
        doc.curPage = 0;
        man.SetCadData(&doc);
    }
    ~VPlotTestDoc() { man.SetCadData(nullptr); }
};

// A calculation whose report is one table of `rows` rows of `width` mm in two columns; each row
// is a text "R<n>".
class VPlotTestElm : public VSurvCompElm {
public:
    int rows = 10;
    double widths[2] = {20, 30};
    std::vector<int> modes; // the scale codes handed over, in order

    unsigned int GetID() override { return 250; }
    CString GetCalcName() override { return "試験計算"; }
    CString GetPrintListTitle() override { return "試験計算書"; }
    int InitListForm(const CString*) override
    {
        ListFormClear();
        AddListForm(2);
        *ListFormColSize(0, 0) = widths[0];
        *ListFormColSize(0, 1) = widths[1];
        return 0;
    }
    int SetListFormMainRecCacheData(int, int** out) override
    {
        if (rows == 0) return 0;
        *out = new int[rows];
        for (int i = 0; i < rows; ++i) (*out)[i] = i;
        return rows;
    }
    int GetListFormHeaderRecNum(int, int) override { return 1; }
    int GetVGdbRecPrintListFormMode(int mode, VCmdCalcPrintListJkn*, int, int, int, std::uint64_t,
                                    std::int64_t) override
    {
        if (mode == 51 || mode == 52) modes.push_back(mode);
        return 0;
    }
    int CreateVGdbRecPrintListFormHeader(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int, int,
                                         int) override
    {
        Put(page, x, y, jkn, "見出し");
        return 1;
    }
    int CreateVGdbRecPrintListFormMain(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, int, int from,
                                       int to) override
    {
        for (int i = from; i <= to; ++i) Put(page, x, y, jkn, "R" + std::to_string(GetListFormMainRecToDataIdx(i) + 1));
        return 1;
    }

private:
    void Put(VCParts* page, double& x, double& y, VCmdCalcPrintListJkn* jkn, const std::string& text)
    {
        VCElmAttr attr;
        AddListText(page, text.c_str(), x, x + GetListFormWidth(0, -1, -1), y - 0.5 * jkn->rowHeight,
                    0.8 * jkn->rowHeight, VSURVCOMP_ANCHOR_LM, 0, attr);
        VSurvCompElmAddLine(page, x, y, x + GetListFormWidth(0, -1, -1), y, 0, attr);
        y -= jkn->rowHeight;
    }
};

inline QAbstractButton* VPlotButton(QWidget* d, int id) { return VGetDlgItemAs<QAbstractButton>(d, id); }

// Presses a button the way a user does: focused, then clicked.
inline void VPlotPress(QWidget* d, int id)
{
    QWidget* b = VGetDlgItem(d, id);
    QApplication::setActiveWindow(d->window());
    b->setFocus();
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types text into a box and leaves it with Enter, which moves the focus on.
inline void VPlotType(QWidget* d, int id, const char* text)
{
    QWidget* e = VGetDlgItem(d, id);
    // Focus moves only inside the active window.
    QApplication::setActiveWindow(d->window());
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_Delete);
    const QString q = VToQString(text);
    bool ascii = true;
    for (QChar c : q) ascii = ascii && c.unicode() < 128;
    // Keys for what a keyboard types directly; other characters arrive as an input method would
    // commit them.
    if (ascii) {
        QTest::keyClicks(e, q);
    } else if (auto* line = qobject_cast<QLineEdit*>(e)) {
        line->insert(q);
    }
    QTest::keyClick(e, Qt::Key_Return);
}

// The longest run of dark pixels along any row of a grey page image, in pixels.
inline int VPlotLongestDarkRun(const QImage& img)
{
    int best = 0;
    for (int y = 0; y < img.height(); ++y) {
        int run = 0;
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                best = std::max(best, ++run);
            } else {
                run = 0;
            }
        }
    }
    return best;
}

// The folder beside the tests where the PDFs and their page pictures stay for a person to see.
inline QString VPlotOutPath(const char* name)
{
    const QString shot = VTestShotPath(name);
    return shot.left(shot.size() - 4);
}

// A click at a client point of a view, the cursor moved there first as the view reads it.
inline void VPlotClickView(QWidget* viewport, QPoint p)
{
    const QPoint g = viewport->mapToGlobal(p);
    QCursor::setPos(g);
    for (QEvent::Type t : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(t, QPointF(p), QPointF(g), b, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &e);
    }
}
