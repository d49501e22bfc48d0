/*
 * Keeps folder settings by name in a user's and a machine's store, and one temporary folder for
 * the running process. The argument where picks the store: 1 the user's, 2 the machine's, 3 both
 * with the user's first, 4 both with the machine's first; other values read as empty and write
 * nothing. The INFO, DATA and LOCAL functions go through the general ones, while the program
 * folder has its own search over two names. The temporary folder is never stored, and LOCAL stands
 * in while it is unset.
 */
#include "VSysPath.h"
#include "VFileOps.h"
#include "VSysReg.h"

namespace {

const char kSection[] = "VSYSENV";
const char kEntry[] = "PATH";

// One string shared by the three temporary folder functions, empty until VSysSetTempPath succeeds.
CString& TempFolder()
{
    static CString path;
    return path;
}

bool UserMode(int where) { return where == 1 || where == 3 || where == 4; }

bool MachineMode(int where) { return where == 2 || where == 3 || where == 4; }

// A per-user setting is the user's to change; the system still only goes to a folder that is there.
bool IsUsableFolder(const CString& path) { return !path.IsEmpty() && path[0] == '/' && VFileIsFile(path) == 2; }

// Leaves result as it was when the entry is missing or its folder unusable, so a search sees it
// still empty and goes on to the next store.
void ReadUser(const CString& name, CString* result)
{
    CString value;
    if (VSysGetUserReg(kSection, kEntry, name, &value) && IsUsableFolder(value)) *result = value;
}

void ReadMachine(const CString& name, CString* result) { VSysGetMachineReg(kSection, kEntry, name, result); }

} // namespace

// Asks only about entries, not folders: 1 does not promise that VSysGetUserPath returns a path.
// The order of the stores does not matter here, so 3 and 4 give the same answer.
int VSysIsUserPath(const CString& name, int where)
{
    if (UserMode(where) && VSysIsUserReg(kSection, kEntry, name)) return 1;
    if (MachineMode(where) && VSysIsMachineReg(kSection, kEntry, name)) return 1;
    return 0;
}

CString VSysGetUserPath(const CString& name, int where)
{
    CString r;
    switch (where) {
    case 1: ReadUser(name, &r); break;
    case 2: ReadMachine(name, &r); break;
    case 3:
        ReadUser(name, &r);
        if (r.IsEmpty()) ReadMachine(name, &r);
        break;
    case 4:
        ReadMachine(name, &r);
        if (r.IsEmpty()) ReadUser(name, &r);
        break;
    default: break;
    }
    return r;
}

void VSysSetUserPath(const CString& name, const CString& path, int where)
{
    switch (where) {
    case 1: VSysSetUserReg(kSection, kEntry, name, path); break;
    case 2: VSysSetMachineReg(kSection, kEntry, name, path); break;
    case 3: {
        // The folder is lost only when neither store takes it; the user hears of the user's store.
        VSysRegHold hold;
        // The machine's store is tried only after the user's has returned 0.
        if (!VSysSetUserReg(kSection, kEntry, name, path) && !VSysSetMachineReg(kSection, kEntry, name, path))
            hold.Tell();
        break;
    }
    case 4: {
        // A user may not write the machine's store: the user's takes the folder then.
        bool machine = false;
        {
            // The inner block ends the hold before the user's store is written, so it covers the
            // machine's write alone.
            VSysRegHold hold;
            machine = VSysSetMachineReg(kSection, kEntry, name, path) != 0;
        }
        // A write reported as done is read back too: if the machine's store gives another path,
        // the user's store takes the folder as well.
        if (!machine || VSysGetUserPath(name, 2) != path) VSysSetUserReg(kSection, kEntry, name, path);
        break;
    }
    default: break;
    }
}

int VSysIsProgPath(int where)
{
    if (UserMode(where) && (VSysIsUserReg(kSection, kEntry, "PROGRELEASE") || VSysIsUserReg(kSection, kEntry, "PROG")))
        return 1;
    if (MachineMode(where) &&
        (VSysIsMachineReg(kSection, kEntry, "PROGRELEASE") || VSysIsMachineReg(kSection, kEntry, "PROG")))
        return 1;
    return 0;
}

// With both stores, the name counts before the store: for 3 the order is user PROGRELEASE, machine
// PROGRELEASE, user PROG, machine PROG. A machine's PROGRELEASE therefore wins over a user's PROG.
// The loop stops at the first source that gives a path.
CString VSysGetProgPath(int where)
{
    struct Source {
        bool user;
        bool release;
    };
    static const Source userOnly[] = {{true, true}, {true, false}};
    static const Source machineOnly[] = {{false, true}, {false, false}};
    static const Source userFirst[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    static const Source machineFirst[] = {{false, true}, {true, true}, {false, false}, {true, false}};
    const Source* order = nullptr;
    int count = 0;
    switch (where) {
    case 1: order = userOnly, count = 2; break;
    case 2: order = machineOnly, count = 2; break;
    case 3: order = userFirst, count = 4; break;
    case 4: order = machineFirst, count = 4; break;
    default: return CString();
    }
    CString r;
    for (int i = 0; i < count && r.IsEmpty(); ++i) {
        const Source& s = order[i];
        const char* name = s.release ? "PROGRELEASE" : "PROG";
        if (s.user) {
            if (!s.release || VSysIsUserReg(kSection, kEntry, name)) ReadUser(name, &r);
        } else {
            if (!s.release || VSysIsMachineReg(kSection, kEntry, name)) ReadMachine(name, &r);
        }
    }
    return r;
}

// Writes PROG only; a PROGRELEASE that gives a path is still found ahead of it.
void VSysSetProgPath(const CString& path, int where) { VSysSetUserPath("PROG", path, where); }

int VSysIsInfoPath(int where) { return VSysIsUserPath("INFO", where); }
CString VSysGetInfoPath(int where) { return VSysGetUserPath("INFO", where); }
void VSysSetInfoPath(const CString& path, int where) { VSysSetUserPath("INFO", path, where); }
int VSysIsDataPath(int where) { return VSysIsUserPath("DATA", where); }
CString VSysGetDataPath(int where) { return VSysGetUserPath("DATA", where); }
void VSysSetDataPath(const CString& path, int where) { VSysSetUserPath("DATA", path, where); }
int VSysIsLocalPath(int where) { return VSysIsUserPath("LOCAL", where); }
CString VSysGetLocalPath(int where) { return VSysGetUserPath("LOCAL", where); }
void VSysSetLocalPath(const CString& path, int where) { VSysSetUserPath("LOCAL", path, where); }

int VSysSetTempPath(const CString& path)
{
    // Cleared first, so after a failure VSysGetTempPath falls back to LOCAL instead of an earlier
    // folder.
    TempFolder().Empty();
    if (path.IsEmpty()) return 0;
    if (VFileIsFile(path) != 2 && !VFileCreate(path, 1)) return 0;
    TempFolder() = path;
    return 1;
}

CString VSysGetTempPath() { return TempFolder().IsEmpty() ? VSysGetLocalPath(3) : TempFolder(); }

int VSysDelTempPath()
{
    // Reads the shared string directly, not VSysGetTempPath, so the LOCAL fallback is never
    // removed. Nothing to remove counts as success.
    const CString& path = TempFolder();
    if (path.IsEmpty() || VFileIsFile(path) != 2) return 1;
    return VFileRemove(path, 1);
}
