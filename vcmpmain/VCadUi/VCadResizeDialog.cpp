/*
 * Stretches and moves controls as the dialog grows beyond the size it had at initialisation, and
 * keeps its place on the screen under a name. OnInitDialog records that size and makes SetResize
 * usable; Layout then recomputes the anchored controls from their first geometry at each resize.
 * AutoLoadPlacement must come after OnInitDialog, which empties the name that OnDestroy saves
 * under.
 */
#include "VCadResizeDialog.h"

#include "VSysReg.h"

#include <QGuiApplication>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>

#include <climits>
#include <cstdint>
#include <vector>

V_IMPLEMENT_DYNAMIC(VCadResizeDialog, VCadDialog)

namespace {

// topLeft and bottomRight are the shares of the dialog's growth that each corner takes; base is
// the rectangle before any growth.
struct Anchor {
    QPointer<QWidget> control;
    QRect base;
    VCadResizePoint topLeft;
    VCadResizePoint bottomRight;
};

// Stored as four int32: x, y, width, height.
constexpr const char* kPlacementValue = "Rect";

} // namespace

struct VCadResizeDialog::Data {
    std::vector<Anchor> anchors;
    QSize base;
    bool ready = false;
    CString autoName;
};

VCadResizeDialog::VCadResizeDialog(UINT templateId, CWnd* parent) : VCadDialog(templateId, parent), m_r(new Data) {}

VCadResizeDialog::VCadResizeDialog(const VDlgTemplate& t, CWnd* parent) : VCadDialog(t, parent), m_r(new Data) {}

VCadResizeDialog::~VCadResizeDialog() = default;

BOOL VCadResizeDialog::OnInitDialog()
{
    m_r->anchors.clear();
    m_r->autoName.Empty();
    m_r->base = size();
    setMinimumSize(m_r->base);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizeGripEnabled(true);
    m_r->ready = true;
    return VCadDialog::OnInitDialog();
}

BOOL VCadResizeDialog::SetResize(int id, const VCadResizePoint& topLeft, const VCadResizePoint& bottomRight)
{
    return SetResize(GetDlgItem(id), topLeft, bottomRight);
}

BOOL VCadResizeDialog::SetResize(QWidget* control, const VCadResizePoint& topLeft, const VCadResizePoint& bottomRight)
{
    if (!control || !m_r->ready) return FALSE;
    // A control not anchored before still stands where the template put it.
    QRect base = control->geometry();
    // Anchoring again keeps the first rectangle, since the current one may already include growth
    // that Layout would add a second time.
    for (auto it = m_r->anchors.begin(); it != m_r->anchors.end(); ++it) {
        if (it->control == control) {
            base = it->base;
            m_r->anchors.erase(it);
            break;
        }
    }
    m_r->anchors.push_back({control, base, topLeft, bottomRight});
    Layout();
    return TRUE;
}

void VCadResizeDialog::Layout()
{
    if (!m_r->ready) return;
    const int dx = width() - m_r->base.width();
    const int dy = height() - m_r->base.height();
    for (const Anchor& a : m_r->anchors) {
        if (!a.control) continue;
        const int left = a.base.left() + qRound(dx * a.topLeft.x());
        const int top = a.base.top() + qRound(dy * a.topLeft.y());
        // With a base width of 400 and a dialog now 500 wide, dx is 100. A control at 10, 80 wide,
        // with shares 0 and 1 spans 10 to 190.
        const int right = a.base.left() + a.base.width() + qRound(dx * a.bottomRight.x());
        const int bottom = a.base.top() + a.base.height() + qRound(dy * a.bottomRight.y());
        a.control->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
}

void VCadResizeDialog::resizeEvent(QResizeEvent* event)
{
    VCadDialog::resizeEvent(event);
    Layout();
}

BOOL VCadResizeDialog::LoadPlacement(const CString& name)
{
    std::int32_t v[4] = {0, 0, 0, 0};
    if (!VSysGetUserReg(VCADRESIZE_PLACEMENT_SECTION, name, kPlacementValue, v, sizeof v)) return FALSE;
    if (VSysSizeUserReg(VCADRESIZE_PLACEMENT_SECTION, name, kPlacementValue) != sizeof v) return FALSE;
    const QSize smallest = minimumSize();
    // Raised to the minimum where needed: a stored 200 by 150 with a minimum of 400 by 300 becomes
    // 400 by 300.
    const QSize wanted(std::max(v[2], smallest.width()), std::max(v[3], smallest.height()));
    if (v[2] <= 0 || v[3] <= 0 || v[2] > 20000 || v[3] > 20000) return FALSE;
    resize(wanted);
    // A position off every screen (a monitor since removed) is not taken, nor one whose far side
    // lies beyond the coordinates a window can have.
    if (std::int64_t(v[0]) + wanted.width() > INT_MAX || std::int64_t(v[1]) + wanted.height() > INT_MAX) return TRUE;
    const QRect frame(QPoint(v[0], v[1]), wanted);
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(frame)) {
            move(v[0], v[1]);
            break;
        }
    }
    // TRUE even when no screen met the rectangle; the size was taken by then.
    return TRUE;
}

BOOL VCadResizeDialog::SavePlacement(const CString& name)
{
    const QRect g = geometry();
    // pos() counts the window frame as move() does, while the size leaves it out as resize() does,
    // so saving and loading do not shift the window.
    const std::int32_t v[4] = {pos().x(), pos().y(), g.width(), g.height()};
    return VSysSetUserReg(VCADRESIZE_PLACEMENT_SECTION, name, kPlacementValue, v, sizeof v) ? TRUE : FALSE;
}

void VCadResizeDialog::AutoLoadPlacement(const CString& name)
{
    // Kept even when nothing was stored yet, so the first closing creates the value.
    m_r->autoName = name;
    LoadPlacement(name);
}

void VCadResizeDialog::OnDestroy()
{
    if (!m_r->autoName.IsEmpty()) SavePlacement(m_r->autoName);
    VCadDialog::OnDestroy();
}
