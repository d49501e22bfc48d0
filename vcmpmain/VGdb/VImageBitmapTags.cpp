// Property tags of image files: TIFF fields through libtiff (with the GeoTIFF fields that
// libgeotiff registers) and the EXIF block of JPEG files through libexif.

#include "VImageBitmap.h"
#include "VImageTiff.h"
#include "VSaveFile.h"
#include "VTextCodec.h"

#include <QFile>

#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <tiffio.h>

#include <cmath>
#include <cstring>
#include <set>
#include <string>

namespace {

// Moves tags between image files and a neutral list of id, type and little-endian values, so that
// a tag read from one format can be written to the other. Reading picks the TIFF or JPEG path by
// the file's first bytes, while writing picks it by the MIME type the caller passes. On the TIFF
// side each field's libtiff description decides how its value is fetched, stored and set again; on
// the JPEG side libexif parses and builds the block. Both directions measure values with
// VImagePropTypeSize, and types outside its range are converted or skipped. Writing changes a file
// that the encoder has already finished.
constexpr unsigned kTypeByte = 1, kTypeAscii = 2, kTypeShort = 3, kTypeLong = 4, kTypeRational = 5, kTypeUndefined = 7,
                   kTypeSRational = 10;

// Appends the bytes as they lie in memory, so the stored form is little-endian only on a
// little-endian processor. The width comes from T: callers must pass the exact type, since an int
// in place of a 16-bit value would add four bytes instead of two.
template <typename T> void PutLE(std::vector<BYTE>& out, T v)
{
    BYTE b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.insert(out.end(), b, b + sizeof(T));
}

// Copies instead of casting the pointer, because values inside a byte vector need not be aligned
// for T. The caller makes sure that sizeof(T) bytes follow p.
template <typename T> T GetLE(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// The closest fraction with a power of ten below, as TIFF readers hand rationals back as floats.
void PutRational(std::vector<BYTE>& out, double v, bool isSigned)
{
    // Tries denominators 1, 10, 100 up to 1000000 until the scaled value is whole within a
    // relative tolerance. 72 gives 72/1, 0.5 gives 5/10, and one third ends at 333333/1000000.
    double den = 1.0;
    while (den < 1e6 && std::fabs(v * den - std::round(v * den)) > 1e-9 * std::max(1.0, std::fabs(v * den)))
        den *= 10.0;
    double num = std::round(v * den);
    const double limit = isSigned ? 2147483647.0 : 4294967295.0;
    // Gives up decimals until the numerator fits 32 bits. Signed 3000.123456 first gives
    // 3000123456/1000000, which is above 2147483647, and so becomes 300012346/100000.
    while (std::fabs(num) > limit && den > 1.0) {
        den /= 10.0;
        num = std::round(v * den);
    }
    // NaN, infinity and numbers too large even over 1 are stored as zero. The denominator is at
    // least 1 here, so the fraction stays valid.
    if (!std::isfinite(num) || std::fabs(num) > limit) num = 0;
    if (isSigned) {
        PutLE(out, static_cast<std::int32_t>(num));
        PutLE(out, static_cast<std::int32_t>(den));
    } else {
        PutLE(out, static_cast<std::uint32_t>(num < 0 ? 0 : num));
        PutLE(out, static_cast<std::uint32_t>(den));
    }
}

// ---------------------------------------------------------------- TIFF

// Converts count values of a field's storage into the tag's stored form.
void StoreValues(VImageProp* prop, TIFFDataType ft, int size, const void* raw, std::uint32_t count)
{
    // The raw pointer may lead into memory that libtiff owns, so every branch copies the values
    // out before the directory changes or the file closes.
    const auto* p = static_cast<const BYTE*>(raw);
    std::vector<BYTE>& out = prop->value;
    switch (ft) {
    case TIFF_BYTE:
    case TIFF_SBYTE:
    case TIFF_UNDEFINED:
    case TIFF_ASCII:
        prop->type = static_cast<unsigned>(ft);
        out.assign(p, p + count);
        return;
    case TIFF_SHORT:
    case TIFF_SSHORT:
        prop->type = static_cast<unsigned>(ft);
        out.assign(p, p + 2 * count);
        return;
    case TIFF_LONG:
    case TIFF_SLONG:
    case TIFF_IFD:
        // The directory-offset type has a number above 10, which VImagePropTypeSize does not know,
        // so it is stored as a plain long of the same four bytes.
        prop->type = ft == TIFF_SLONG ? 9 : kTypeLong;
        out.assign(p, p + 4 * count);
        return;
    case TIFF_RATIONAL:
    case TIFF_SRATIONAL:
        prop->type = static_cast<unsigned>(ft);
        for (std::uint32_t i = 0; i < count; ++i) {
            // libtiff hands rationals over as float or double depending on the field, never as the
            // pair in the file; size tells which. The fraction is therefore rebuilt, and may
            // differ from the one stored in the file while having nearly the same value.
            const double v = size == 8 ? GetLE<double>(p + 8 * i) : GetLE<float>(p + 4 * i);
            PutRational(out, v, ft == TIFF_SRATIONAL);
        }
        return;
    default:
        // Floating and 64-bit values travel as undefined bytes, as the GeoTIFF doubles are read.
        prop->type = kTypeUndefined;
        // Three doubles become 24 undefined bytes. The original type is not kept, so SetTiffField
        // has to recognise such values by tag id or by the type of the field it writes to.
        out.assign(p, p + static_cast<size_t>(size > 0 ? size : 1) * count);
        return;
    }
}

// Fetches one field of the current directory. TIFFGetField takes untyped variable arguments, so
// the field's description must select the matching call: count and pointer, string, fixed array or
// single value. False means that prop must not be used, though its id may already be set.
bool ReadTiffField(TIFF* tif, std::uint32_t tag, VImageProp* prop)
{
    const TIFFField* fip = TIFFFieldWithTag(tif, tag);
    if (!fip) return false;
    const TIFFDataType ft = TIFFFieldDataType(fip);
    const int size = TIFFFieldSetGetSize(fip);
    prop->id = tag;
    void* raw = nullptr;
    std::uint32_t count = 0;
    if (TIFFFieldPassCount(fip)) {
        // The count's width is part of the call: libtiff writes 32 bits for TIFF_VARIABLE2 fields
        // and 16 bits for the others. A variable of the wrong width would be overrun or only
        // partly filled.
        if (TIFFFieldReadCount(fip) == TIFF_VARIABLE2) {
            std::uint32_t c = 0;
            if (!TIFFGetField(tif, tag, &c, &raw)) return false;
            count = c;
        } else {
            std::uint16_t c = 0;
            if (!TIFFGetField(tif, tag, &c, &raw)) return false;
            count = c;
        }
        if (!raw) return false;
        StoreValues(prop, ft, size, raw, count);
        return true;
    }
    const int rc = TIFFFieldReadCount(fip);
    if (ft == TIFF_ASCII) {
        char* s = nullptr;
        if (!TIFFGetField(tif, tag, &s) || !s) return false;
        // The terminating zero is counted as part of the value, as TIFF text requires: "abc" is
        // stored as four bytes.
        StoreValues(prop, ft, 1, s, static_cast<std::uint32_t>(std::strlen(s) + 1));
        return true;
    }
    if (rc > 1) {
        if (!TIFFGetField(tif, tag, &raw) || !raw) return false;
        StoreValues(prop, ft, size, raw, static_cast<std::uint32_t>(rc));
        return true;
    }
    // A single value is written straight into the caller's memory, not returned by pointer. The
    // buffer is aligned and large enough for a double or a 64-bit integer.
    alignas(8) BYTE one[16] = {};
    if (!TIFFGetField(tif, tag, one)) return false;
    StoreValues(prop, ft, size, one, 1);
    return true;
}

// The fields libtiff keeps in its own directory rather than as custom values.
void ReadTiffCore(TIFF* tif, std::vector<VImageProp>* props)
{
    // These two are fetched as 32-bit values and the next group as 16-bit ones; each variable must
    // have the width libtiff writes. Absent fields are left out of the list.
    for (std::uint32_t tag : {256u, 257u}) {
        std::uint32_t v = 0;
        if (!TIFFGetField(tif, tag, &v)) continue;
        VImageProp p{tag, kTypeLong, {}};
        PutLE(p.value, v);
        props->push_back(std::move(p));
    }
    std::uint16_t spp = 1;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    for (std::uint32_t tag : {258u, 259u, 262u, 274u, 277u, 284u, 296u}) {
        std::uint16_t v = 0;
        if (!TIFFGetField(tif, tag, &v)) continue;
        VImageProp p{tag, kTypeShort, {}};
        // libtiff returns one number for tag 258, while the file holds one per sample. It is
        // repeated to match: three samples of 8 bits give 8, 8, 8, which is six bytes.
        const int n = tag == 258u ? std::max<int>(1, spp) : 1;
        for (int i = 0; i < n; ++i) PutLE(p.value, v);
        props->push_back(std::move(p));
    }
    for (std::uint32_t tag : {282u, 283u}) {
        float v = 0;
        if (!TIFFGetField(tif, tag, &v)) continue;
        VImageProp p{tag, kTypeRational, {}};
        PutRational(p.value, v, false);
        props->push_back(std::move(p));
    }
}

// Lists whatever directory is current, so the same code serves the main, EXIF and GPS directories.
// Entries are appended without a check for duplicates; FindProp returns the first, so the main
// directory wins over the later ones.
void ReadTiffCustom(TIFF* tif, std::vector<VImageProp>* props)
{
    const int n = TIFFGetTagListCount(tif);
    for (int i = 0; i < n; ++i) {
        VImageProp p;
        if (ReadTiffField(tif, TIFFGetTagListEntry(tif, i), &p)) props->push_back(std::move(p));
    }
}

void ReadTiffTags(const QString& path, std::vector<VImageProp>* props)
{
    TIFF* tif = VImageOpenTiff(path, "rm");
    if (!tif) return;
    ReadTiffCore(tif, props);
    ReadTiffCustom(tif, props);
    // Both offsets must be fetched before either directory is read: TIFFReadEXIFDirectory replaces
    // the current directory, and the GPS offset would then be looked up in the wrong one.
    std::uint64_t exif = 0, gps = 0;
    const bool hasExif = TIFFGetField(tif, TIFFTAG_EXIFIFD, &exif) && exif;
    const bool hasGps = TIFFGetField(tif, TIFFTAG_GPSIFD, &gps) && gps;
    if (hasExif && TIFFReadEXIFDirectory(tif, exif)) ReadTiffCustom(tif, props);
    if (hasGps && TIFFReadGPSDirectory(tif, gps)) ReadTiffCustom(tif, props);
    TIFFClose(tif);
}

// Fields that describe the pixel layout: the encoder writes them and they are never overwritten.
bool IsTiffLayoutTag(unsigned id)
{
    // Of the tags that ReadTiffCore adds, only 274 is missing here and so can be written back; the
    // others stay as the encoder set them. The last two ids are the EXIF and GPS directory
    // offsets, which would point to places in the source file.
    static const std::set<unsigned> layout = {
        254, 255, 256, 257, 258, 259, 262, 263, 266, 273, 277, 278, 279, 280, 281, 282, 283, 284, 288, 289,   290,  291,
        292, 293, 296, 317, 320, 322, 323, 324, 325, 330, 338, 339, 340, 341, 347, 529, 530, 531, 532, 34665, 34853};
    return layout.count(id) != 0;
}

// Tags whose undefined bytes are the doubles of the GeoTIFF fields.
bool IsGeoDoubleTag(unsigned id) { return id == 33550 || id == 33920 || id == 33922 || id == 34264 || id == 34736; }

// Sets one tag in the open directory, converting it to the form the field's description asks for.
// False means the tag was left out, because its type is unknown, its value is empty or too short,
// or it does not suit the field.
bool SetTiffField(TIFF* tif, const VImageProp& prop)
{
    const int vsize = VImagePropTypeSize(prop.type);
    if (vsize == 0 || prop.value.empty()) return false;
    // Counts whole values only: nine bytes of an eight-byte type give one value.
    const std::uint32_t n = static_cast<std::uint32_t>(prop.value.size() / static_cast<size_t>(vsize));
    TIFFDataType want = static_cast<TIFFDataType>(prop.type);
    if (prop.type == kTypeUndefined && IsGeoDoubleTag(prop.id)) want = TIFF_DOUBLE;
    const TIFFField* fip = TIFFFindField(tif, prop.id, TIFF_ANY);
    if (!fip) {
        static const char kName[] = "AlvaneTag";
        // A tag unknown to libtiff is registered on this open file as a custom field of variable
        // length, with a 32-bit count passed before the data. The calls below read this back from
        // the description, so they need no special case for it.
        TIFFFieldInfo info{prop.id, TIFF_VARIABLE2, TIFF_VARIABLE2, want, FIELD_CUSTOM, 1, 1, const_cast<char*>(kName)};
        if (TIFFMergeFieldInfo(tif, &info, 1) != 0) return false;
        fip = TIFFFindField(tif, prop.id, TIFF_ANY);
        if (!fip) return false;
    }
    const TIFFDataType ft = TIFFFieldDataType(fip);
    const int size = TIFFFieldSetGetSize(fip);
    const BYTE* p = prop.value.data();
    // The values in the field's own storage form.
    std::vector<BYTE> buf;
    std::uint32_t count = n;
    if (ft == TIFF_ASCII) {
        std::string s(reinterpret_cast<const char*>(p), prop.value.size());
        // Cuts the text at its first zero byte. Building the string with an explicit size first
        // means that a value without a terminator is not read past its end.
        s = s.c_str();
        // A text field of our own (a GPS reference, an EXIF date: tags libtiff does not know in
        // the first directory) takes its length first; without it libtiff read the text as the
        // length and wrote a directory that no reader opens.
        if (TIFFFieldPassCount(fip))
            return TIFFSetField(tif, prop.id, static_cast<std::uint32_t>(s.size() + 1), s.c_str()) == 1;
        return TIFFSetField(tif, prop.id, s.c_str()) == 1;
    }
    // Everything goes through double, since libtiff takes rationals as floating-point numbers and
    // makes the fraction itself. A stored 5/10 is passed on as 0.5, and a zero denominator counts
    // as 0.
    if (ft == TIFF_RATIONAL || ft == TIFF_SRATIONAL || ft == TIFF_FLOAT || ft == TIFF_DOUBLE) {
        std::vector<double> vals;
        if (prop.type == kTypeRational || prop.type == kTypeSRational) {
            for (std::uint32_t i = 0; i < n; ++i) {
                const double num = prop.type == kTypeRational ? double(GetLE<std::uint32_t>(p + 8 * i))
                                                              : double(GetLE<std::int32_t>(p + 8 * i));
                const double den = prop.type == kTypeRational ? double(GetLE<std::uint32_t>(p + 8 * i + 4))
                                                              : double(GetLE<std::int32_t>(p + 8 * i + 4));
                vals.push_back(den != 0 ? num / den : 0.0);
            }
        } else if (prop.type == kTypeUndefined && prop.value.size() % 8 == 0) {
            for (size_t i = 0; i + 8 <= prop.value.size(); i += 8) vals.push_back(GetLE<double>(p + i));
        } else {
            return false;
        }
        // The number of doubles replaces n, which for undefined values counted bytes: 24 bytes
        // give n = 24 but a count of 3.
        count = static_cast<std::uint32_t>(vals.size());
        for (double v : vals) {
            if (size == 8)
                PutLE(buf, v);
            else
                PutLE(buf, static_cast<float>(v));
        }
        // A field with a single value takes it directly as an argument, not through a pointer, and
        // a variable argument always travels as double.
        if (!TIFFFieldPassCount(fip) && TIFFFieldReadCount(fip) == 1 && !vals.empty())
            return TIFFSetField(tif, prop.id, vals[0]) == 1;
    } else {
        // Integer fields: the bytes as they are when the widths agree.
        if (size != vsize && !(size == 1 && vsize == 1)) return false;
        buf = prop.value;
    }
    if (count == 0) return false;
    if (TIFFFieldPassCount(fip)) {
        // The count must be passed with the width libtiff reads from the variable arguments: 32
        // bits for TIFF_VARIABLE2, otherwise an int.
        if (TIFFFieldWriteCount(fip) == TIFF_VARIABLE2) return TIFFSetField(tif, prop.id, count, buf.data()) == 1;
        return TIFFSetField(tif, prop.id, static_cast<int>(count), buf.data()) == 1;
    }
    if (TIFFFieldReadCount(fip) > 1) return TIFFSetField(tif, prop.id, buf.data()) == 1;
    switch (size) {
    // Bytes and shorts are promoted to int in variable arguments; the cast states this, and the
    // width read from buf still follows the field.
    case 1: return TIFFSetField(tif, prop.id, static_cast<int>(buf[0])) == 1;
    case 2: return TIFFSetField(tif, prop.id, static_cast<int>(GetLE<std::uint16_t>(buf.data()))) == 1;
    case 4: return TIFFSetField(tif, prop.id, GetLE<std::uint32_t>(buf.data())) == 1;
    default: return false;
    }
}

// Tags that do not fit are passed over without making the whole write fail; the result tells only
// whether the directory was rewritten. EXIF and GPS tags from the list are set in the first
// directory too, as no other is opened.
int WriteTiffTags(const QString& path, const std::vector<VImageProp>& props)
{
    TIFF* tif = VImageOpenTiff(path, "r+");
    if (!tif) return 0;
    for (const VImageProp& p : props)
        if (!IsTiffLayoutTag(p.id)) SetTiffField(tif, p);
    // The changed fields exist only in memory until this call. The directory is written anew
    // instead of in its old place, since it may have grown.
    const int ok = TIFFRewriteDirectory(tif) ? 1 : 0;
    TIFFClose(tif);
    return ok;
}

// ---------------------------------------------------------------- JPEG (EXIF)

struct ExifDataFree {
    // libexif counts references, so the owner gives back its one reference instead of freeing the
    // memory.
    void operator()(ExifData* d) const { exif_data_unref(d); }
};
struct ExifLoaderFree {
    void operator()(ExifLoader* l) const { exif_loader_unref(l); }
};

void ReadExifTags(const QString& path, std::vector<VImageProp>* props)
{
    std::unique_ptr<ExifLoader, ExifLoaderFree> loader(exif_loader_new());
    if (!loader) return;
    exif_loader_write_file(loader.get(), QFile::encodeName(path).constData());
    const unsigned char* buf = nullptr;
    unsigned int size = 0;
    // The buffer still belongs to the loader, which must live until the data has been parsed
    // below.
    exif_loader_get_buf(loader.get(), &buf, &size);
    if (!buf || size == 0) return;
    std::unique_ptr<ExifData, ExifDataFree> ed(exif_data_new());
    if (!ed) return;
    // Tags exactly as stored: nothing added, nothing dropped.
    exif_data_unset_option(ed.get(), EXIF_DATA_OPTION_IGNORE_UNKNOWN_TAGS);
    exif_data_unset_option(ed.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(ed.get(), buf, size);
    // The values keep the file's byte order after loading. Each one is read with this order and
    // stored little-endian, so files of either order give the same list.
    const ExifByteOrder order = exif_data_get_byte_order(ed.get());
    for (ExifIfd ifd : {EXIF_IFD_0, EXIF_IFD_EXIF, EXIF_IFD_GPS}) {
        ExifContent* c = ed->ifd[ifd];
        if (!c) continue;
        for (unsigned i = 0; i < c->count; ++i) {
            const ExifEntry* e = c->entries[i];
            if (!e || !e->data) continue;
            VImageProp p;
            p.id = e->tag;
            p.type = e->format;
            const int fsize = exif_format_get_size(e->format);
            if (fsize <= 0 || VImagePropTypeSize(e->format) == 0) continue;
            // The stated count is not relied on alone: four shorts announced with only six bytes
            // present give three values.
            const size_t n = std::min<size_t>(e->components, e->size / static_cast<size_t>(fsize));
            const BYTE* d = e->data;
            for (size_t k = 0; k < n; ++k) {
                const BYTE* v = d + k * static_cast<size_t>(fsize);
                switch (e->format) {
                case EXIF_FORMAT_SHORT: PutLE(p.value, exif_get_short(v, order)); break;
                case EXIF_FORMAT_SSHORT: PutLE(p.value, exif_get_sshort(v, order)); break;
                case EXIF_FORMAT_LONG: PutLE(p.value, exif_get_long(v, order)); break;
                case EXIF_FORMAT_SLONG: PutLE(p.value, exif_get_slong(v, order)); break;
                // Both halves are copied as integers, so unlike TIFF rationals these fractions are
                // kept exactly.
                case EXIF_FORMAT_RATIONAL: {
                    const ExifRational r = exif_get_rational(v, order);
                    PutLE(p.value, r.numerator);
                    PutLE(p.value, r.denominator);
                    break;
                }
                case EXIF_FORMAT_SRATIONAL: {
                    const ExifSRational r = exif_get_srational(v, order);
                    PutLE(p.value, r.numerator);
                    PutLE(p.value, r.denominator);
                    break;
                }
                // Only the one-byte formats get here, as the size check above drops floating-point
                // ones; they have no byte order to convert.
                default: p.value.insert(p.value.end(), v, v + fsize); break;
                }
            }
            props->push_back(std::move(p));
        }
    }
}

// The list does not record which directory a tag came from, so it is worked out from the id. Ids
// up to 31 count as GPS tags; a tag known only to the EXIF directory goes there; one known to both
// or to neither goes to the main directory.
ExifIfd IfdOfTag(unsigned id)
{
    if (id <= 31) return EXIF_IFD_GPS;
    const auto tag = static_cast<ExifTag>(id);
    if (exif_tag_get_name_in_ifd(tag, EXIF_IFD_EXIF) && !exif_tag_get_name_in_ifd(tag, EXIF_IFD_0))
        return EXIF_IFD_EXIF;
    return EXIF_IFD_0;
}

// Builds a new EXIF block from the list and puts it into the finished JPEG file. The file is read
// whole and replaced only at the end, so the earlier failures leave it as it was.
int WriteExifTags(const QString& path, const std::vector<VImageProp>& props)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    QByteArray jpeg = f.readAll();
    f.close();
    if (jpeg.size() < 4 || static_cast<BYTE>(jpeg[0]) != 0xFF || static_cast<BYTE>(jpeg[1]) != 0xD8) return 0;
    std::unique_ptr<ExifData, ExifDataFree> ed(exif_data_new());
    if (!ed) return 0;
    exif_data_unset_option(ed.get(), EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // Must agree with the byte order of the stored values, which are copied below without
    // conversion.
    exif_data_set_byte_order(ed.get(), EXIF_BYTE_ORDER_INTEL);
    ExifMem* mem = exif_mem_new_default();
    int added = 0;
    for (const VImageProp& p : props) {
        // The directory pointers are the writer's own.
        if (p.id == 34665 || p.id == 34853 || p.id == 40965) continue;
        const int vsize = VImagePropTypeSize(p.type);
        if (vsize == 0 || p.value.empty()) continue;
        ExifEntry* e = exif_entry_new_mem(mem);
        if (!e) continue;
        e->data = static_cast<unsigned char*>(exif_mem_alloc(mem, static_cast<ExifLong>(p.value.size())));
        if (!e->data) {
            exif_entry_unref(e);
            continue;
        }
        // Intel order is the stored order of the values.
        std::memcpy(e->data, p.value.data(), p.value.size());
        e->size = static_cast<unsigned int>(p.value.size());
        e->tag = static_cast<ExifTag>(p.id);
        e->format = static_cast<ExifFormat>(p.type);
        e->components = p.value.size() / static_cast<size_t>(vsize);
        exif_content_add_entry(ed->ifd[IfdOfTag(p.id)], e);
        // The directory took its own reference when the entry was added, so this one is released;
        // the entry lives on with ed.
        exif_entry_unref(e);
        ++added;
    }
    // Each entry holds its own reference to the allocator, so it can be released here while the
    // entries are still in use.
    exif_mem_unref(mem);
    if (added == 0) return 1;
    unsigned char* block = nullptr;
    unsigned int blockSize = 0;
    exif_data_save_data(ed.get(), &block, &blockSize);
    if (!block) return 0;
    // The segment's length field has two bytes and counts itself, so a block may have at most
    // 65533 bytes. A larger one is not cut short: no tags are written.
    const bool fits = blockSize + 2 <= 0xFFFF;
    QByteArray out;
    if (fits) {
        // The new segment goes directly after the two-byte start marker, where EXIF readers expect
        // it, and the rest of the file follows unchanged. The length is stored high byte first: a
        // block of 1000 bytes gives 1002, written as 03 EA.
        out.append(jpeg.constData(), 2);
        out.append(char(0xFF));
        out.append(char(0xE1));
        out.append(char(((blockSize + 2) >> 8) & 0xFF));
        out.append(char((blockSize + 2) & 0xFF));
        out.append(reinterpret_cast<const char*>(block), static_cast<int>(blockSize));
        out.append(jpeg.constData() + 2, jpeg.size() - 2);
    }
    free(block);
    if (!fits) return 0;
    return VSaveFileBytes(VPathFromNative(QFile::encodeName(path).toStdString()), out.constData(),
                          static_cast<size_t>(out.size()));
}

// The length is passed separately because the TIFF signatures contain a zero byte, which would end
// a string comparison early. A file that is shorter or cannot be opened does not match.
bool StartsWith(const QString& path, const char* magic, int n)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(n);
    return head.size() == n && std::memcmp(head.constData(), magic, static_cast<size_t>(n)) == 0;
}

} // namespace

int VImagePropTypeSize(unsigned type)
{
    // Callers divide by this result, so they must rule out 0 first. Six bytes of type 3 are three
    // values.
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7: return 1;
    case 3:
    case 8: return 2;
    case 4:
    case 9: return 4;
    case 5:
    case 10: return 8;
    default: return 0;
    }
}

// Appends to the list without clearing it, so the caller empties it first. Both TIFF byte orders
// are accepted; a file with any other beginning adds nothing.
void VImageReadTags(const QString& path, std::vector<VImageProp>* props)
{
    if (!props) return;
    if (StartsWith(path, "II*\0", 4) || StartsWith(path, "MM\0*", 4))
        ReadTiffTags(path, props);
    else if (StartsWith(path, "\xFF\xD8", 2))
        ReadExifTags(path, props);
}

// The comparison is exact, in the lower-case spelling that VImageMimeOfPath returns. Other formats
// give 0 and the file is not touched.
int VImageWriteTags(const QString& path, const QByteArray& mime, const std::vector<VImageProp>& props)
{
    if (mime == "image/tiff") return WriteTiffTags(path, props);
    if (mime == "image/jpeg") return WriteExifTags(path, props);
    return 0;
}
