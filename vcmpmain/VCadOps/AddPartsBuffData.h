#pragma once
// The hand-over block of records to place one by one: filled by its producer (the report placement
// of the calculation work list), which keeps it alive while the placing command runs. The command
// takes each record it places out of the list (the entry becomes null) and deletes the rest when
// it ends.

#include "CString.h"
#include "VCBuff.h"
#include "VPt.h"

// Flag bit 0: each record is placed by the centre of its box instead of the base point.
constexpr int ADDPARTSBUFF_CENTER = 0x01;

struct AddPartsBuffData {
    CString title;      // the prompt's and the undo job's title
    VPt base{0.0, 0.0}; // the point of each record that goes to the click, paper coordinates
    int flags = 0;
    VCBuff records; // paper coordinates
};
