/*
 * Edits the thread's capability sets with raw capget and capset calls. Only the effective bits are
 * cleared; the permitted set stays, which is what lets the destructor raise them again.
 */
#include "VPlainUserRights.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The rights that let a process pass over a file's permission bits.
constexpr unsigned kOverride = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

bool Get(__user_cap_header_struct* head, __user_cap_data_struct* data)
{
    *head = {_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, head, data) == 0;
}

} // namespace

VPlainUserRights::VPlainUserRights()
{
    __user_cap_header_struct head;
    __user_cap_data_struct data[2] = {};
    if (!Get(&head, data)) return;
    m_effective = data[0].effective;
    // With neither bit effective, permissions bind already; m_changed stays false and the
    // destructor restores nothing.
    if (!(m_effective & kOverride)) {
        m_holds = true;
        return;
    }
    data[0].effective &= ~kOverride;
    m_changed = m_holds = syscall(SYS_capset, &head, data) == 0;
}

VPlainUserRights::~VPlainUserRights()
{
    if (!m_changed) return;
    __user_cap_header_struct head;
    __user_cap_data_struct data[2] = {};
    // Read afresh, since capset writes the permitted and inheritable sets too.
    if (!Get(&head, data)) return;
    data[0].effective = m_effective;
    syscall(SYS_capset, &head, data);
}
