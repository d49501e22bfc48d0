#include "VCadStatusPrompt.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

VCadStatusPrompt::VCadStatusPrompt(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void VCadStatusPrompt::SetPrompt(const QString& text)
{
    // The idle text is put back at the end of every command: the same text asks for no new
    // layout of the bar, which would repaint every field of it.
    const bool same = text == this->text();
    setText(text);
    setToolTip(text);
    if (!same) updateGeometry();
}

int VCadStatusPrompt::IsWhole() const
{
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width() ? 1 : 0;
}

void VCadStatusPrompt::FitTo(int room)
{
    const int need = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 4;
    setMinimumWidth(std::max(0, std::min(need, room)));
}

QSize VCadStatusPrompt::sizeHint() const
{
    const QSize least = minimumSizeHint();
    return QSize(std::max(least.width(), fontMetrics().horizontalAdvance(text()) + 2 * margin() + 4), least.height());
}

QSize VCadStatusPrompt::minimumSizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    return QSize(fm.horizontalAdvance(QLatin1Char('M')) * 6, QLabel::minimumSizeHint().height());
}

void VCadStatusPrompt::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = contentsRect().adjusted(margin(), 0, -margin(), 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, r.width());
    style()->drawItemText(&p, r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, palette(), isEnabled(), shown,
                          foregroundRole());
}

VCadStatusField::VCadStatusField(const QString& text, int blanks, QWidget* parent)
    : QLabel(text, parent), m_blanks(blanks)
{}

QSize VCadStatusField::sizeHint() const
{
    const QSize own = QLabel::sizeHint();
    return QSize(std::max(own.width(), m_blanks * fontMetrics().horizontalAdvance(QLatin1Char(' '))), own.height());
}

QSize VCadStatusField::minimumSizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(text()) + 2 * margin(), QLabel::minimumSizeHint().height());
}
