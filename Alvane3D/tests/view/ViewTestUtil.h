#pragma once
// Helpers of the view tests: where a data point lands on the screen, screenshots kept for a
// person to look at, and answering the viewer's file dialog and message boxes.

#include "CAlvane3DView.h"
#include "CFileOpen3PTDlg.h"
#include "VMessageBox.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace v3dview {

// How long a test waits for the X server to show a window before it fails: long, since on a
// loaded machine it answers late; the wait ends as soon as the window shows.
constexpr int kShowWait = 60000;

// The pixel (x right, y down) where the view draws the data point (x north, y east, z).
inline QPointF ProjectF(CAlvane3DView& view, double x, double y, double z)
{
    const V3DGLPt g = view.Scene().ToGL(x, y, z);
    const QVector3D ndc = (view.Nav().Projection() * view.Nav().ModelView()).map(QVector3D(g.x, g.y, g.z));
    return QPointF((ndc.x() + 1) / 2 * view.width(), (1 - ndc.y()) / 2 * view.height());
}

inline QPoint Project(CAlvane3DView& view, double x, double y, double z)
{
    const QPointF p = ProjectF(view, x, y, z);
    return QPoint(static_cast<int>(p.x()), static_cast<int>(p.y()));
}

// True when a pixel of colour lies within radius of p: a one-pixel line may fall on either side
// of the exact position.
inline bool HasColour(const QImage& image, QPoint p, QRgb colour, int radius = 1)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (image.rect().contains(q) && (image.pixel(q) & 0xFFFFFF) == colour) return true;
        }
    return false;
}

inline void Keep(const QImage& image, const char* name)
{
    QDir().mkpath(QStringLiteral(ALVANE_SHOT_DIR));
    image.save(QStringLiteral(ALVANE_SHOT_DIR "/") + QString::fromLatin1(name));
}

// The most frequent colour in a small square around p, so a pixel of antialiasing or rounding
// does not decide.
inline QRgb ColourAt(const QImage& image, QPoint p, int radius = 1)
{
    std::vector<std::pair<QRgb, int>> seen;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (!image.rect().contains(q)) continue;
            const QRgb c = image.pixel(q) & 0xFFFFFF;
            auto it = std::find_if(seen.begin(), seen.end(), [c](auto& s) { return s.first == c; });
            if (it == seen.end())
                seen.push_back({c, 1});
            else
                ++it->second;
        }
    auto best = std::max_element(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return best == seen.end() ? 0 : best->first;
}

// Answers the next file dialog of the viewer: setup sees it first, then it is accepted with path
// (or cancelled when path is empty). *shown counts the dialogs answered.
inline void AnswerFileDialog(const QString& path, std::function<void(CFileOpen3PTDlg*)> setup, int* shown)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, path, setup, shown] {
        auto* dlg = qobject_cast<CFileOpen3PTDlg*>(QApplication::activeModalWidget());
        if (!dlg) return;
        timer->stop();
        timer->deleteLater();
        if (shown) ++*shown;
        if (setup) setup(dlg);
        if (path.isEmpty()) {
            dlg->reject();
            return;
        }
        dlg->selectFile(path);
        static_cast<QDialog*>(dlg)->accept();
    });
    timer->start();
}

// Records every message box and answers with the default button.
class Boxes {
public:
    Boxes()
    {
        m_old = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            texts.push_back(r.text.str() + "|" + r.caption.str());
            return answer ? answer : VMessageBoxDefaultAnswer(r.type);
        });
    }
    ~Boxes() { VSetMessageBoxHandler(m_old); }
    std::vector<std::string> texts;
    int answer = 0;

private:
    VMessageBoxHandler m_old;
};

} // namespace v3dview
