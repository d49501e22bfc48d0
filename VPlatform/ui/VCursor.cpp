/*
 * Maps cursor ids to shared Qt cursors and applies a chosen one to a widget. The request scope
 * names the target window for SetCursor; the last shape set is remembered apart from any widget,
 * so GetCursor does not ask Qt.
 */
#include "VCursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include <map>
#include <memory>

namespace {
HWND g_requestWindow = nullptr;
HCURSOR g_current = nullptr;
} // namespace

HCURSOR VLoadStandardCursor(int id)
{
    static std::map<int, std::unique_ptr<QCursor>> cursors;
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (id) {
    case IDC_IBEAM: shape = Qt::IBeamCursor; break;
    case IDC_WAIT: shape = Qt::WaitCursor; break;
    case IDC_CROSS: shape = Qt::CrossCursor; break;
    case IDC_UPARROW: shape = Qt::UpArrowCursor; break;
    case IDC_SIZEALL: shape = Qt::SizeAllCursor; break;
    case IDC_SIZENWSE: shape = Qt::SizeFDiagCursor; break;
    case IDC_SIZENESW: shape = Qt::SizeBDiagCursor; break;
    case IDC_SIZEWE: shape = Qt::SizeHorCursor; break;
    case IDC_SIZENS: shape = Qt::SizeVerCursor; break;
    case IDC_NO: shape = Qt::ForbiddenCursor; break;
    case IDC_HAND: shape = Qt::PointingHandCursor; break;
    // Resetting id makes unknown ids share the arrow's slot: 7 is stored under 32512, so the map
    // stays bounded.
    default: id = IDC_ARROW; break;
    }
    auto& slot = cursors[id];
    if (!slot) slot = std::make_unique<QCursor>(shape);
    return slot.get();
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR old = g_current;
    // Recorded even when no widget is found below to take the shape.
    g_current = cursor;
    QWidget* target = g_requestWindow ? g_requestWindow : QApplication::widgetAt(QCursor::pos());
    if (target) target->setCursor(cursor ? *cursor : QCursor(Qt::BlankCursor));
    return old;
}

HCURSOR GetCursor() { return g_current; }

// Scopes nest: each restores the window it replaced, so they must end in reverse order.
VCursorRequestScope::VCursorRequestScope(HWND window) : m_previous(g_requestWindow) { g_requestWindow = window; }

VCursorRequestScope::~VCursorRequestScope() { g_requestWindow = m_previous; }
