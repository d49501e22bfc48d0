#pragma once
// The real program started in-process in folders of its own, with the test plug-in answering the
// closed traverse's command, every message box and popup menu recorded and answered by the test,
// and helpers that add lines and stored calculations to the first page and click the view.

#include "MainFrm.h"
#include "MainFrmPanes.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadCalcWork.h"
#include "VCadCtxMenu.h"
#include "VCadData.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadView.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace vcadviewtest {

inline CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }
inline QString Q(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

class VCadViewFixture : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        CopyLists(ALVANE_TEST_DATA);
        // The closed traverse's command, answered by the test plug-in, for reopening a stored work.
        QFile common(prog + "/VCADCMN.TXT");
        ASSERT_TRUE(common.open(QIODevice::Append));
        common.write("20202,Closed,VCadTestCmd.so,202,0\r\n");
        common.close();
        ASSERT_TRUE(PlaceLibrary(QStringLiteral(VCAD_TEST_PLUGIN), prog + "/VCadTestCmd.so"));
        previousPopup = VCadSetPopupHandler([this](const VCadPopup& menu, const CPoint&) {
            popups.push_back(menu);
            return popupAnswer;
        });
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance({QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->resize(900, 700);
        QApplication::processEvents();
        view = frame->GetActiveView();
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        app.reset();
        VCadSetPopupHandler(previousPopup);
    }

    VCadPage* Page() const { return view->GetCurrentPage(); }
    VGdbTbl* Drawing() const { return dynamic_cast<VGdbTbl*>(Page()->cdb->GetData(0)); }
    CalcListDlg* Pane() const { return frame->GetPaneParts()->GetCalcListDlg(); }

    VGdbRec* AddLine(double x1, double y1, double x2, double y2)
    {
        VCElmAttr attr;
        VGdbRec* rec = VCElmClone(new VLine(x1, y1, x2, y2), &attr);
        Drawing()->AddData(rec);
        return rec;
    }

    // A stored calculation of a type under a name, made at a time, entered in the calc-work list.
    VGdbRec* AddWork(unsigned int type, const char* name, std::int64_t time)
    {
        VCParts* work = VCadCreateCalcWork(type);
        work->SetName(name);
        VCDataSetTime(work, time);
        VCDataSetUpTime(work, time);
        VCElmAttr attr;
        work->AddData(VCElmClone(new VLine(0, 0, 10 + time % 7, 10), &attr));
        VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
        frame->GetCalcWork()->SetData(work);
        return work;
    }

    CString Cell(int row, int column)
    {
        CString text;
        Pane()->GetList()->GetItemText(row, column, text);
        return text;
    }

    void Click(const VPt& paper, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        const VPt c = paper * view->PCMat();
        const QPoint p(static_cast<int>(c.x + 0.5), static_cast<int>(c.y + 0.5));
        QWidget* vp = view->viewport();
        const QPoint g = vp->mapToGlobal(p);
        QCursor::setPos(g);
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(g), Qt::NoButton, Qt::NoButton, keys);
        QApplication::sendEvent(vp, &move);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(g), Qt::LeftButton, Qt::LeftButton, keys);
        QApplication::sendEvent(vp, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(g), Qt::LeftButton, Qt::NoButton, keys);
        QApplication::sendEvent(vp, &release);
        QApplication::processEvents();
    }

    VCadPopupHandler previousPopup;
    std::vector<VCadPopup> popups;
    UINT popupAnswer = 0;
    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;
};

} // namespace vcadviewtest
