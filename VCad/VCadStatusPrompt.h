#pragma once
// The message field of the status bar: the running command's prompt or the idle text. A prompt
// longer than the room the fields beside it leave is shown up to an ellipsis, never cut silently,
// and the field's tooltip always holds the whole text.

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

protected:
    void paintEvent(QPaintEvent* event) override;
};
