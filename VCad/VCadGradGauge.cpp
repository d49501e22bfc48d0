/*
 * Keeps a small slider in step with the gauge of the page's current gradient face record. ResetSel
 * brings the record's value to the slider silently, and OnMoved carries the user's choice the
 * other way. MakeAction packs the slider for a command bar, and paintEvent adds the quarter marks.
 */
#include "VCadGradGauge.h"

#include "VCElmAttr.h"
#include "VCadFaceAttr.h"
#include "VDocMgr.h"
#include "VTextCodec.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWidgetAction>

namespace {

constexpr int kTicks[] = {25, 50, 75};
constexpr int kBorder = 3;

} // namespace

VCadGradGauge::VCadGradGauge(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    setObjectName(QString::fromLatin1("gradGauge%1").arg(kId));
    // Set before the value, because a slider's range first ends at 99 and 100 would be cut to
    // that.
    setRange(1, 100);
    setValue(100);
    setPageStep(25);
    setSingleStep(1);
    setTracking(false);
    setFixedSize(100, 16);
    setToolTip(VToQString(CString("グラデーションケージ")));
    // Connected last, so that the starting value of 100 is not taken for a choice of the user.
    connect(this, &QSlider::valueChanged, this, &VCadGradGauge::OnMoved);
}

void VCadGradGauge::ResetSel()
{
    const VCElmFace* f = m_pMan ? m_pMan->GetFAttr(-1) : nullptr;
    if (!f) return;
    // Without the blocker setValue would call OnMoved, and merely showing the record would count
    // as a face choice.
    const QSignalBlocker quiet(this);
    setValue(f->scale);
    update();
}

void VCadGradGauge::OnMoved(int value) { VCadFaceChooseGauge(m_pMan, m_pBars, value); }

QWidgetAction* VCadGradGauge::MakeAction(QObject* parent)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    // The layout makes the box the slider's parent and the action owns the box, so the slider goes
    // with the action.
    layout->addWidget(this);
    auto* action = new QWidgetAction(parent);
    action->setDefaultWidget(box);
    action->setText(toolTip());
    action->setData(kId);
    return action;
}

void VCadGradGauge::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    // The marks stand at the quarters, under the groove where the handle's centre would be.
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    // The handle's centre travels the groove less one handle width.
    const int span = groove.width() - handle.width();
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    for (int tick : kTicks) {
        // With a span of 88, tick 50 is 49/99 of the way from 1 to 100, which rounds to 44 pixels.
        const int x =
            groove.x() + handle.width() / 2 + QStyle::sliderPositionFromValue(minimum(), maximum(), tick, span);
        p.drawLine(x, height() - 3, x, height() - 1);
    }
}
