#pragma once
// The polyline split: every selected polyline and rectangle is broken into its segments, each a
// line or a three-point arc, the first kept in the record and the others in new records that join
// the selection. It runs at once inside the plug-in's entry and reports in a message box.

class VDocMgr;

// The number of records split.
int VPolySplitSelection(VDocMgr* manager);
