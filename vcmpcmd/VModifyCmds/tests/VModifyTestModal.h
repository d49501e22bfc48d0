#pragma once
// Answering the modal dialogs a change command opens (the area-mode dialog), as the user would.

#include "VTextCodec.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

// Presses the button of the next modal dialog whose text is given.
inline void AnswerModal(const char* button)
{
    QTimer::singleShot(0, [button] {
        QWidget* dlg = QApplication::activeModalWidget();
        if (!dlg) return;
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == VToQString(button)) {
                b->click();
                return;
            }
    });
}
