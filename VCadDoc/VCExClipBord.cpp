/*
 * Moves drawing records to and from the system clipboard through QMimeData. On the way out,
 * detached copies are streamed behind a stamp and a tag, and a metafile and a bitmap of the same
 * records go along. On the way in, the exact stream is tried first, then the metafile, then the
 * bitmap, so a paste falls back to the less exact form when the better one is absent or
 * unreadable. Functions that touch the clipboard get it from one helper and must cope with null.
 */
#include "VCExClipBord.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCExImageFile.h"
#include "VCExMetaConv.h"
#include "VCExMetaWrite.h"
#include "VCImage.h"
#include "VCadDraw.h"
#include "VGDist.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VTextCodec.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cstring>
#include <memory>

namespace {

constexpr DWORD kDisplayStateFlags = 0x03F00000;

const char* const kEmfTypes[] = {"image/emf", "image/x-emf"};

// QClipboard needs a GUI application. With a plain QCoreApplication, or none at all, the cast
// yields null and callers see no clipboard instead of a crash.
QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Copies that no longer depend on a matrix record: their shapes are in paper coordinates, so
// they also carry no matrix number (one would take them through the matrix a second time).
int Copies(const VCBuff* recs, VCBuff* out)
{
    for (int i = 0; recs && i < recs->GetNum(); ++i) {
        const VGdbRec* src = recs->Get(i);
        // Null entries, records that fail IsOKRec and kinds other than elements and tables are
        // skipped, so the result can hold fewer records than the input, or none.
        if (!src || !src->IsOKRec() || (!IsVCElmGrp(src) && !IsVCTblGrp(src))) continue;
        VGdbRec* copy = VCExCopyUP(src, nullptr);
        if (!copy) continue;
        copy->SetFlag(kDisplayStateFlags, 3);
        out->Add(copy);
    }
    return out->GetNum();
}

QByteArray Stamp()
{
    // Tells one copy from another, also across programs, where a per-process counter would not.
    char s[16];
    // bounded(100000u) gives 0 to 99999 and %05u pads it, so the text has exactly nine characters,
    // as kVCExClipStampLen demands: 42 gives VCAD00042.
    std::snprintf(s, sizeof s, "VCAD%05u", QRandomGenerator::system()->bounded(100000u));
    return QByteArray(s, kVCExClipStampLen);
}

// Renders the records at 96 dots per inch with paper lengths in millimetres: an extent of 50.8 by
// 25.4 becomes 192 by 96 pixels. The null image returned for records without an extent is what
// callers test for.
QImage Picture(VCadDraw* draw, const VCBuff* recs, WORD flags)
{
    VRect box;
    if (!recs || !recs->GetRect(&box)) return QImage();
    box.Sort();
    // At least one pixel each way, so a purely horizontal or vertical line still gives an image.
    const CSize size(std::max(1, VGDtoI(box.GetDx() * 96.0 / 25.4)), std::max(1, VGDtoI(box.GetDy() * 96.0 / 25.4)));
    VMatrix m;
    const VPt c = box.GetCenter();
    m.Move(-c.x, -c.y);
    // One scale serves both axes, so the shape is not distorted. It comes from the width, from the
    // height when the width is zero, and is 1 for a single point, which avoids a division by zero.
    m.Scale(box.GetDx() > 0.0 ? size.cx / box.GetDx() : (box.GetDy() > 0.0 ? size.cy / box.GetDy() : 1.0));
    m.Move(size.cx / 2.0, size.cy / 2.0);
    // Image rows count downwards, so the picture is flipped about its middle once it has been
    // centred in the image.
    m.MirrorY(size.cy / 2.0);
    QImage img = VCExDrawRecordsImage(draw, recs, m, size, flags);
    if (!img.isNull()) {
        // 96 / 0.0254 is about 3780, which lets a program that honours the resolution show the
        // picture at its paper size.
        img.setDotsPerMeterX(3780);
        img.setDotsPerMeterY(3780);
    }
    return img;
}

int Place(QMimeData* data)
{
    // Owned from the first line, so the data is freed when there is no clipboard. setMimeData
    // takes ownership, hence the release there.
    std::unique_ptr<QMimeData> owned(data);
    QClipboard* cb = Clipboard();
    if (!cb) {
        VMessageBox(nullptr, "Cannot open the Clipboard", "", MB_OK);
        return 0;
    }
    cb->setMimeData(owned.release());
    return 1;
}

// A bitmap from another program becomes an image record sized by its resolution.
int ImageRecord(const QImage& img, int layer, VCBuff* out)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/alvane-clipimg-XXXXXX.png"));
    if (img.isNull() || !file.open()) return 0;
    // Opening was needed to create the unique name; closing lets the image be written under it.
    // The file is deleted when this object goes out of scope, so it has to be read before the
    // function returns.
    file.close();
    if (!VCExCreateImageFile(VFromQString(file.fileName()), img, nullptr)) return 0;
    VCElmAttr attr;
    attr.flags = VCELMATTR_FACENOT;
    std::unique_ptr<VCImage> rec(VCImageClone(new VRectAng(), &attr));
    if (!rec) return 0;
    // A picture that could not be copied for the drawing is no record: the paste fails.
    if (!rec->ReadImage(VFromQString(file.fileName()))) return 0;
    // Dots per metre times 0.0254 is dots per inch. An image that states no resolution counts as
    // 96, so 960 pixels become 254 mm.
    const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
    rec->SetVShape(new VRectAng(0.0, 0.0, 25.4 / dpiX * img.width(), 25.4 / dpiY * img.height(), 0.0));
    rec->SetLayerNo(layer);
    out->Add(rec.release());
    return 1;
}

} // namespace

// Layout: nine bytes of stamp, four of tag, then the record stream. bytes is changed only on
// success; an empty set of copies counts as failure.
int VCExClipRecordsToBytes(const VCBuff* recs, QByteArray* bytes)
{
    VCBuff copies;
    Copies(recs, &copies);
    CMemFile f;
    const QByteArray stamp = Stamp();
    f.Write(stamp.constData(), kVCExClipStampLen);
    const std::int32_t tag = kVCExClipTag;
    f.Write(&tag, 4);
    const int ok = copies.GetNum() > 0 && copies.Write(&f, nullptr) == 1;
    copies.Clear(1);
    if (!ok) return 0;
    bytes->clear();
    bytes->append(reinterpret_cast<const char*>(f.Bytes().data()), static_cast<int>(f.Bytes().size()));
    return 1;
}

int VCExClipBytesToRecords(const QByteArray& bytes, VCBuff* out)
{
    // Thirteen bytes are the least that can hold stamp and tag. Only the four letters of the stamp
    // are compared, as its digits differ from copy to copy.
    if (!out || bytes.size() < kVCExClipStampLen + 4 || std::memcmp(bytes.constData(), "VCAD", 4) != 0) return 0;
    std::int32_t tag = 0;
    std::memcpy(&tag, bytes.constData() + kVCExClipStampLen, 4);
    if (tag != kVCExClipTag) return 0;
    CMemFile f(reinterpret_cast<const BYTE*>(bytes.constData()) + kVCExClipStampLen + 4,
               static_cast<UINT>(bytes.size() - kVCExClipStampLen - 4));
    VCBuff read;
    if (read.Read(&f, nullptr) != 1) return 0;
    // Bytes left over after the list mean the data is not what the writer produced, so the records
    // already read are dropped and out stays untouched.
    if (f.GetPosition() != f.GetLength()) {
        read.Clear(1);
        return 0;
    }
    out->Add(&read, 0);
    return read.GetNum() > 0 ? 1 : 0;
}

// Looks only at the offered types and parses nothing, so a paste can still fail after a 1 here.
int VCExIsClipBord()
{
    QClipboard* cb = Clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data) return 0;
    if (data->hasFormat(kVCExClipMime) || data->hasImage()) return 1;
    for (const char* t : kEmfTypes)
        if (data->hasFormat(t)) return 1;
    return 0;
}

int VCExSetClipBordMeta(VCadDraw* draw, const VCBuff* recs)
{
    VRect box;
    if (!recs || !recs->GetRect(&box)) return 0;
    QByteArray bytes;
    if (!VCExClipRecordsToBytes(recs, &bytes)) return 0;
    auto data = std::make_unique<QMimeData>();
    data->setData(kVCExClipMime, bytes);
    // The picture's description is the records' stamp, so the two are known to belong together.
    const QByteArray emf = VCExRecordsToMeta(draw, recs, CString(bytes.left(kVCExClipStampLen).constData()));
    // Metafile and bitmap are optional: if either cannot be made it is left out and the records
    // are still placed.
    if (!emf.isEmpty()) data->setData(kEmfTypes[1], emf);
    const QImage img = Picture(draw, recs, 0x44);
    if (!img.isNull()) data->setImageData(img);
    return Place(data.release());
}

int VCExSetClipBordBmp(VCadDraw* draw, const VCBuff* recs)
{
    const QImage img = Picture(draw, recs, 0x40);
    if (img.isNull()) return 0;
    auto data = std::make_unique<QMimeData>();
    data->setImageData(img);
    return Place(data.release());
}

int VCExGetClipBord(const VGdbAttr* attr, int layer, VCBuff* out)
{
    QClipboard* cb = Clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data || !out) return 0;
    // Private data that fails to read does not end the paste; control falls through to the
    // pictures.
    if (data->hasFormat(kVCExClipMime) && VCExClipBytesToRecords(data->data(kVCExClipMime), out)) return 1;
    for (const char* t : kEmfTypes) {
        if (!data->hasFormat(t)) continue;
        const QByteArray emf = data->data(t);
        if (VCExMetaToRecords(reinterpret_cast<const BYTE*>(emf.constData()), static_cast<std::size_t>(emf.size()),
                              attr, layer, out))
            return 1;
        // Only the first metafile type present is tried. If its conversion fails, the bitmap is
        // next.
        break;
    }
    if (data->hasImage()) return ImageRecord(qvariant_cast<QImage>(data->imageData()), layer, out);
    return 0;
}

int VCExClearClipBord()
{
    QClipboard* cb = Clipboard();
    const QMimeData* data = cb ? cb->mimeData() : nullptr;
    if (!data || !data->hasFormat(kVCExClipMime)) return 1;
    // The records leave the clipboard; the pictures stay for a paste to convert.
    auto kept = std::make_unique<QMimeData>();
    // Mime data on the clipboard is const here and setMimeData replaces it whole, so everything
    // worth keeping is copied into a new object before the old one is replaced.
    for (const QString& f : data->formats())
        if (f != QLatin1String(kVCExClipMime)) kept->setData(f, data->data(f));
    if (data->hasImage()) kept->setImageData(data->imageData());
    cb->setMimeData(kept.release());
    return 1;
}
