#pragma once
// Settings of the system, addressed by section, entry and name below Software\company\product,
// once per user and once per machine. Every call opens and closes what it needs.

#include "CString.h"
#include "VRegistry.h"
#include "VTypes.h"

// The maker's and the product's names in every key ("QUILLFEN" and "ALVANECAD" at first).
void VSysSetRegINC(const CString& company);
CString VSysGetRegINC();
void VSysSetRegAPP(const CString& product);
CString VSysGetRegAPP();

// The key Software\company\product[\section][\entry] and the value name (empty: the default value).
void VSysMakeRegKey(const CString& section, const CString& entry, const CString& name, CString* key,
                    CString* valueName);
// Reads a text value of key: a text or multi-text as stored up to its first zero byte, an
// expandable text with its environment variables expanded. 0, *out unchanged, for a missing value
// or one of another kind.
int VSysQueryRegString(VRegHive hive, const CString& key, CString* out, const CString& valueName);

// Writes replace any value of that name in one step; 1 written, 0 not (the old value then stays).
int VSysSetUserReg(const CString& section, const CString& entry, const CString& name, DWORD value);
int VSysSetUserReg(const CString& section, const CString& entry, const CString& name, const CString& value);
int VSysSetUserReg(const CString& section, const CString& entry, const CString& name, const void* data, DWORD size);
int VSysSetMachineReg(const CString& section, const CString& entry, const CString& name, DWORD value);
int VSysSetMachineReg(const CString& section, const CString& entry, const CString& name, const CString& value);
int VSysSetMachineReg(const CString& section, const CString& entry, const CString& name, const void* data, DWORD size);

// Reads give 1 and store the value only when it is there and of the asked kind (a number of 4
// bytes; a block no larger than size); else 0 and the caller's value is left as it was.
int VSysGetUserReg(const CString& section, const CString& entry, const CString& name, DWORD* value);
int VSysGetUserReg(const CString& section, const CString& entry, const CString& name, CString* value);
int VSysGetUserReg(const CString& section, const CString& entry, const CString& name, void* data, DWORD size);
int VSysGetMachineReg(const CString& section, const CString& entry, const CString& name, DWORD* value);
int VSysGetMachineReg(const CString& section, const CString& entry, const CString& name, CString* value);
int VSysGetMachineReg(const CString& section, const CString& entry, const CString& name, void* data, DWORD size);

// 1 when the value exists with at least one byte (a text always has its terminating zero).
int VSysIsUserReg(const CString& section, const CString& entry, const CString& name);
int VSysIsMachineReg(const CString& section, const CString& entry, const CString& name);

// The byte size of a block value; 0 for a missing value or one of another kind.
DWORD VSysSizeUserReg(const CString& section, const CString& entry, const CString& name);
DWORD VSysSizeMachineReg(const CString& section, const CString& entry, const CString& name);

// Deletes the key name below Software\company\product[\section][\entry] with everything in it:
// a whole section is (section "", entry "", name section). 1 deleted, 0 when there was no such key.
int VSysDelUserReg(const CString& section, const CString& entry, const CString& name);
int VSysDelMachineReg(const CString& section, const CString& entry, const CString& name);

// Tells the user that the store could not be read (reading) or saved, naming the cause (an error
// number as the last error holds it) and the file; 0 tells nothing. Each store, step and cause is
// told once, until the store takes a write again. The operations above call it on every failure
// of the store.
void VSysRegTellFailure(VRegHive hive, bool reading, DWORD cause);

// The program is closing: the failures of the store met from here on (each window putting its
// place back) are kept, to be told by VSysRegEndClose.
void VSysRegBeginClose();
// The close is over: writes what the store kept while another program held its lock (without a
// second wait for it) and tells, in one message a store, how many changes could not be saved and
// that the file keeps what was saved before; then each other failure kept since
// VSysRegBeginClose, as it would have been told.
void VSysRegEndClose();

// While one lives, the settings the program changes are written together when the outermost
// ends: a table of values (a grid's column widths, the frame's places at the close) replaces the
// store once instead of once a value. A failure of that write is told as one change's would be.
class VSysRegBatch {
public:
    VSysRegBatch();
    ~VSysRegBatch();
    VSysRegBatch(const VSysRegBatch&) = delete;
    VSysRegBatch& operator=(const VSysRegBatch&) = delete;
};

// While one lives on the calling thread, a failure of the store is kept instead of told: a caller
// that tries a second store when the first fails tells the first failure (Tell) only when the
// second one failed too, so that a value another store took is not reported lost.
class VSysRegHold {
public:
    VSysRegHold();
    ~VSysRegHold();
    VSysRegHold(const VSysRegHold&) = delete;
    VSysRegHold& operator=(const VSysRegHold&) = delete;

    // Keeps the first failure met.
    void Keep(VRegHive hive, bool reading, DWORD cause);
    // Tells the failure kept, if any, as it would have been told, and forgets it.
    void Tell();

private:
    VSysRegHold* m_outer;
    VRegHive m_hive = VRegHive::CurrentUser;
    bool m_reading = false;
    DWORD m_cause = 0;
};
