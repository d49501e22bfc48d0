#pragma once
// The image plug-in's end-to-end fixture: the real program in-process with the plug-in loaded from
// its folder, message boxes recorded, modal dialogs answered through the event loop.

#include "MainFrm.h"
#include "VCImage.h"
#include "VCadDoc.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VCmdIds.h"
#include "VImageBitmap.h"
#include "VMessageBox.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vrastertest {

using namespace vcadtest;

// Runs act on the next modal dialog once it shows, through the event loop; act gives true when it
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

// Presses the button of the next modal dialog with the given text, with the focus on it as a
// user's click leaves it.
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

// A white image with a black bar across its middle.
inline QImage Bar(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::white);
    for (int y = h / 2 - 3; y < h / 2 + 3; ++y)
        for (int x = 5; x < w - 5; ++x) img.setPixelColor(x, y, Qt::black);
    img.setDotsPerMeterX(3937); // 100 dpi
    img.setDotsPerMeterY(3937);
    return img;
}

inline int Dark(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 100;
    return n;
}

class RasterEndToEnd : public ProgramTest {
protected:
    RasterEndToEnd() : ProgramTest(QStringLiteral(VRASTERCMDS_PLUGIN), QStringLiteral("VRasterCmds.so")) {}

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
    bool Start(UINT id) { return StartFromMenu(static_cast<int>(id)) && Running() != nullptr; }
    std::vector<VCImage*> Images()
    {
        std::vector<VCImage*> out;
        for (VCElm* e : Live())
            if (e->GetID() == VGDBID_IMAGE) out.push_back(static_cast<VCImage*>(e));
        return out;
    }
    // The file placed through the image placement command at a fixed point of the view; null when
    // no image came of it.
    VCImage* Place(const QString& file)
    {
        const size_t before = Images().size();
        int asked = 0;
        VSetFileChooserHandler([&asked, file](const VFileChooserRequest&, CString* path) {
            if (asked++) return 0; // the next image is not wanted
            *path = VFromQString(file);
            return 1;
        });
        AnswerModal("OK");
        if (!Start(VCMD_IMAGE_PLACE)) return nullptr;
        const QPoint at(200, 400);
        Move(at);
        Click(at);
        VSetFileChooserHandler(nullptr);
        return Images().size() == before + 1 ? Images().back() : nullptr;
    }
    CString LastJob() { return Doc()->undo.GetJobTitle(Doc()->undo.GetUndoNum() - 1); }
    // A GeoTIFF in zone 9 from GDAL; the upper-left corner and the lower-right one in easting, northing.
    bool Gdal(const QString& png, const QString& tif, const char* srs, QStringList ullr, QStringList more = {})
    {
        QStringList args{"-q", "-of", "GTiff", "-a_srs", srs};
        args << more << "-a_ullr" << ullr << png << tif;
        return VTestTool("gdal_translate", args, nullptr);
    }

    QTemporaryDir dir;
    std::vector<CString> boxes;
    // Answers the boxes when set; the default answer otherwise.
    std::function<int(const VMessageBoxRequest&)> answer;

private:
    VMessageBoxHandler m_oldBox;
};

} // namespace vrastertest
