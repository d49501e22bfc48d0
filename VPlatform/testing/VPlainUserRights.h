#pragma once
// File permissions binding the calling thread while the object lives, as they bind a user without
// an administrator's rights: a test run as root (a container's CI) otherwise reads a file of mode
// 000 and writes into a read-only folder. Root's rights to pass over permissions are put out of
// the thread's effective set and back; a thread that never had them is left as it is.

class VPlainUserRights {
public:
    VPlainUserRights();
    ~VPlainUserRights();
    VPlainUserRights(const VPlainUserRights&) = delete;
    VPlainUserRights& operator=(const VPlainUserRights&) = delete;

    // False when the rights could not be put aside: permissions then may not bind.
    bool Holds() const { return m_holds; }

private:
    unsigned m_effective = 0;
    bool m_changed = false;
    bool m_holds = false;
};
