#include "VImgGeoKeys.h"

#include "VCImage.h"
#include "VCImageTag.h"
#include "VGeom.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The origin parameters' keys, in the order of the parameters they give.
constexpr unsigned kOriginKeys[5] = {3080, 3081, 3082, 3083, 3092};

// The zones of the plane rectangular system by projected CS code: JGD2000, JGD2011 (both on
// GRS80, the document's world geodetic datum) and then the Tokyo datum.
int ZoneOfPcs(unsigned code, BYTE* datum)
{
    if (code >= 2443 && code <= 2461) {
        *datum = 1;
        return static_cast<int>(code - 2442);
    }
    if (code >= 6669 && code <= 6687) {
        *datum = 1;
        return static_cast<int>(code - 6668);
    }
    if (code >= 30161 && code <= 30179) {
        *datum = 0;
        return static_cast<int>(code - 30160);
    }
    return 0;
}

} // namespace

int VImgParseGeoKeys(const std::vector<unsigned>& dir, const std::vector<double>& doubles, BYTE* zone, VCalcKeiPrm* prm,
                     unsigned* unknownPcs)
{
    if (!zone || !prm) return 0;
    if (unknownPcs) *unknownPcs = 0;
    int found = 0;
    double origin[5] = {};
    int originFound = 0;
    // The header's four shorts come first; its key count bounds the walk.
    const size_t count = dir.size() >= 4 ? std::min<size_t>(dir[3], (dir.size() - 4) / 4) : 0;
    for (size_t k = 0; k < count; ++k) {
        const unsigned* e = &dir[4 + 4 * k];
        const unsigned id = e[0], where = e[1], n = e[2], value = e[3];
        if (id == VIMG_GEOKEY_ELLIPSOID && where == 0) {
            if (value == 7004 || value == 7005 || value == 7006)
                prm->datum = 0;
            else if (value == 7019)
                prm->datum = 1;
            else if (value == 7030)
                prm->datum = VIMG_DATUM_WGS84;
            found = 1;
        } else if (id == VIMG_GEOKEY_PCS && where == 0) {
            BYTE datum = prm->datum;
            const int z = ZoneOfPcs(value, &datum);
            // A system named by a code of its own that is none of the zones cannot be held by
            // the document: it keeps its own rather than a zone 0 without an origin.
            if (!z && value != 0 && value != 32767) {
                if (unknownPcs) *unknownPcs = value;
                return 0;
            }
            *zone = static_cast<BYTE>(z);
            if (z) prm->datum = datum;
            found = 1;
        } else if (where == VIMG_GEOTAG_DOUBLES && n >= 1 && value < doubles.size()) {
            for (int i = 0; i < 5; ++i)
                if (id == kOriginKeys[i]) {
                    origin[i] = doubles[value];
                    originFound |= 1 << i;
                }
        }
    }
    if (originFound == 0x1F) {
        prm->L0 = origin[0] * kPi / 180.0;
        prm->B0 = origin[1] * kPi / 180.0;
        VImgFalseEasting(*prm) = origin[2];
        VImgFalseNorthing(*prm) = origin[3];
        prm->m0 = origin[4];
        if (*zone == 0) {
            for (BYTE z = 1; z <= 19; ++z) {
                VCalcKeiPrm t;
                t.datum = prm->datum;
                t.m0 = 0.9999;
                if (!VCalcGetKeiPrm(z, &t)) continue;
                if (VIsZero(std::fabs(t.B0 - prm->B0)) && VIsZero(std::fabs(t.L0 - prm->L0)) &&
                    VIsZero(std::fabs(t.m0 - prm->m0)) && VIsZero(std::fabs(VImgFalseEasting(*prm))) &&
                    VIsZero(std::fabs(VImgFalseNorthing(*prm)))) {
                    *zone = z;
                    break;
                }
            }
        }
        return 1;
    }
    if (found && *zone) VCalcGetKeiPrm(*zone, prm);
    return found;
}

namespace {

// The key directory (header first) and the double parameters of the record's bitmap.
bool ReadKeyTags(VCImage* image, std::vector<unsigned>* dir, std::vector<double>* doubles)
{
    if (!image || !image->GetBitmap()) return false;
    VCImageTag tag;
    tag.SetBitmap(image->GetBitmap());
    if (doubles) *doubles = tag.Numbers(VIMG_GEOTAG_DOUBLES);
    // Keys are shorts; a directory stored as floating values may hold anything.
    for (double v : tag.Numbers(VIMG_GEOTAG_KEYS))
        dir->push_back(v >= 0 && v < 4294967296.0 ? static_cast<unsigned>(v) & 0xFFFF : 0);
    return true;
}

} // namespace

int VImgReadGeoKeys(VCImage* image, BYTE* zone, VCalcKeiPrm* prm, unsigned* unknownPcs)
{
    if (unknownPcs) *unknownPcs = 0;
    std::vector<unsigned> dir;
    std::vector<double> doubles;
    if (!ReadKeyTags(image, &dir, &doubles)) return 0;
    return VImgParseGeoKeys(dir, doubles, zone, prm, unknownPcs);
}

VImgGeoModel VImgParseGeoModel(const std::vector<unsigned>& dir)
{
    VImgGeoModel m;
    const size_t count = dir.size() >= 4 ? std::min<size_t>(dir[3], (dir.size() - 4) / 4) : 0;
    for (size_t k = 0; k < count; ++k) {
        const unsigned* e = &dir[4 + 4 * k];
        if (e[1] != 0) continue;
        switch (e[0]) {
        case VIMG_GEOKEY_MODEL: m.model = e[3]; break;
        case VIMG_GEOKEY_RASTER: m.raster = e[3]; break;
        case VIMG_GEOKEY_GEOGRAPHIC: m.geographic = e[3]; break;
        case VIMG_GEOKEY_PCS: m.projected = e[3]; break;
        default: break;
        }
    }
    return m;
}

VImgGeoModel VImgReadGeoModel(VCImage* image)
{
    std::vector<unsigned> dir;
    if (!ReadKeyTags(image, &dir, nullptr)) return VImgGeoModel();
    return VImgParseGeoModel(dir);
}

CString VImgGeographicName(unsigned code)
{
    const char* name = code == 4326   ? " WGS 84"
                       : code == 6668 ? " JGD2011"
                       : code == 4612 ? " JGD2000"
                       : code == 4301 ? " Tokyo"
                                      : "";
    CString s;
    if (code == 0 || code == 32767)
        s = "独自の地理座標系";
    else
        s.Format("EPSG:%u%s", code, name);
    return s;
}

CString VImgKeiText(BYTE zone, const VCalcKeiPrm& prm)
{
    CString s = "測地系 [";
    s += prm.datum == 0 ? "日本測地系" : "世界測地系";
    CString t;
    if (zone)
        t.Format(" ( %d系 )", zone);
    else
        t.Format(" ( 緯度=%lf, 経度=%lf, 係数=%lf )", prm.B0 * 180.0 / kPi, prm.L0 * 180.0 / kPi, prm.m0);
    s += t;
    s += "] ";
    return s;
}
