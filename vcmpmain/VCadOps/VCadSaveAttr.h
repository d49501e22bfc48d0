#pragma once
// Named sets of the current drawing attributes (element attributes, fill and hatch faces, face
// type, text parameters), kept per user, so that a command can draw with its own set and give the
// user's set back when it ends.

#include "CString.h"

class VDocMgr;

// The per-user application the sets are kept under.
inline const char* VCadAttrSetApp() { return "VCAD"; }

// Stores the attributes in force under the name; 0 when there is nothing to store or a write failed.
int VCadSaveAttr(const CString& name, VDocMgr* man);
// Makes the set of that name current, value by value: a value that was never stored or has another
// size leaves the attribute in force, so a command's first run starts from the user's attributes.
// 1 when every value was found.
int VCadReadAttr(const CString& name, VDocMgr* man);
