/*
 * Starts a fresh program for each test and replaces the page's attribute tables with known rows,
 * so that a test can name a row by its index. Tests then act through real mouse clicks on bars,
 * pickers and panes, and read results from the page, the selected element or the texts a control
 * paints. Pick carries the picker path: it queues the answer, runs the action that opens the
 * picker and returns once that action is done. The frame and view pointers are borrowed from the
 * program and hold only between SetUp and TearDown.
 */
#pragma once
// The real program started in-process in folders of its own, with small attribute tables on its
// first page and every message box recorded, for the attribute bar, settings and calculation
// output tests.

#include "MainFrm.h"
#include "MainFrmAttr.h"
#include "VCAttrDraw.h"
#include "VCAttrStrSel.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadAttrCtrl.h"
#include "VCadAttrPane.h"
#include "VCadCtxMenu.h"
#include "VCadDoc.h"
#include "VCadLayerPane.h"
#include "VCadPage.h"
#include "VCadSw.h"
#include "VCadTestFolders.h"
#include "VCadTextPane.h"
#include "VCadView.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLEdit.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPopupMenu.h"
#include "VRecordDC.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <gtest/gtest.h>

namespace vcadattrtest {

inline CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }

// Takes the first visible picker that is not already ending, so one that is closing but still on
// screen is not mistaken for a new one. Null when there is none.
inline VPopupDlg* OpenPopup()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<VPopupDlg*>(w); p && p->isVisible() && !p->IsEnding()) return p;
    return nullptr;
}

// Clicks item of the picker that action opens; a picker left open is dismissed.
inline void Pick(const std::function<void()>& action, int item)
{
    // Queued before action runs, because the picker has to be answered while action is still on
    // the stack: callers read the result as soon as Pick returns.
    QTimer::singleShot(0, [item] {
        VPopupDlg* p = OpenPopup();
        // A failed assertion leaves just this lambda; the test body carries on after Pick.
        ASSERT_NE(p, nullptr);
        // A negative item clicks nothing, so the step below cancels the picker; tests pass -1 for
        // a dismissal.
        if (item >= 0) {
            CRect r;
            p->GetGrid()->GetRect(item, &r);
            QTest::mouseClick(p->GetGrid()->viewport(), Qt::LeftButton, Qt::NoModifier,
                              QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        }
        // The click may already have closed and deleted the picker by the time the second timer
        // fires; the QPointer then reads null. The IsEnding check keeps an accepted choice from
        // being cancelled.
        QPointer<VPopupDlg> left(p);
        QTimer::singleShot(0, [left] {
            if (left && !left->IsEnding()) left->OnCancel();
        });
    });
    action();
}

class VCadAttrTest : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        CopyLists(ALVANE_TEST_DATA);
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        // If this fails, view stays null; gtest skips the test body but still calls TearDown,
        // which must cope with that.
        ASSERT_TRUE(app->InitInstance({QStringLiteral("AlvaneCAD")}));
        frame = app->GetMainFrame();
        frame->resize(1000, 700);
        QApplication::processEvents();
        view = frame->GetActiveView();
        FillTables(Page()->attr.get());
        frame->GetAttrParts()->UpdateAttrBars();
    }
    // Ends the program here, while the folders of the base class still exist.
    void TearDown() override { app.reset(); }

    // Each table is emptied first, so indexes start at 0. Controls show index + 1: colour 3 is
    // painted as "4".
    static void FillTables(VGdbAttr* a)
    {
        a->ClearColor();
        const COLORREF colours[] = {RGB(0, 0, 0),     RGB(255, 0, 0),   RGB(0, 255, 0),     RGB(0, 0, 255),
                                    RGB(255, 255, 0), RGB(0, 255, 255), RGB(200, 100, 100), RGB(255, 255, 255)};
        for (COLORREF c : colours) a->AddColor(VCColor{CString(), c});
        a->ClearPen();
        for (int i = 0; i < 4; ++i) {
            VCPen p;
            p.width = 0.1 * (i + 1);
            a->AddPen(p);
        }
        a->ClearLine();
        // Index and number part ways at the end: row 3 holds line number 4, and picking it stores
        // 3 in the element.
        for (BYTE k : {0, 1, 2, 4}) {
            VCLine l;
            l.num = k;
            a->AddLine(l);
        }
        a->ClearDispNo();
        for (int i = 0; i < 10; ++i) a->AddDispNo();
        a->ClearArrow();
        for (int k = 0; k < 4; ++k) {
            VCArrow ar;
            ar.type = static_cast<BYTE>(k);
            a->AddArrow(ar);
        }
        a->ClearFont();
        for (int i = 0; i < 3; ++i) {
            VCFont f;
            f.font.face = "ＭＳ ゴシック";
            a->AddFont(f);
        }
        a->ClearLayer();
        for (int i = 0; i < 5; ++i) {
            VCLayer l;
            l.name.Format("L%d", i);
            a->AddLayer(l);
        }
    }

    VCadPage* Page() const { return view->GetCurrentPage(); }
    VGdbTbl* Drawing() const { return dynamic_cast<VGdbTbl*>(Page()->cdb->GetData(0)); }
    VCadDoc* Doc() const { return frame->GetCadData(); }
    VCadAttrCtrl* Ctrl(VCADATTRKIND k) const { return frame->GetAttrParts()->GetBars().ctrl[k]; }

    // A line (or a closed rectangle) of default attributes, selected.
    VCElm* AddSelectedLine(int closed = 0)
    {
        VCElmAttr attr;
        VShape* shape = closed ? static_cast<VShape*>(new VRect(10, 10, 100, 60)) : new VLine(10, 10, 100, 60);
        auto* rec = dynamic_cast<VCElm*>(VCElmClone(shape, &attr));
        Drawing()->AddData(rec);
        // Selecting takes both steps: the flag on the record and its entry in the selection
        // buffer.
        rec->SetFlag(CVCadView::kSelFlag, 1);
        view->m_docMgr.GetSelBuff()->Add(rec, 0);
        return rec;
    }

    void ClickCtrl(VCADATTRKIND k, int item)
    {
        VCadAttrCtrl* c = Ctrl(k);
        Pick([c] { QTest::mouseClick(c, Qt::LeftButton); }, item);
    }

    // Shows a docking pane, so that its content is made.
    QWidget* ShowPane(int id)
    {
        QDockWidget* dock = frame->GetPane(id);
        dock->setFloating(true);
        dock->show();
        dock->resize(320, 330);
        QApplication::processEvents();
        return frame->GetAttrParts()->EnsurePane(id);
    }

    void ClickCell(VSelList* list, int record)
    {
        CRect r;
        list->GetRect(record, 0, &r);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }

    std::vector<std::string> DrawnTexts(VCadAttrCtrl* c)
    {
        VRecordDC dc;
        c->DrawCtrl(&dc, CRect(0, 0, c->width(), c->height()));
        std::vector<std::string> out;
        // Keeps texts in drawing order. rfind from position 0 is a prefix test, dropping calls
        // whose names begin with "Select", since their text is not painted.
        for (const VDCCall& call : dc.Calls())
            if (call.hasText && call.name.rfind("Select", 0) != 0) out.push_back(call.text.GetString());
        return out;
    }

    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;
};

} // namespace vcadattrtest
