#pragma once
// The edit commands by sub-command number; the plug-in's entry answers with this table.

#include "VTypes.h"

class VCadOpsEvent;
class VDocMgr;
class VGdbRec;
class VPoly;
class VShape;

constexpr UINT VREVISECMD_MOVE = 1;
constexpr UINT VREVISECMD_MOVE2 = 2;
constexpr UINT VREVISECMD_COPY = 11;
constexpr UINT VREVISECMD_COPY2 = 12;
constexpr UINT VREVISECMD_CLIP = 30;
constexpr UINT VREVISECMD_FACE = 31;
constexpr UINT VREVISECMD_IMAGEMOVE1 = 51;
constexpr UINT VREVISECMD_IMAGEMOVE2 = 52;
constexpr UINT VREVISECMD_SRCH = 97;
constexpr UINT VREVISECMD_CHGPT = 98;
constexpr UINT VREVISECMD_PASTE = 99;

// A new command for the sub-command, or null for a number the plug-in does not answer. The
// vertex change takes the caller's grip block as l and, after a drag of the grip, the paper
// point where it was released as w; the paste is null when the clipboard holds
// nothing that can be pasted.
VCadOpsEvent* VReviseCmdsCreate(VDocMgr* manager, UINT subId, WPARAM w, LPARAM l);

// The fill command's callbacks, handed to the boundary finder.
int VReviseIsFaceOk(const VGdbRec* rec, void* context);
int VReviseCreateFace(VPoly* candidate, const VShape* elm, void* context);
