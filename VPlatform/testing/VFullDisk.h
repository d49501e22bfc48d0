#pragma once
// A full disk under one folder while the object lives: every write(2) to a file below the folder
// fails with ENOSPC, as it does on a file system with no space left. The failure is injected at
// the file layer (this test program's own write, in front of the C library's), so the writers
// under test take the same path as on a real full disk; other files write as ever.

#include <QString>

class VFullDisk {
public:
    explicit VFullDisk(const QString& folder);
    ~VFullDisk();
    VFullDisk(const VFullDisk&) = delete;
    VFullDisk& operator=(const VFullDisk&) = delete;

    // The writes refused so far.
    int Refused() const;
};
