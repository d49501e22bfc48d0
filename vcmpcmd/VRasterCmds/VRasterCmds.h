#pragma once
// The image commands by command number; the plug-in's entry answers with this table. One-shot
// commands do their whole work inside the call and give null.

#include "VTypes.h"

class CString;
class VCadOpsEvent;
class VDocMgr;

constexpr UINT VRASTERCMD_PLACE = 1;
constexpr UINT VRASTERCMD_CHGPRM = 2;
constexpr UINT VRASTERCMD_OUTPUT = 3;
constexpr UINT VRASTERCMD_DILATE = 8;
constexpr UINT VRASTERCMD_ERODE = 9;
constexpr UINT VRASTERCMD_NOISE = 10;
constexpr UINT VRASTERCMD_RASVEC = 16;
constexpr UINT VRASTERCMD_THINNING = 17;
constexpr UINT VRASTERCMD_PAINT = 19;
constexpr UINT VRASTERCMD_GEOTIFF_READ = 21;
constexpr UINT VRASTERCMD_POINTCLOUD = 28;
// Clipping, cut-out, size, flips, colour changes, compositing and the photograph series.
constexpr UINT VRASTERCMD_GOUSEI = 6;
constexpr UINT VRASTERCMD_CUT = 7;
constexpr UINT VRASTERCMD_CLIP = 11;
constexpr UINT VRASTERCMD_BINARY = 12;
constexpr UINT VRASTERCMD_GREY = 13;
constexpr UINT VRASTERCMD_COLOUR = 14;
constexpr UINT VRASTERCMD_INVERT = 20;
constexpr UINT VRASTERCMD_SIZE = 23;
constexpr UINT VRASTERCMD_GOUSEI2 = 24;
constexpr UINT VRASTERCMD_FLIPLR = 26;
constexpr UINT VRASTERCMD_FLIPUD = 27;
constexpr UINT VRASTERCMD_TRACKING = 22;
constexpr UINT VRASTERCMD_AUTOPOS2 = 25;
constexpr UINT VRASTERCMD_LAST = 28;
// The corrections.
constexpr UINT VRASTERCMD_CHG4 = 4;
constexpr UINT VRASTERCMD_CHG4HOSEI = 5;
constexpr UINT VRASTERCMD_HOSEI = 15;
constexpr UINT VRASTERCMD_HOSEICAMERA = 18;

// path, when given, names the file the caller wants handled (placed, read or written).
VCadOpsEvent* VRasterCmdsCreate(VDocMgr* manager, UINT cmdNo, const CString* path);
