#pragma once
// The small popup beside the cursor that names the command a button-drag gesture would run.

#include "CGdiObject.h"
#include "CString.h"
#include "VTypes.h"

#include <QWidget>
#include <memory>

class VCanvasOPHint : public QWidget {
public:
    struct Record {
        CString text;
        int width = 0;
        int height = 0;
        COLORREF backColour = RGB(128, 220, 255);
        int fontHeight = 17;
        std::unique_ptr<CFont> font;
    };

    explicit VCanvasOPHint(QWidget* parent);
    ~VCanvasOPHint() override;

    // Makes the font of that height; the popup stays hidden.
    BOOL Create(int fontHeight);
    // Stores the text, sizes the popup from it and shows it below the cursor without activation.
    void Show(const CString& text);
    const Record& Data() const { return m_rec; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceAndShow();

    Record m_rec;
};
