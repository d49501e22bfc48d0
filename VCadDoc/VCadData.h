#pragma once
// Metadata that any record may carry as named user-data blocks: the command that made it, a data
// type, the creation and update times, and heights (of the whole record and per vertex). The
// blocks travel with the record (file, clipboard, parts) as ordinary user data.

#include "VTypes.h"

#include <cstdint>

class VGdbRec;

void VCDataSetCmdID(VGdbRec* rec, unsigned int id);
unsigned int VCDataGetCmdID(const VGdbRec* rec);
void VCDataSetDataType(VGdbRec* rec, unsigned int type);
unsigned int VCDataGetDataType(const VGdbRec* rec);
// Seconds since 1970-01-01 00:00 UTC.
void VCDataSetTime(VGdbRec* rec, const std::int64_t& t);
std::int64_t VCDataGetTime(const VGdbRec* rec);
void VCDataSetUpTime(VGdbRec* rec, const std::int64_t& t);
std::int64_t VCDataGetUpTime(const VGdbRec* rec);

// Height index -1 is the record's own height "H"; n >= 0 the height of vertex n ("H<n>").
int VCDataIsH(const VGdbRec* rec, int index);
void VCDataSetH(VGdbRec* rec, const double& h, int index);
// The heights of vertices 0 to n - 1 at once: a record still being built that holds no vertex
// height yet takes them in one pass however many there are; any other as VCDataSetH takes each.
void VCDataSetHs(VGdbRec* rec, const double* h, int n);
// 1 and *out set only when the block holds exactly one double.
int VCDataGetH(const VGdbRec* rec, double* out, int index);
void VCDataDelH(VGdbRec* rec, int index);
void VCDataClearH(VGdbRec* rec);
// Frees index from by moving the heights from .. end - 1 one up; end -1: past the highest present.
void VCDataInsH(VGdbRec* rec, int from, int end);
