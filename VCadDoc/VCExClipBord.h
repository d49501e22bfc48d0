#pragma once
// The drawing's clipboard. A copy offers the records three ways: exactly, as a private data type
// holding a stamp, the format tag and the record-list stream; as a PNG picture for other
// programs; and as an enhanced metafile. A paste takes records only from the private data; a
// metafile from elsewhere is converted into drawing elements, and a bitmap becomes an image record.

#include "VTypes.h"

#include <QByteArray>

class VCBuff;
class VCadDraw;
class VGdbAttr;

// The private data type of the records.
constexpr const char* kVCExClipMime = "application/x-alvanecad-records";
constexpr std::int32_t kVCExClipTag = 1001;
constexpr int kVCExClipStampLen = 9;

// 1 when the clipboard holds something a paste can use.
int VCExIsClipBord();
// The records with a picture of them; 0 when they have no extent or nothing could be written.
int VCExSetClipBordMeta(VCadDraw* draw, const VCBuff* recs);
// The records as a bitmap only.
int VCExSetClipBordBmp(VCadDraw* draw, const VCBuff* recs);
// Appends what the clipboard holds to out (the caller owns it); attr and layer apply to what is
// converted from a picture. 1 when something was appended.
int VCExGetClipBord(const VGdbAttr* attr, int layer, VCBuff* out);
// After the drawing's attribute tables were replaced: the records on the clipboard no longer fit
// them, so a later paste converts the picture instead.
int VCExClearClipBord();

// The private data of the records: detached copies in paper coordinates without display state.
int VCExClipRecordsToBytes(const VCBuff* recs, QByteArray* bytes);
// Reads the private data; all or nothing, every count and length checked by the record reader.
int VCExClipBytesToRecords(const QByteArray& bytes, VCBuff* out);
