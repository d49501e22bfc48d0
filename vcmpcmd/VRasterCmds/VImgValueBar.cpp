/*
 * Keeps a scroll bar, a number box and a value held elsewhere in step. The value is read through
 * m_get and written through m_set; Show copies it to both widgets, while Moved and Left store the
 * user's input, call Show and then m_changed. Init must run first, as it supplies the callbacks.
 */
#include "VImgValueBar.h"

#include "VCanvas.h"
#include "VDocMgr.h"
#include "VEdit.h"

#include <QScrollBar>

#include <algorithm>
#include <cmath>

void VImgValueBar::Init(QScrollBar* bar, VEdit* edit, int range, int digits, std::function<double()> get,
                        std::function<void(double)> set, std::function<void()> changed)
{
    m_bar = bar;
    m_edit = edit;
    m_range = range;
    m_digits = digits;
    m_get = std::move(get);
    m_set = std::move(set);
    m_changed = std::move(changed);
    if (m_bar) {
        m_bar->setRange(0, 2 * range);
        m_bar->setSingleStep(1);
        m_bar->setPageStep(10);
        // The handlers capture this, so the object must stay at its address while the widgets can
        // signal.
        QObject::connect(m_bar, &QScrollBar::valueChanged, m_bar, [this](int v) { Moved(v); });
    }
    if (m_edit) {
        // The box takes any number while it is typed; leaving it clamps to the range.
        if (digits > 0)
            m_edit->SetInitDouble(-1e9, 1e9, digits, -1);
        else
            m_edit->SetInitInt(-999999, 999999);
        QObject::connect(m_edit, &QLineEdit::editingFinished, m_edit, [this] { Left(); });
    }
    Show();
}

void VImgValueBar::Show()
{
    const double v = m_get();
    // setValue emits valueChanged, which would otherwise enter Moved and run m_changed as if the
    // user had moved the bar.
    m_filling = true;
    if (m_bar) m_bar->setValue(static_cast<int>(std::trunc(v)) + m_range);
    if (m_edit) {
        if (m_digits > 0)
            m_edit->SetDouble(v);
        else
            m_edit->SetInt(static_cast<int>(v));
    }
    m_filling = false;
}

void VImgValueBar::Moved(int position)
{
    if (m_filling) return;
    const double v = m_get();
    // With range 100 and value 3.25, position 105 stores 0.25 + 5 = 5.25.
    m_set((v - std::trunc(v)) + (position - m_range));
    Show();
    if (m_changed) m_changed();
}

void VImgValueBar::Left()
{
    if (m_filling || !m_edit) return;
    const double typed = m_digits > 0 ? m_edit->GetDouble() : m_edit->GetInt();
    const double v = std::min(std::max(typed, -static_cast<double>(m_range)), static_cast<double>(m_range));
    m_set(v);
    Show();
    if (m_changed) m_changed();
}

void VImgDlgSend(VDocMgr* manager, unsigned code)
{
    VCanvas* view = manager ? manager->GetView() : nullptr;
    // The top command has the last index: 2 of 3.
    if (view && view->GetCmdEventNum() > 0) view->CmdViewMessage(view->GetCmdEventNum() - 1, code, 0, 0);
}
