#pragma once
// Answering the modal dialogs a change command opens (the area-mode dialog), as the user would.

#include "VCadTestWhenShown.h"
#include "VTextCodec.h"

#include <QPushButton>

// Presses the button of the next modal dialog whose text is given, once the dialog is up.
inline void AnswerModal(const char* button)
{
    vcadtest::WhenModal([button](QWidget* dlg) {
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->text() == VToQString(button)) {
                b->click();
                return;
            }
    });
}
