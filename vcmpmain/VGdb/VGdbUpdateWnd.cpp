#include "VGdbUpdateWnd.h"

#include "VCCdb.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <deque>
#include <unordered_map>

namespace {
struct Pending {
    VGdbUpdateWnd* wnd;
    UINT msgId;
    WPARAM code;
    LPARAM data;
    unsigned long long seq;
};

// One queue for the UI thread, as the thread's message queue is one.
struct Queue {
    std::deque<Pending> q;
    // How many waiting notices carry each record as an added record or table.
    std::unordered_map<LPARAM, int> refs;
    // Records freed while notices about them waited, with the sequence number at that moment.
    std::unordered_map<LPARAM, unsigned long long> freed;
    unsigned long long seq = 0;
    bool scheduled = false;
};

Queue& Q()
{
    static Queue queue;
    return queue;
}

bool CarriesRecord(WPARAM code) { return code == VGDBUPD_ADD || code == VGDBUPD_ADDLIST; }

bool IsFreed(const Pending& p)
{
    if (!CarriesRecord(p.code)) return false;
    auto it = Q().freed.find(p.data);
    return it != Q().freed.end() && it->second >= p.seq;
}

void Release(const Pending& p)
{
    if (!CarriesRecord(p.code)) return;
    auto it = Q().refs.find(p.data);
    if (it != Q().refs.end() && --it->second <= 0) Q().refs.erase(it);
}

void Settle()
{
    Queue& q = Q();
    if (!q.q.empty()) return;
    q.refs.clear();
    q.freed.clear();
}

QObject* Context()
{
    // Created on first use in the UI thread; lives as long as the process.
    static QObject* ctx = new QObject;
    return ctx;
}

void Schedule()
{
    Queue& q = Q();
    if (q.scheduled || !QCoreApplication::instance()) return;
    q.scheduled = true;
    QMetaObject::invokeMethod(
        Context(),
        [] {
            Q().scheduled = false;
            VGdbFlushPosted();
        },
        Qt::QueuedConnection);
}
} // namespace

VGdbUpdateWnd::~VGdbUpdateWnd()
{
    const std::vector<VCCdb*> roots = m_roots;
    for (VCCdb* r : roots) r->ForgetWnd(this);
    for (Pending& p : Q().q)
        if (p.wnd == this) p.wnd = nullptr;
}

void VGdbPostUpdate(VGdbUpdateWnd* wnd, UINT msgId, WPARAM code, LPARAM data)
{
    if (!wnd) return;
    Queue& q = Q();
    q.q.push_back(Pending{wnd, msgId, code, data, ++q.seq});
    if (CarriesRecord(code)) ++q.refs[data];
    Schedule();
}

void VGdbDeliverPosted(VGdbUpdateWnd* wnd, UINT msgId)
{
    if (!wnd) return;
    // One notice at a time, found afresh: a handler may post more or destroy the receiver, whose
    // destructor then clears its waiting notices.
    unsigned long long last = 0;
    for (;;) {
        Pending* next = nullptr;
        for (Pending& p : Q().q)
            if (p.seq > last && p.wnd == wnd && p.msgId == msgId) {
                next = &p;
                break;
            }
        if (!next) return;
        const Pending p = *next;
        next->wnd = nullptr;
        last = p.seq;
        if (!IsFreed(p)) p.wnd->OnGdbUpdate(p.msgId, p.code, p.data);
    }
}

void VGdbFlushPosted()
{
    Queue& q = Q();
    while (!q.q.empty()) {
        const Pending p = q.q.front();
        q.q.pop_front();
        const bool dead = !p.wnd || IsFreed(p);
        Release(p);
        if (!dead) p.wnd->OnGdbUpdate(p.msgId, p.code, p.data);
    }
    Settle();
}

int VGdbGetPostedNum()
{
    int n = 0;
    for (const Pending& p : Q().q)
        if (p.wnd && !IsFreed(p)) ++n;
    return n;
}

void VGdbForgetPosted(const void* rec)
{
    Queue& q = Q();
    if (q.refs.empty()) return;
    const LPARAM key = reinterpret_cast<LPARAM>(rec);
    if (q.refs.count(key)) q.freed[key] = q.seq;
}
