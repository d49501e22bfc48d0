#include "VCadCommandIcon.h"

#include "VCadCommandPicture.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <map>
#include <utility>

namespace {

long g_shown = 0;

// The sizes of a command's pictures, in the order the icon drawn at once took them.
constexpr int kSizes[] = {16, 24, 32};
constexpr int kCount = 3;

// A command's pictures, each drawn the first time an icon of the command is asked for that size:
// a bar shows one size of its buttons' icons, and drawing all three took two thirds of the
// pictures' time at the start.
struct Pictures {
    QPixmap drawn[kCount];
    QIcon alone[kCount];
    QIcon all;
};

// By command and caption: a command on a bar, in a menu and in a group popup shows one drawing.
// UI thread only, as the widgets that ask are; a map, so that an icon keeps its entry's address.
// Never freed: its pixmaps would outlive the application object at exit.
Pictures* PicturesOf(UINT id, const CString& caption)
{
    static auto* const pictures = new std::map<std::pair<UINT, QString>, Pictures>;
    return &(*pictures)[std::make_pair(id, VToQString(caption))];
}

// The picture a QIcon of the three pictures picks for a request of `size` pixels: the smallest
// whose area is at least the size's, or else the largest.
int PickedPicture(const QSize& size)
{
    const long long area = static_cast<long long>(size.width()) * size.height();
    for (int k = 0; k < kCount; ++k)
        if (static_cast<long long>(kSizes[k]) * kSizes[k] >= area) return k;
    return kCount - 1;
}

// Stands for the icon of pictures until something asks for its sizes, a pixmap or a paint, then
// answers as the icon of the three pictures does, through its own calls: at one device pixel to
// the pixel through the one picture it would pick, drawn alone, so that Qt scales and shades the
// same picture; at other ratios, and for the list of sizes, through the three.
class LazyEngine : public QIconEngine {
public:
    LazyEngine(UINT id, const CString& caption) : m_id(id), m_caption(caption) {}

    QIconEngine* clone() const override
    {
        auto* copy = new LazyEngine(m_id, m_caption);
        copy->m_pictures = m_pictures;
        return copy;
    }
    QString key() const override { return QStringLiteral("VCadCommandIcon"); }
    // Every command has a picture, its drawing or its caption's tile: known without drawing it.
    bool isNull() override { return false; }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPaintDevice* device = painter->device();
        const bool plain = !(qApp->devicePixelRatio() > 1.0) && !(device && device->devicePixelRatio() > 1.0);
        // The rect is the one the icon's own paint aligned for the picture's size already.
        Icon(rect.size(), plain).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon(size, !(qApp->devicePixelRatio() > 1.0)).actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon(size, true).pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels; the icon's call takes it in its own and the scale apart.
        const QSize logical = scale > 0 ? size / scale : size;
        return Icon(logical, !(scale > 1.0)).pixmap(logical, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return All().availableSizes(mode, state);
    }

private:
    Pictures& Shown()
    {
        if (!m_pictures) {
            m_pictures = PicturesOf(m_id, m_caption);
            ++g_shown;
        }
        return *m_pictures;
    }
    const QPixmap& Drawn(int k)
    {
        Pictures& p = Shown();
        if (p.drawn[k].isNull()) p.drawn[k] = QPixmap::fromImage(VCadCommandPicture(m_id, m_caption, kSizes[k]));
        return p.drawn[k];
    }
    const QIcon& All()
    {
        Pictures& p = Shown();
        if (p.all.isNull())
            for (int k = 0; k < kCount; ++k) p.all.addPixmap(Drawn(k));
        return p.all;
    }
    // plain: one device pixel to the pixel, where the picture picked for `size` is the one shown.
    const QIcon& Icon(const QSize& size, bool plain)
    {
        if (!plain) return All();
        const int k = PickedPicture(size);
        Pictures& p = Shown();
        if (p.alone[k].isNull()) p.alone[k].addPixmap(Drawn(k));
        return p.alone[k];
    }

    UINT m_id;
    CString m_caption;
    Pictures* m_pictures = nullptr;
};

} // namespace

QIcon VCadCommandIcon(UINT id, const CString& caption) { return QIcon(new LazyEngine(id, caption)); }

long VCadCommandIconsShown() { return g_shown; }
