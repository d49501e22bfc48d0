#pragma once
// Creates an empty detached record for a stored record id, as the tree and list readers meet it.

#include "VGdbRec.h"

// The record for id, or null for an id that no reader may create (the caller fails the read).
VGdbRec* VGdbNewRecord(int id);
