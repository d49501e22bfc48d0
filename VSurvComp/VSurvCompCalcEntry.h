#pragma once
// How the framework and the main program talk to a calculation plug-in through its exported
// VCadExtCmdEntry(manager, command number, operation, parameter): the operations, the blocks
// passed by address as the parameter, a caller that finds the plug-in of a command id in a
// command list, and the answer every calculation plug-in gives to the element operations.

#include "VTypes.h"

#include <functional>
#include <memory>

class V3DFileSave;
class VCBuff;
class VCadOpsEvent;
class VCadOpsList;
class VDocMgr;
class VGdbRec;
class VSurvCompElm;

// Operations (the entry's WPARAM).
constexpr WPARAM VSURVCOMP_ENTRY_NEW = 0;        // a command object for a new calculation
constexpr WPARAM VSURVCOMP_ENTRY_EDIT = 1;       // a command object editing the calc work (VGdbRec*)
constexpr WPARAM VSURVCOMP_ENTRY_PRINTELM = 30;  // VSurvCompEntryPrintElmPrm*
constexpr WPARAM VSURVCOMP_ENTRY_CREATEELM = 31; // VSurvCompEntryElmPrm*
constexpr WPARAM VSURVCOMP_ENTRY_3D = 40;        // VSurvCompEntry3DPrm*

// Operation 30: the printable figure of the stored calc work rec is appended to out.
struct VSurvCompEntryPrintElmPrm {
    VGdbRec* rec = nullptr;
    VCBuff* out = nullptr;
};

// Operation 31: a new empty element of the command's type, bound to the manager, comes back in
// elm (null when it cannot be bound); the caller owns it.
struct VSurvCompEntryElmPrm {
    VSurvCompElm* elm = nullptr;
};

// Operation 40: the 3D geometry of rec goes to writer; written receives the element's result.
struct VSurvCompEntry3DPrm {
    VGdbRec* rec = nullptr;
    V3DFileSave* writer = nullptr;
    int written = 0;
};

// Calls the entry of the plug-in that carries command id in commands with (manager, its sub-id,
// op, l). 1 when the entry was called (its result in *object when given, else a returned object
// is deleted); 0, without a message, when the id is not listed or the plug-in or its entry
// cannot be loaded.
int VSurvCompCallCalcEntry(VDocMgr* manager, const VCadOpsList* commands, UINT id, WPARAM op, LPARAM l,
                           VCadOpsEvent** object = nullptr);

// The answer of a calculation plug-in to operations 30, 31 and 40, given a maker of its element
// for the command; always null (the results travel in the blocks). Operations 30 and 40 work on a
// temporary element bound without a message window and loaded from the block's record, and do
// nothing when either fails; operation 31 leaves null in the block when binding fails. Other
// operations do nothing.
VCadOpsEvent* VSurvCompAnswerCalcEntry(VDocMgr* manager, WPARAM op, LPARAM l,
                                       const std::function<std::unique_ptr<VSurvCompElm>()>& make);
