/*
 * Gives the canvas tests a shown view, a way to drive it and records to check. A test usually
 * calls MakeView, passes a new LogEvent to CmdRun and calls Flush so that the queued messages are
 * delivered. It then steers a Mouse over the view and compares logs, counters or the screen image.
 * LogEvent writes to a log it is given by pointer, so several commands can share one log and show
 * their relative order, while TestView keeps its own.
 */
#pragma once
// A view and command objects that record what reaches them, and mouse and key events sent to the
// real widget as the window system would deliver them.

#include "CDC.h"
#include "VCanvas.h"
#include "VCanvasEvent.h"
#include "VCapture.h"
#include "VPostMessage.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

using CallLog = std::vector<std::string>;

inline std::string Pt(const VPt& p)
{
    std::ostringstream s;
    // Six significant digits, not six decimals: 1234.5678 is written as 1234.57 and 1234567 as
    // 1.23457e+06, so small differences between large coordinates do not show in the text.
    s.precision(6);
    s << p.x << "," << p.y;
    return s.str();
}

// A command object that writes every call it receives into a shared log.
class LogEvent : public VCanvasEvent {
public:
    LogEvent(const char* name, CallLog* log) : m_name(name), m_log(log) {}
    // Destruction is logged too, so the log has to outlive the command; tests declare it before
    // the view or frame that runs the command.
    ~LogEvent() override { Add("delete"); }
    void Begin() override { Add("Begin"); }
    void End() override { Add("End"); }
    // Paints are counted but not logged, so an extra repaint does not disturb an expected sequence
    // of entries.
    void OnPaint(CDC*) override { ++paints; }
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override
    {
        Add("mouse " + std::to_string(msg) + " " + std::to_string(keys));
        lastPaper = paper;
        lastUser = user;
        mousePapers.push_back(paper);
    }
    int OnSnap(VPt* paper, VPt* user) override
    {
        Add("snap");
        if (snapTo) {
            *paper = *snapTo;
            *user = *snapTo;
        }
        // The result does not depend on snapTo: by default it is 1 with both points left as they
        // came.
        return snapResult;
    }
    void OnRubber(CDC* dc, const VPt& paper, const VPt& user, int erase) override
    {
        // Counted before the early return, so erasing calls and calls without a DC are included.
        ++rubbers;
        if (!drawRubber || !dc) return;
        // A line from the origin of the paper to the cursor, its own inverse.
        const int saved = dc->SaveDC();
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        dc->SelectObject(&pen);
        // With this mode each pixel becomes NOT (pen XOR pixel). The red pen turns white into red,
        // and a second pass turns that red back into white, which is why the erase flag can be
        // ignored.
        dc->SetROP2(R2_NOTXORPEN);
        // The end points come from the current matrix, so a band is erased exactly only if PCMat
        // is the same as when it was drawn.
        const VPt a = VPt{0, 0} * view->PCMat(), b = paper * view->PCMat();
        dc->MoveTo(static_cast<int>(a.x), static_cast<int>(a.y));
        dc->LineTo(static_cast<int>(b.x), static_cast<int>(b.y));
        // Puts the previous pen back before the local pen is destroyed at the end of the scope.
        dc->RestoreDC(saved);
    }
    int OnKeyDown(UINT key, UINT, UINT) override
    {
        Add("keydown " + std::to_string(key));
        return consumeKeys;
    }
    int OnKeyUp(UINT key, UINT, UINT) override
    {
        Add("keyup " + std::to_string(key));
        return consumeKeys;
    }
    void OnViewCommand(UINT id) override { Add("viewcmd " + std::to_string(id)); }
    void OnCmdMessage(UINT code, WPARAM, LPARAM) override { Add("msg " + std::to_string(code)); }

    // The sector count is also the on/off switch: 0 gives command ID 0, while with 4 sectors,
    // sector 2 gives 502. The right button counts from 600 and TestView from 700, so a logged run
    // ID tells who supplied it.
    UINT GetLButtonMouseMoveMode() override { return lSectors; }
    UINT GetLButtonMouseMoveCmdID(int sector) override { return lSectors ? 500 + sector : 0; }
    UINT GetRButtonMouseMoveMode() override { return rSectors; }
    UINT GetRButtonMouseMoveCmdID(int sector) override { return rSectors ? 600 + sector : 0; }
    CString GetRButtonMouseMoveCmdTitle(int) override { return rSectors ? CString("R") : CString(); }
    void ButtonMouseMoveRun(UINT id) override { Add("run " + std::to_string(id)); }

    void Add(const std::string& what)
    {
        // A null log or quiet drops the text only; the counters and the stored points are still
        // updated.
        if (m_log && !quiet) m_log->push_back(m_name + " " + what);
    }

    // Must be set before drawRubber is turned on, because OnRubber uses it without a check.
    VCanvas* view = nullptr;
    int paints = 0;
    int rubbers = 0;
    bool drawRubber = false;
    bool quiet = false;
    int consumeKeys = 0;
    int snapResult = 1;
    // Not owned; the point must stay alive while snapping can occur.
    const VPt* snapTo = nullptr;
    UINT lSectors = 0;
    UINT rSectors = 0;
    VPt lastPaper, lastUser;
    std::vector<VPt> mousePapers;

private:
    std::string m_name;
    CallLog* m_log;
};

// The view with its protected parts reachable and its hooks recorded.
class TestView : public VCanvas {
public:
    using VCanvas::CmdStart;
    using VCanvas::GetButtonMouseMoveCmdMode;
    using VCanvas::GetNowVCanvasEvent;
    using VCanvas::GetViewRectMode;
    using VCanvas::OnSize;
    using VCanvas::Scrolling;
    using VCanvas::SetScrollBar;
    using VCanvas::UpdateMat;

    void OnVCVMouseEvent(UINT msg, UINT flags, CPoint p) override
    {
        log.push_back("view " + std::to_string(msg) + " " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void OnVCVKeyEventDown(UINT msg, UINT key, UINT, UINT) override
    {
        log.push_back("viewkey " + std::to_string(msg) + " " + std::to_string(key));
    }
    void OnVCVDraw(CDC* dc, const VMatrix&) override
    {
        ++draws;
        // Read inside the hook because the value holds only during the drawing: after the rebuilds
        // in the RebuildRequests test it is 0 again, though the hook saw 1.
        drawOK.push_back(IsBmpDrawOK());
        if (drawHook) drawHook(dc);
    }
    BYTE MouseWheel() override { return wheel; }
    BYTE MouseWheelShift() override { return wheelShift; }
    BYTE MouseWheelCtrl() override { return wheelCtrl; }
    COLORREF GetBackCol() override { return backCol; }
    COLORREF GetPaperCol() override { return paperCol; }
    BYTE GetZoomRectMode() override { return zoomRectMode; }
    UINT GetLButtonMouseMoveMode() override { return lSectors; }
    UINT GetLButtonMouseMoveCmdID(int sector) override { return lSectors ? 700 + sector : 0; }
    CString GetLButtonMouseMoveCmdTitle(int) override { return lSectors ? CString("L") : CString(); }
    void ButtonMouseMoveRun(UINT id) override { log.push_back("viewrun " + std::to_string(id)); }

    CallLog log;
    int draws = 0;
    std::vector<int> drawOK;
    std::function<void(CDC*)> drawHook;
    BYTE wheel = 1, wheelShift = 0, wheelCtrl = 2;
    COLORREF backCol = RGB(255, 255, 255);
    COLORREF paperCol = RGB(255, 255, 255);
    BYTE zoomRectMode = 0;
    UINT lSectors = 0;
};

// Mouse events at client points of the view, with the cursor moved there first.
class Mouse {
public:
    explicit Mouse(VCanvas* v) : view(v) {}
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* vp = view->viewport();
        const QPoint g = vp->mapToGlobal(p);
        // Wheel takes its position from the cursor, so the last event sent here decides where the
        // next wheel turn lands.
        QCursor::setPos(g);
        // The set is updated before the event is built, so a press already contains its own button
        // and a release no longer does. Pressing left, then right, then releasing left leaves only
        // right.
        if (type == QEvent::MouseButtonPress) buttons |= button;
        if (type == QEvent::MouseButtonRelease) buttons &= ~button;
        QMouseEvent e(type, QPointF(p), QPointF(g), button, buttons, mods);
        QApplication::sendEvent(vp, &e);
    }
    void Move(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A move has no button of its own; held buttons travel in the stored set, so a drag is
        // Press, Move, Release on the same Mouse.
        Send(QEvent::MouseMove, QPoint(x, y), Qt::NoButton, mods);
    }
    void Press(int x, int y, Qt::MouseButton b = Qt::LeftButton) { Send(QEvent::MouseButtonPress, QPoint(x, y), b); }
    void Release(int x, int y, Qt::MouseButton b = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonRelease, QPoint(x, y), b);
    }
    bool Wheel(int delta, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* vp = view->viewport();
        const QPoint local = vp->mapFromGlobal(QCursor::pos());
        // The turn is given as a vertical angle delta, with the pixel delta left empty.
        QWheelEvent e(QPointF(local), QPointF(QCursor::pos()), QPoint(), QPoint(0, delta), buttons, mods,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &e);
        return e.isAccepted();
    }
    VCanvas* view;
    Qt::MouseButtons buttons;
};

// Delivers the view's queued engine messages.
inline void Flush(VCanvas* v)
{
    // Messages posted while others are handled wait for the next round, as in a message loop.
    for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(v, VMessageEvent::EventType());
}

// A shown view of a given client size, ready for commands.
inline std::unique_ptr<TestView> MakeView(int w = 400, int h = 300)
{
    auto v = std::make_unique<TestView>();
    v->SetVCmdCmdMessageId(32770);
    v->setGeometry(50, 50, w, h);
    v->show();
    // Lets the pending show and resize events arrive before the first paint.
    QApplication::processEvents();
    // This paint can already raise draws and fill drawOK, so tests that check exact values reset
    // them first.
    v->viewport()->repaint();
    return v;
}
