#pragma once
// The splash window shown while the frame is made: a picture the program draws, faded in, that
// goes after a while or at a key or mouse press and lets the main window repaint.

#include <QSplashScreen>

class QWidget;

class VCadSplash : public QSplashScreen {
public:
    static constexpr int kFadeMs = 2000;
    static constexpr int kShowMs = 2000;

    // Nothing when splashes are off or one is shown already.
    static void ShowSplashScreen(QWidget* parent);
    // The splash now shown, null when none.
    static VCadSplash* Current();
    // Splashes are off until the program switches them on.
    static void EnableSplashScreen(bool enable);
    static bool IsSplashEnabled();

    ~VCadSplash() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    explicit VCadSplash(QWidget* parent, const QPixmap& picture);
    // Goes, and the main window repaints.
    void HideSplashScreen();

    QWidget* m_parent = nullptr;
};

// The picture of the splash window.
QPixmap VCadSplashPicture();
