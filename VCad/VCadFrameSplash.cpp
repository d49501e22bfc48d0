/*
 * Shows at most one splash window at a time: ShowSplashScreen draws the picture, centres it on the
 * primary screen, fades it in and starts the timer that ends it. Shown() holds the one instance;
 * HideSplashScreen and the destructor both clear it, after which a new splash can be shown. The
 * timer, a key press and a button press all end in HideSplashScreen. EnableSplashScreen(true) has
 * to come first, or nothing is shown.
 */
#include "VCadFrameSplash.h"

#include "VCadDlgColor.h"
#include "VTextCodec.h"
#include "VWidgetColor.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {

// Handed out by reference so that callers can both test the pointer and assign it.
VCadSplash*& Shown()
{
    static VCadSplash* shown = nullptr;
    return shown;
}

bool& Enabled()
{
    static bool enabled = false;
    return enabled;
}

QColor Qc(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

} // namespace

QPixmap VCadSplashPicture()
{
    QPixmap picture(480, 240);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const COLORREF back = VCadGetDlgBkColor();
    QLinearGradient g(0, 0, 0, picture.height());
    g.setColorAt(0, Qc(VWidgetChgColorDarke(70, back)));
    g.setColorAt(1, Qc(VWidgetChgColorDarke(30, back)));
    p.fillRect(picture.rect(), g);
    p.setPen(Qt::white);
    QFont title = p.font();
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 50, picture.width(), 70), Qt::AlignCenter, QString::fromLatin1("AlvaneCAD"));
    QFont small = p.font();
    small.setPixelSize(16);
    // The font is copied from the painter while the bold title font is set, so bold has to be
    // switched off again.
    small.setBold(false);
    p.setFont(small);
    p.drawText(QRect(0, 130, picture.width(), 30), Qt::AlignCenter, VToQString("バージョン番号 ： 8.0.1-"));
    p.setPen(Qc(VWidgetChgColorLighte(30, back)));
    // A one pixel outline reaches one pixel past the rectangle's size, so 479 by 239 lands on the
    // last column and row of the 480 by 240 picture.
    p.drawRect(picture.rect().adjusted(0, 0, -1, -1));
    p.end();
    return picture;
}

VCadSplash::VCadSplash(QWidget* parent, const QPixmap& picture)
    : QSplashScreen(picture, Qt::WindowStaysOnTopHint | Qt::SplashScreen | Qt::WindowTransparentForInput),
      m_parent(parent)
{
    setObjectName(QString::fromLatin1("splash101"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The window under the cursor stays the program's own; any key or button press ends the
    // splash, on it or anywhere else in the program.
    qApp->installEventFilter(this);
}

VCadSplash::~VCadSplash()
{
    // Covers the delete made when the parent window goes, which does not pass through
    // HideSplashScreen.
    if (Shown() == this) Shown() = nullptr;
}

VCadSplash* VCadSplash::Current() { return Shown(); }

void VCadSplash::EnableSplashScreen(bool enable) { Enabled() = enable; }

bool VCadSplash::IsSplashEnabled() { return Enabled(); }

void VCadSplash::ShowSplashScreen(QWidget* parent)
{
    if (!Enabled() || Shown()) return;
    const QPixmap picture = VCadSplashPicture();
    if (picture.isNull()) return;
    auto* splash = new VCadSplash(parent, picture);
    Shown() = splash;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        splash->move(screen->geometry().center() - QPoint(picture.width() / 2, picture.height() / 2));
    // The splash never outlives the window it was shown for.
    if (parent) QObject::connect(parent, &QObject::destroyed, splash, [splash] { delete splash; });
    // Screens without window opacity (the headless ones) show the picture at once.
    const QString platform = QGuiApplication::platformName();
    const bool fades = platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    if (fades) splash->setWindowOpacity(0.0);
    splash->show();
    if (fades) {
        auto* fade = new QPropertyAnimation(splash, "windowOpacity", splash);
        fade->setDuration(kFadeMs);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    QPointer<VCadSplash> alive(splash);
    // Counted from the show, so the fade is included: 2000 + 2000 ms. With the splash as context
    // the call is dropped once the splash is deleted.
    QTimer::singleShot(kFadeMs + kShowMs, splash, [alive] {
        if (alive) alive->HideSplashScreen();
    });
}

void VCadSplash::HideSplashScreen()
{
    qApp->removeEventFilter(this);
    if (Shown() == this) Shown() = nullptr;
    if (m_parent) m_parent->update();
    hide();
    // Deleted later, not at once, because eventFilter still uses the object after this method
    // returns.
    deleteLater();
}

bool VCadSplash::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: HideSplashScreen(); break;
    default: break;
    }
    // The press is not swallowed: it ends the splash and still reaches the widget it was meant
    // for.
    return QSplashScreen::eventFilter(watched, event);
}

void VCadSplash::keyPressEvent(QKeyEvent*) { HideSplashScreen(); }

void VCadSplash::mousePressEvent(QMouseEvent*) { HideSplashScreen(); }
