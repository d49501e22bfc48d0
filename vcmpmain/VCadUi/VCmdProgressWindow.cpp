#include "VCmdProgressWindow.h"

#include "VCadDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <map>

// Disabling a frame tells every widget in it, and each then paints itself again in its disabled
// colours (a menu also disables its item, which lays out the menu bar and the tool bars showing
// it again); enabling it does all that once more. For a short piece of work those are two paints
// of the whole frame for a window the user hardly sees, so the frame is disabled and enabled
// without telling the widgets in it, its menus and docked windows included (one that joins it
// meanwhile is told both): it takes no input all the same. A widget that paints itself meanwhile
// does so in its disabled colours and is painted again there once the frame is enabled.
class VCmdProgressWindow::FrameLook : public QObject {
public:
    // except: the progress window, whose widgets are told.
    FrameLook(QWidget* frame, QWidget* except) : m_frame(frame), m_except(except)
    {
        if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
    }
    ~FrameLook() override
    {
        if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    }
    FrameLook(const FrameLook&) = delete;
    FrameLook& operator=(const FrameLook&) = delete;

    void SetEnabled(bool on)
    {
        if (!m_frame) return;
        m_quiet = true;
        m_enabling = on;
        m_frame->setEnabled(on);
        m_quiet = false;
        if (!on) return;
        m_untold.clear();
        for (const auto& kept : m_painted)
            if (kept.second.widget) kept.second.widget->update(kept.second.region);
        m_painted.clear();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type type = e->type();
        if ((type != QEvent::EnabledChange && type != QEvent::Paint) || !o->isWidgetType() || !m_frame) return false;
        auto* w = static_cast<QWidget*>(o);
        if (!InFrame(w)) return false;
        if (type == QEvent::EnabledChange) return m_quiet && Untold(w);
        if (!m_frame->isEnabled()) {
            // A widget freed meanwhile may leave its address to a new one.
            Painted& kept = m_painted[w];
            if (!kept.widget) kept = Painted{w, QRegion()};
            kept.region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }

private:
    // Whether w is spared the news: when disabled, any widget of the frame; when enabled, only
    // those spared when it was disabled, since one told then (a widget that joined the frame
    // meanwhile) must hear the frame is enabled again.
    bool Untold(QWidget* w)
    {
        if (!m_enabling) {
            m_untold[w] = w;
            return true;
        }
        const auto it = m_untold.find(w);
        return it != m_untold.end() && it->second == w;
    }

    bool InFrame(const QWidget* w) const
    {
        for (const QWidget* p = w; p; p = p->parentWidget()) {
            if (p == m_except) return false;
            if (p == m_frame) return true;
        }
        return false;
    }

    QPointer<QWidget> m_frame;
    QPointer<QWidget> m_except;
    bool m_quiet = false, m_enabling = false;
    // Freed widgets leave their addresses to new ones: a spared widget is known by its pointer.
    std::map<QWidget*, QPointer<QWidget>> m_untold;
    // What was painted in the disabled colours, no more: a frame painted behind a tool bar that
    // moved is painted again there, not all over.
    struct Painted {
        QPointer<QWidget> widget;
        QRegion region;
    };
    std::map<QWidget*, Painted> m_painted;
};

VCmdProgressWindow::VCmdProgressWindow() = default;

VCmdProgressWindow::~VCmdProgressWindow() { Close(); }

void VCmdProgressWindow::Open(VCadDialog* dlg, CWnd* parent)
{
    Close();
    if (!dlg) return;
    m_window = dlg;
    dlg->setWindowFlag(Qt::Tool);
    dlg->Create();
    if (parent && parent->GetWidget()) {
        m_frame = parent->GetWidget()->window();
        if (m_frame && m_frame != dlg) {
            m_look = std::make_unique<FrameLook>(m_frame, dlg);
            m_look->SetEnabled(false);
        }
    }
    dlg->setEnabled(true);
    dlg->show();
}

void VCmdProgressWindow::Close()
{
    if (!m_window) return;
    if (m_look) m_look->SetEnabled(true);
    m_look.reset();
    m_frame = nullptr;
    VCadDialog* w = m_window;
    m_window = nullptr;
    w->DestroyWindow();
    w->deleteLater();
}

void VCmdProgressWindow::Dispatch()
{
    if (m_dispatching) return;
    ++m_dispatching;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --m_dispatching;
}
