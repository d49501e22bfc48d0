#include "VCadCommandIcon.h"

#include "VCadCommandPicture.h"
#include "VTextCodec.h"

#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <utility>

namespace {

long g_shown = 0;

// The drawn icons by command and caption: a command on a bar, in a menu and in a group popup
// shows one drawing. UI thread only, as the widgets that ask are. Never freed: its pixmaps would
// outlive the application object at exit.
QIcon DrawnIcon(UINT id, const CString& caption)
{
    static auto* const drawn = new QHash<QPair<UINT, QString>, QIcon>;
    const QPair<UINT, QString> key(id, VToQString(caption));
    const auto it = drawn->constFind(key);
    if (it != drawn->constEnd()) return *it;
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(VCadCommandPicture(id, caption, size)));
    drawn->insert(key, icon);
    return icon;
}

// Stands for the icon of pictures until something asks for its sizes, a pixmap or a paint, then
// answers as that icon does, through its own calls: Qt then picks and scales the same picture.
class LazyEngine : public QIconEngine {
public:
    LazyEngine(UINT id, const CString& caption) : m_id(id), m_caption(caption) {}

    QIconEngine* clone() const override
    {
        auto* copy = new LazyEngine(m_id, m_caption);
        copy->m_icon = m_icon;
        return copy;
    }
    QString key() const override { return QStringLiteral("VCadCommandIcon"); }
    // Every command has a picture, its drawing or its caption's tile: known without drawing it.
    bool isNull() override { return false; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is the one the icon's own paint aligned for the picture's size already.
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels; the icon's call takes it in its own and the scale apart.
        const QSize logical = scale > 0 ? size / scale : size;
        return Icon().pixmap(logical, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }

private:
    const QIcon& Icon()
    {
        if (m_icon.isNull()) {
            m_icon = DrawnIcon(m_id, m_caption);
            ++g_shown;
        }
        return m_icon;
    }

    UINT m_id;
    CString m_caption;
    QIcon m_icon;
};

} // namespace

QIcon VCadCommandIcon(UINT id, const CString& caption) { return QIcon(new LazyEngine(id, caption)); }

long VCadCommandIconsShown() { return g_shown; }
