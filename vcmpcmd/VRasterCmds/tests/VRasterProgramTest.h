#pragma once
// The real program started in-process with the image commands' plug-in: its message boxes
// recorded and answered by default, the file chooser answered by the test, the images of the
// current group at hand, and the next modal dialog acted on inside its own loop.

#include "VCImage.h"
#include "VCadTestProgram.h"
#include "VChooser.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace vrastertest {

// Runs act on the next modal dialog once it shows, polling the event loop; act gives true when it
// has done its work (a dialog that never opens leaves the timer to give up).
inline void OnNextModal(std::function<bool(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        QWidget* dlg = QApplication::activeModalWidget();
        if ((dlg && act(dlg)) || ++*tries > 2000) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// Presses the button with the text on the next modal dialog, focused first as a click leaves it.
inline void AnswerModal(const char* text)
{
    OnNextModal([text](QWidget* dlg) {
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == VToQString(text) && b->isVisible()) {
                QApplication::setActiveWindow(dlg->window());
                b->setFocus();
                b->click();
                return true;
            }
        return false;
    });
}

class RasterProgramTest : public vcadtest::ProgramTest {
protected:
    RasterProgramTest() : ProgramTest(QStringLiteral(VRASTERCMDS_PLUGIN), QStringLiteral("VRasterCmds.so")) {}

    void SetUp() override
    {
        ProgramTest::SetUp();
        m_oldBox = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r.text);
            return answer ? answer(r) : VMessageBoxDefaultAnswer(r.type);
        });
    }
    void TearDown() override
    {
        VSetMessageBoxHandler(m_oldBox);
        VSetFileChooserHandler(nullptr);
        ProgramTest::TearDown();
    }
    std::vector<VCImage*> Images()
    {
        std::vector<VCImage*> out;
        for (VCElm* e : Live())
            if (e->GetID() == VGDBID_IMAGE) out.push_back(static_cast<VCImage*>(e));
        return out;
    }
    CString LastJob() { return Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1); }

    std::vector<CString> boxes;
    // Answers the boxes when set; the default answer otherwise.
    std::function<int(const VMessageBoxRequest&)> answer;

private:
    VMessageBoxHandler m_oldBox;
};

} // namespace vrastertest
