#pragma once
// The message field of the status bar: the running command's prompt or the idle text. It takes
// the room its text needs from the padding of the fields beside it; a prompt longer than even that
// room is shown up to an ellipsis, never cut silently, and the tooltip always holds the whole text.

#include <QLabel>

class VCadStatusPrompt : public QLabel {
public:
    explicit VCadStatusPrompt(QWidget* parent = nullptr);

    void SetPrompt(const QString& text);
    // 1 while the whole text fits the field.
    int IsWhole() const;

    // Asks for the whole text's width, but may be squeezed to a few characters, so that a long
    // prompt never widens the window.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The room the text needs, up to what the bar can give beside the other fields' least widths.
    void FitTo(int room);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A field of the status bar beside the message: as wide as its blank text of blanks characters
// while there is room, and never narrower than its own text.
class VCadStatusField : public QLabel {
public:
    VCadStatusField(const QString& text, int blanks, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_blanks;
};
