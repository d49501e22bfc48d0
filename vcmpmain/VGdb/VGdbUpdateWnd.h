#pragma once
// The receiving side of a root's change notices. A root calls OnGdbUpdate at once for a receiver
// registered to be sent notices, and from the event loop for one registered to have them posted.
// Posted notices still waiting when the receiver is destroyed are dropped, and so are waiting
// notices of codes 1 and 2 whose record is freed before they arrive. The data of code 3 is the
// address of a record that may be gone: it identifies the record and is never dereferenced.

#include "VTypes.h"

#include <vector>

class VCCdb;

class VGdbUpdateWnd {
public:
    VGdbUpdateWnd() = default;
    VGdbUpdateWnd(const VGdbUpdateWnd&) = delete;
    VGdbUpdateWnd& operator=(const VGdbUpdateWnd&) = delete;
    // Leaves every root it is registered with and drops its waiting notices.
    virtual ~VGdbUpdateWnd();

    virtual void OnGdbUpdate(UINT msgId, WPARAM code, LPARAM data) = 0;

private:
    friend class VCCdb;
    std::vector<VCCdb*> m_roots;
};

// Queues a notice for wnd; it is delivered from the event loop.
void VGdbPostUpdate(VGdbUpdateWnd* wnd, UINT msgId, WPARAM code, LPARAM data);
// Takes every waiting notice of wnd with msgId out of the queue and delivers it now, in order.
void VGdbDeliverPosted(VGdbUpdateWnd* wnd, UINT msgId);
// Delivers every waiting notice now (what the event loop would do).
void VGdbFlushPosted();
int VGdbGetPostedNum();
// A record being freed: waiting notices that carry it as an added record or table are dropped.
void VGdbForgetPosted(const void* rec);
