#pragma once
// Another process keeping a lock file while the object lives, as another program keeping the
// settings store's lock does: a child that makes the file, takes flock(2) on it and waits until it
// is let go. A lock file's owner removes it when done; `flock` from a shell leaves it (keep).

#include <string>

#include <sys/types.h>

class VLockHolder {
public:
    enum class File { Remove, Keep };
    explicit VLockHolder(const std::string& file, File when = File::Remove);
    ~VLockHolder();
    VLockHolder(const VLockHolder&) = delete;
    VLockHolder& operator=(const VLockHolder&) = delete;

    // True once the child holds the lock (waited for, at most 30 s).
    bool Holds() const { return m_holds; }
    // Lets go of the lock and waits for the child to end; true when it ended within 30 s.
    bool Release();

private:
    pid_t m_child = -1;
    int m_ready = -1; // the child's end of it closes when the child ends
    int m_go = -1;    // closed to let go
    bool m_holds = false;
};
