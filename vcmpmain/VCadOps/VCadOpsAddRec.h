#pragma once
// The one way a command stores new drawing records: each shape becomes an element record with the
// current page's element attributes, the current matrix number and the current layer, all of them
// go onto the current group in one undo job titled as the command, and the area they cover is
// redrawn.

#include "CString.h"

#include <functional>
#include <memory>
#include <vector>

class VDocMgr;
class VGdbRec;
class VShape;

// Called with each record before it is stored (a closed shape takes the page's face settings).
using VCadOpsPrepareRec = std::function<void(VGdbRec* rec)>;

// The stored records in shape order; empty, with nothing stored, without a current group.
std::vector<VGdbRec*> VCadOpsAddRecs(VDocMgr* manager, const CString& undoTitle,
                                     std::vector<std::unique_ptr<VShape>> shapes,
                                     const VCadOpsPrepareRec& prepare = nullptr);
// A record tree built by the command (a parts or parts element record) goes onto the current group
// as one undo job; the area it covers is redrawn. Null, with the record deleted, without a current
// group or when the group refuses it.
VGdbRec* VCadOpsAddTree(VDocMgr* manager, const CString& undoTitle, std::unique_ptr<VGdbRec> rec);
// One shape; null when nothing was stored.
VGdbRec* VCadOpsAddRec(VDocMgr* manager, const CString& undoTitle, std::unique_ptr<VShape> shape,
                       const VCadOpsPrepareRec& prepare = nullptr);
