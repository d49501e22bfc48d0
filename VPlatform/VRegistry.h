#pragma once
// The settings store: keys below a per-user and a per-machine root, each holding typed values.
// Key paths are levels joined by backslashes; key and value names match without regard to
// ASCII case. Each call sees the store as the file holds it then and keeps no handle; what was
// read is kept and parsed again only when the file changed.
//
// Per user the store lives in <XDG config>/QUILLFEN/registry.conf; per machine in
// $ALVANE_MACHINE_CONFIG/registry.conf, else /etc/xdg/QUILLFEN/registry.conf.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum class VRegHive { CurrentUser, LocalMachine };

// The kinds of value; each keeps its kind through a write and a read.
enum class VRegType { None, Text, ExpandText, MultiText, Dword, Binary };

enum class VRegResult {
    Ok,
    NotFound, // the key or the value does not exist
    Failed    // the store cannot be read; the last error says why: EFBIG when it is larger than
              // the reader takes, else the system's cause (EACCES for a file that may not be read)
};

// True when key exists in hive. False with the last error set too when the store cannot be read.
bool VRegKeyExists(VRegHive hive, const CString& key);

// Writes value name (empty: the key's default value) of key, creating the key with every missing
// level. The store is replaced in one step, so a failed write leaves the old value in place. A
// store that does not read in full is never written over; one larger than the reader takes, or
// that the write would make so, fails with the last error EFBIG. Each level of a key is written
// once, so no depth of keys makes the file larger than the store read from it. Every failure of
// the store leaves its cause as the last error: EILSEQ for a store with lines not of its form,
// EAGAIN when another program keeps the store's lock, ENOTDIR when a file stands where a folder of
// the store goes (VRegFileInTheWay names it), else the system's (a folder that cannot be made or
// written, a full disk); a refused key path leaves it as it was. A change the lock keeps out is
// not lost: reads of this process see it, and the next write that takes the lock writes it too
// (VRegUnsaved). The first change that meets the lock waits up to 10 s for it; after one such wait
// in vain, no change of the process waits again, each tries the lock once.
bool VRegSetValue(VRegHive hive, const CString& key, const CString& name, VRegType type, const void* data, size_t size);

// Reads a value: its kind into *type and its bytes into *data (either may be null).
VRegResult VRegQueryValue(VRegHive hive, const CString& key, const CString& name, VRegType* type, std::string* data);

// Removes one value; false when it does not exist or the store cannot be written (the last error
// then says why, as for a write).
bool VRegDeleteValue(VRegHive hive, const CString& key, const CString& name);

// Removes key with every key and value below it; false when it does not exist or the store cannot
// be written (the last error then says why, as for a write).
bool VRegDeleteTree(VRegHive hive, const CString& key);

// How many times this process has replaced hive's store: a write of a value the store already
// held leaves it as it was.
std::uint64_t VRegWrites(VRegHive hive);

// The file that holds hive's store (native form).
std::string VRegStoreFile(VRegHive hive);

// The path on the way to the folder of hive's store that is there but is no folder (a file in the
// folder's place, or in the place of one above it), native form; empty when there is none.
std::string VRegFileInTheWay(VRegHive hive);

// How many changes of hive's store this process made while another program kept its lock and has
// not written yet: each value or key once, at its last change.
size_t VRegUnsaved(VRegHive hive);

// Writes the changes VRegUnsaved counts, trying the lock as a change does; true when none is left
// (the last error says why otherwise, as for a write).
bool VRegSaveUnsaved(VRegHive hive);

// Forgets the changes VRegUnsaved counts, once the user has been told they are not saved: reads
// see what the file holds again.
void VRegDropUnsaved(VRegHive hive);

// How many times this process has waited the whole wait for the store's lock in vain: never more
// than once.
std::uint64_t VRegLockWaits();

// Between VRegBeginBatch and the VRegEndBatch that closes the outermost batch, the changes of the
// process are what reads see at once and are written together at that end: a table of values (a
// grid's columns, the frame's places at the close) replaces the store once under one take of the
// lock instead of once a value. A change under a batch gives true unless it changed nothing or
// the store does not read in full (then as ever). The end gives each hive whose write failed with
// the cause; a lock another program keeps holds the changes back for a later write (VRegUnsaved),
// any other failure leaves the store as its file has it.
void VRegBeginBatch();
std::vector<std::pair<VRegHive, DWORD>> VRegEndBatch();

// Replaces every %NAME% of text by the value of the environment variable NAME; a name that is not
// set stays as it is, percent signs included.
CString VExpandEnvironmentStrings(const CString& text);
