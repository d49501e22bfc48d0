// The command engine: the stack of command objects, their start, cover, uncover, quit and the
// deletion of ended objects. Starts, quits by index and deletions travel through the view's one
// posted message, so an object may start another or quit itself from inside its own handlers.

#include "VCanvas.h"

#include "VCanvasEvent.h"
#include "VCanvasState.h"
#include "VPostMessage.h"

#include <algorithm>

namespace {

// These travel as wParam of the view's one message. With kStart the lParam is the object pointer,
// with kQuit the stack index or -1 for all, and with kDeleteParked it is unused.
constexpr WPARAM kDeleteParked = 1;
constexpr WPARAM kStart = 2;
constexpr WPARAM kQuit = 3;

// The buffers hold plain numbers, so At and Cell must stay exact inverses. Deleting a cell does
// not delete its object.
VCanvasEvent* At(const VBuffer& b, int i) { return reinterpret_cast<VCanvasEvent*>(b.Get(i)); }

LONGLONG Cell(VCanvasEvent* e) { return static_cast<LONGLONG>(reinterpret_cast<std::intptr_t>(e)); }

} // namespace

void VCanvas::CmdRun(UINT id, WPARAM w, LPARAM l, int keep)
{
    VCanvasEvent* object = NewCmdEvent(id, w, l);
    // Without keep, the running commands end right here, while the new one starts only when its
    // message arrives. A null object is posted too, but the handler ignores it.
    if (!keep) CmdQuit(-101);
    if (object) d->handedOver.push_back(object);
    VPostMessage(this, d->cmdMsgId, kStart, reinterpret_cast<LPARAM>(object));
}

void VCanvas::CmdRun(VCanvasEvent* object, int keep)
{
    if (!keep) CmdQuit(-101);
    if (object) d->handedOver.push_back(object);
    VPostMessage(this, d->cmdMsgId, kStart, reinterpret_cast<LPARAM>(object));
}

// Returns 1 when the message was the engine's own and is used up, and 0 to let it pass on.
int VCanvas::PreTranslateMessage(MSG* msg)
{
    if (!msg || msg->message != d->cmdMsgId) return 0;
    switch (msg->wParam) {
    case kDeleteParked: {
        // Deleting may reach the view again (a destructor that quits): take the list first.
        std::vector<VCanvasEvent*> doomed;
        for (int i = 0; i < d->parked.GetNum(); ++i) doomed.push_back(At(d->parked, i));
        d->parked.Clear();
        for (VCanvasEvent* e : doomed) delete e;
        break;
    }
    case kStart: {
        auto* object = reinterpret_cast<VCanvasEvent*>(msg->lParam);
        auto it = std::find(d->handedOver.begin(), d->handedOver.end(), object);
        // Only what was handed over to this view and not started yet may start.
        if (!object || it == d->handedOver.end()) break;
        // Taking the entry out before the start means that one handover permits one start, even if
        // the same pointer arrives again.
        d->handedOver.erase(it);
        CmdStart(object);
        break;
    }
    case kQuit: {
        const int n = static_cast<int>(msg->lParam);
        if (n == -1)
            CmdQuit(-101);
        else
            CmdQuit(n + 1000);
        break;
    }
    default: break;
    }
    return 1;
}

void VCanvas::CmdStart(VCanvasEvent* object)
{
    if (!object) return;
    const bool wasEmpty = d->stack.GetNum() == 0;
    // Every stacked object is told, not just the top one, and before the new object is added, so
    // the newcomer does not get the notice itself.
    for (int i = d->stack.GetNum() - 1; i >= 0; --i) {
        if (VCanvasEvent* e = At(d->stack, i)) e->OnCmdMessage(VCANVAS_CMD_COVERED, 0, 0);
    }
    if (!wasEmpty) MoveMonitorOFF();
    const bool repaint = d->mouseType == 1 || IsCursorInClient();
    // The object must be on the stack before Begin, so that GetNowVCanvasEvent already returns it
    // there.
    d->stack.Add(Cell(object));
    if (d->mouseType == 1) OnMouseMove1(100, CursorClientPos());
    object->Begin();
    if (repaint) Invalidate(TRUE);
}

// Takes three kinds of argument: -101 ends all commands at once, 1000 plus an index ends that one
// at once, and smaller values are posted for later. The posted form returns 1 without anything
// having ended yet; the others return 1 only if an object ended.
int VCanvas::CmdQuit(int n)
{
    bool all = false;
    int k = -1;
    if (n == -101) {
        all = true;
    } else if (n < 1000) {
        VPostMessage(this, d->cmdMsgId, kQuit, static_cast<LPARAM>(n));
        return 1;
    } else {
        k = n - 1000;
    }
    MoveMonitorOFF();
    bool ended = false;
    const auto endOne = [&](int index) {
        VCanvasEvent* e = At(d->stack, index);
        // Removal comes before End, so inside End the stack already shows the state without this
        // object. It is then parked instead of deleted, because the call may come from one of its
        // own handlers, which still has to return.
        d->stack.Del(index);
        if (!e) return;
        e->End();
        d->parked.Add(Cell(e));
        // When all are ended, each next object gets this notice just before its own turn to end.
        // It also reaches the top when the ended object lay beneath it.
        if (VCanvasEvent* top = GetNowVCanvasEvent()) top->OnCmdMessage(VCANVAS_CMD_UNCOVERED, 0, 0);
        ended = true;
    };
    if (all) {
        for (int i = d->stack.GetNum() - 1; i >= 0; --i) {
            // An End that quits others may have shrunk the stack meanwhile.
            if (i < d->stack.GetNum()) endOne(i);
        }
    } else if (k >= 0 && k < d->stack.GetNum()) {
        endOne(k);
    }
    if (d->stack.GetNum() > 0) RedrawCursor(1);
    if (ended) {
        if (d->mouseType == 1) OnMouseMove1(100, CursorClientPos());
        VPostMessage(this, d->cmdMsgId, kDeleteParked, 0);
    }
    return ended ? 1 : 0;
}

// Index -1 sends to all objects from the bottom up. The count is read again on each round because
// a handler may change the stack; other indexes outside the stack are ignored.
void VCanvas::CmdViewMessage(int index, UINT code, WPARAM w, LPARAM l)
{
    if (index == -1) {
        for (int i = 0; i < d->stack.GetNum(); ++i) {
            if (VCanvasEvent* e = At(d->stack, i)) e->OnCmdMessage(code, w, l);
        }
    } else if (index >= 0 && index < d->stack.GetNum()) {
        if (VCanvasEvent* e = At(d->stack, index)) e->OnCmdMessage(code, w, l);
    }
}

VCanvasEvent* VCanvas::GetCmdEvent(int index) const
{
    if (index < 0 || index >= d->stack.GetNum()) return nullptr;
    return At(d->stack, index);
}

int VCanvas::GetCmdEventToIdx(VCanvasEvent* object) const
{
    for (int i = 0; i < d->stack.GetNum(); ++i) {
        if (At(d->stack, i) == object) return i;
    }
    return -1;
}

int VCanvas::GetCmdEventNum() const { return d->stack.GetNum(); }

int VCanvas::IsCmdBusy() const { return d->stack.GetNum() > 0 ? 1 : 0; }

VCanvasEvent* VCanvas::GetNowVCanvasEvent() const
{
    const int n = d->stack.GetNum();
    return n > 0 ? At(d->stack, n - 1) : nullptr;
}

// The id serves both for posting and for recognising messages, so it has to be set before the
// first command is run.
void VCanvas::SetVCmdCmdMessageId(UINT id) { d->cmdMsgId = id; }

void VCanvas::SetUPMat(const VGMatrix& m)
{
    // The notice goes out while the old matrix is still in force, so objects can still convert
    // with it in their handler.
    for (int i = d->stack.GetNum() - 1; i >= 0; --i) {
        if (VCanvasEvent* e = At(d->stack, i)) e->OnCmdMessage(VCANVAS_CMD_UPMAT, 0, 0);
    }
    d->upMat = m;
}

const VGMatrix& VCanvas::UPMat() const { return d->upMat; }
