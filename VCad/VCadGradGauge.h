#pragma once
// The gradient gauge of the face bar: a slider from 1 to 100 whose position is the gauge byte of
// the page's current gradient face record, the strength new gradient faces are drawn with. A move
// is a face choice (VCadFaceChooseGauge): the record takes the position, the face samples redraw,
// the running commands hear it and, unless a running command owns the selection, the selected
// gradient faces take it in one undo step. A drag is one move, made when the handle is let go, so
// that it is one step of the undo history and not one for every position passed over.

#include "VCmdIds.h"
#include "VTypes.h"

#include <QSlider>

class QWidgetAction;
class VDocMgr;
struct VCadAttrBars;

class VCadGradGauge : public QSlider {
    Q_OBJECT
public:
    static constexpr UINT kId = VCMD_ATTRBAR_GAUGE;
    explicit VCadGradGauge(QWidget* parent = nullptr);

    // Not owned; null until the frame binds the view's manager.
    VDocMgr* m_pMan = nullptr;
    VCadAttrBars* m_pBars = nullptr;

    // Takes the current gradient face record's gauge, telling nobody.
    void ResetSel();
    // The gauge as a command-bar entry, with its border.
    QWidgetAction* MakeAction(QObject* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnMoved(int value);
};
