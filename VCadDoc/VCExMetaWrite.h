#pragma once
// The metafile picture of records that a copy offers other programs: the records drawn by the
// renderer onto a recording device, and the device's calls written as enhanced-metafile records
// in hundredths of a millimetre, the upper-left corner of the records at the origin.

#include "CString.h"

#include <QByteArray>

class VCBuff;
class VCadDraw;

// Empty when the records have no extent. Images are not part of the picture.
QByteArray VCExRecordsToMeta(VCadDraw* draw, const VCBuff* recs, const CString& description);
