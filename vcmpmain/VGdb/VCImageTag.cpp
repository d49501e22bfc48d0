/*
 * Turns the raw property tags of an image bitmap into texts, numbers and Japanese display text,
 * and works out from GeoTIFF tags where a raster lies in user coordinates. The tags come from a
 * file opened with Read or from a bitmap lent through SetBitmap, and both calls drop the bitmap
 * held before. GetData decodes the bytes by their stored type; GetDataText and Numbers build on
 * it. The GeoTIFF functions work only on what Numbers returns, so a tag that cannot be decoded
 * counts as absent there.
 */
#include "VCImageTag.h"

#include "VCImage.h"
#include "VDecimal.h"
#include "VDms.h"
#include "VGMatrix.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VRectAng.h"
#include "VRound.h"
#include "VTextCodec.h"

#include <QImageReader>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

QString NativePath(const CString& path) { return QString::fromStdString(VPathToNative(path)); }

// Copies the value out because a tag's bytes may start at any address, where a cast pointer could
// be misaligned. No byte is swapped, and the caller must make sure that sizeof(T) bytes are left.
template <typename T> T GetLE(const BYTE* p)
{
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

// Tags whose undefined bytes are 64-bit floating values.
bool IsDoubleTag(unsigned id) { return id == 33550 || id == 33920 || id == 33922 || (id >= 34735 && id <= 34737); }

CString Fmt(const char* fmt, double v)
{
    CString s;
    s.Format(fmt, v);
    return s;
}

CString Trimmed(const char* fmt, double v) { return VRoundTextDelete0(Fmt(fmt, v)); }

int IntOf(const CString& text) { return static_cast<int>(std::strtol(text.GetString(), nullptr, 10)); }

const char* Named(int v, const std::map<int, const char*>& names)
{
    const auto it = names.find(v);
    return it == names.end() ? nullptr : it->second;
}

// Packs degrees, minutes and seconds into ddd.mmss without carrying between the fields.
double PackDms(double d, double m, double s)
{
    // Each input may carry a fraction: that of the degrees goes into minutes and seconds, that of
    // the minutes into seconds, so 35.5, 0, 0 gives 35.3000. The fields are only added up: 35,
    // 40.5, 45 has 30 + 45 = 75 seconds and packs to 35.4075.
    const double D = std::trunc(d), f = d - D;
    const double M1 = std::trunc(f * 60.0), g = f * 60.0 - M1;
    const double M2 = std::trunc(m), h = m - M2;
    return (D * 10000.0 + M1 * 100.0 + g * 60.0 + M2 * 100.0 + h * 60.0 + s) / 10000.0;
}

const std::map<unsigned, const char*>& Titles()
{
    static const std::map<unsigned, const char*> titles = {
        {0, "GPSタグのバージョン"},
        {1, "北緯(N) or 南緯(S)"},
        {2, "緯度"},
        {3, "東経(E) or 西経(W)"},
        {4, "経度"},
        {5, "高度の単位"},
        {6, "高度"},
        {7, "GPS 時間"},
        {8, "測位に使った衛星信号"},
        {9, "GPS受信機の状態"},
        {10, "GPSの測位方法"},
        {11, "測位の信頼性"},
        {12, "速度の単位"},
        {13, "速度"},
        {14, "進行方向の単位"},
        {15, "進行方向"},
        {16, "撮影した画像の方向の単位"},
        {17, "撮影した画像の方向"},
        {18, "測地系"},
        {270, "タイトル"},
        {271, "メーカー名"},
        {272, "モデル名"},
        {305, "ソフトウェア"},
        {315, "作者名"},
        {33432, "著作権者"},
        {33434, "露出時間"},
        {33437, "Fナンバー"},
        {34850, "露出プログラム"},
        {34855, "ISOｽﾋﾟｰﾄﾞﾚｰﾄ"},
        {36864, "Exifバージョン"},
        {36867, "生成日時"},
        {36868, "作成日時"},
        {37377, "シャッタースピード"},
        {37378, "絞り値"},
        {37379, "輝度値"},
        {37380, "露光補正値"},
        {37381, "レンズ最小Ｆ値"},
        {37382, "被写体距離"},
        {37383, "測光方式"},
        {37384, "光源"},
        {37385, "フラッシュ"},
        {37386, "レンズ焦点距離"},
        {40962, "幅"},
        {40963, "高さ"},
        {41985, "ｶｽﾀﾑ画像処理"},
        {41986, "撮影モード"},
        {41987, "ホワイトバランス"},
        {41988, "デジタルズーム"},
        {41989, "レンズの焦点距離(35mm)"},
        {41990, "シーン撮影タイプ"},
        {41991, "ゲインコントロール"},
        {41992, "コントラスト"},
        {41993, "彩度"},
        {41994, "シャープネス"},
        {41996, "被写体の距離範囲"},
    };
    return titles;
}

// The outer key is the tag id, the inner key the number stored in the tag. GetDataText looks here
// before its own switch, so an id added to this table no longer reaches a case written for it
// there.
const std::map<unsigned, std::map<int, const char*>>& NamedValues()
{
    static const std::map<unsigned, std::map<int, const char*>> named = {
        {34850,
         {{0, "未定義"},
          {1, "マニュアル"},
          {2, "ノーマル"},
          {3, "シャッタースピード優先"},
          {4, "絞り優先"},
          {5, "creative"},
          {6, "action"},
          {7, "ポートレイトモード"},
          {8, "ランズケープモード"}}},
        {37383,
         {{0, "不明"},
          {1, "平均測光"},
          {2, "中央重点測光"},
          {3, "スポット測光"},
          {4, "マルチスポット測光"},
          {5, "マルチパターン測光"},
          {6, "部分測光"}}},
        {37384,
         {{0, "不明"},          {1, "昼光"},        {2, "蛍光灯"},    {3, "ﾀﾝｸﾞｽﾃﾝ"},      {4, "ﾌﾗｯｼｭ"},
          {5, "晴天"},          {6, "曇天"},        {7, "日陰"},      {8, "昼光色蛍光灯"}, {9, "昼白色蛍光灯"},
          {10, "冷白色蛍光灯"}, {11, "白色蛍光灯"}, {12, "標準光 A"}, {13, "標準光 B"},    {14, "標準光 C"},
          {15, "D55"},          {16, "D65"},        {17, "D75"},      {18, "D50"},         {19, "ISOｽﾀｼﾞｵﾀﾝｸﾞｽﾃﾝ"},
          {20, "その他"}}},
        {37385,
         {{0, "発光せず"},
          {1, "発光"},
          {5, "発光(ﾘﾀｰﾝ未検出)"},
          {7, "発光(ﾘﾀｰﾝ検出)"},
          {9, "強制発光"},
          {13, "強制発光(ﾘﾀｰﾝ未検出)"},
          {15, "強制発光(ﾘﾀｰﾝ検出)"},
          {16, "発光禁止"},
          {24, "発光せず(AT)"},
          {25, "発光(AT)"},
          {29, "発光(AT,ﾘﾀｰﾝ未検出)"},
          {31, "発光(AT,ﾘﾀｰﾝ検出)"},
          {32, "No flash function"},
          {65, "発光(赤目軽減)"},
          {69, "発光(赤目軽減,ﾘﾀｰﾝ未検出)"},
          {71, "発光(赤目軽減,ﾘﾀｰﾝ検出)"},
          {73, "強制発光(赤目軽減)"},
          {77, "強制発光(赤目軽減,ﾘﾀｰﾝ未検出)"},
          {79, "強制発光(赤目軽減,ﾘﾀｰﾝ検出)"},
          {89, "発光(AT,赤目軽減)"},
          {93, "発光(AT,ﾘﾀｰﾝ未検出,赤目軽減)"},
          {95, "発光(AT,ﾘﾀｰﾝ検出,赤目軽減)"}}},
        {41985, {{0, "ノーマル"}, {1, "カスタム"}}},
        {41986, {{0, "自動"}, {1, "マニュアル"}, {2, "オートブラケット"}}},
        {41987, {{0, "オート ホワイトバランス"}, {1, "マニュアル ホワイトバランス"}}},
        {41990, {{0, "スタンダード"}, {1, "風景"}, {2, "ポートレート"}, {3, "夜景"}}},
        {41991,
         {{0, "なし"},
          {1, "Lowゲインアップ"},
          {2, "Highゲインアップ"},
          {3, "Lowゲインダウン"},
          {4, "Highゲインダウン"}}},
        {41992, {{0, "ノーマル"}, {1, "ソフト"}, {2, "ハード"}}},
        {41994, {{0, "ノーマル"}, {1, "ソフト"}, {2, "ハード"}}},
        {41993, {{0, "ノーマル"}, {1, "弱め"}, {2, "強め"}}},
        {41996, {{0, "不明"}, {1, "マクロ"}, {2, "近距離"}, {3, "遠距離"}}},
    };
    return named;
}

} // namespace

VCImageTag::VCImageTag() = default;

VCImageTag::~VCImageTag() { Flush(); }

// Deletes only a bitmap that Read created; a borrowed one is just let go. All fields return to
// their initial state, so a second call does nothing and the object can be reused.
void VCImageTag::Flush()
{
    if (m_own) delete m_bmp;
    m_bmp = nullptr;
    m_own = false;
    m_width = m_height = 0;
    m_path.Empty();
}

int VCImageTag::Read(const CString& path)
{
    Flush();
    const QString native = NativePath(path);
    m_bmp = new VImageBitmap;
    m_own = true;
    m_path = path;
    // Only the size and the tags: the pixels are decoded when they are written.
    QImageReader reader(native);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        m_width = static_cast<unsigned>(size.width());
        m_height = static_cast<unsigned>(size.height());
    }
    // The tags go into the bitmap while its image stays empty, which is how Write and the size
    // queries recognise a file that is not decoded yet.
    VImageReadTags(native, &m_bmp->props);
    return 1;
}

int VCImageTag::Write(const CString& path)
{
    if (!m_bmp) return 0;
    // Decodes now only for a file opened by Read whose pixels are not loaded yet. A borrowed
    // bitmap is saved as it stands, because no path is known for it.
    if (!m_bmp->IsImage() && m_own && !m_path.IsEmpty()) {
        VImageBitmap decoded;
        VImageBitmapDecode(&decoded, NativePath(m_path));
        // Only the pixels are taken over. The tags stay those of m_bmp, so changes made through
        // AddDataPtr or RemoveData since Read are kept.
        m_bmp->image = decoded.image;
    }
    return VImageBitmapSave(*m_bmp, NativePath(path), 1);
}

void VCImageTag::SetBitmap(void* bitmap)
{
    Flush();
    m_bmp = static_cast<VImageBitmap*>(bitmap);
    m_own = false;
}

unsigned VCImageTag::GetWidth() const
{
    if (!m_bmp) return 0;
    return m_bmp->IsImage() ? static_cast<unsigned>(m_bmp->image.width()) : m_width;
}

unsigned VCImageTag::GetHeight() const
{
    if (!m_bmp) return 0;
    return m_bmp->IsImage() ? static_cast<unsigned>(m_bmp->image.height()) : m_height;
}

unsigned VCImageTag::GetDataCnt() const { return m_bmp ? static_cast<unsigned>(m_bmp->props.size()) : 0; }

int VCImageTag::GetDataIdAll(unsigned count, unsigned* ids) const
{
    if (!m_bmp || !ids || count != m_bmp->props.size()) return 0;
    for (unsigned i = 0; i < count; ++i) ids[i] = m_bmp->props[i].id;
    return 1;
}

// Decodes by the TIFF field type: 1 and 7 as bytes, 2 and 6 as text, 3 and 4 as unsigned integers,
// 5 and 10 as fractions, 8 and 9 as signed integers. The loops over wider values stop before an
// incomplete last one. The array is not cleared first, so a caller that wants this tag alone
// passes an empty one.
int VCImageTag::GetData(unsigned id, unsigned* type, CStringArray* values) const
{
    if (!m_bmp || !values) return 0;
    const VImageProp* p = m_bmp->FindProp(id);
    if (!p || p->value.empty() || p->type < 1 || p->type > 10) return 0;
    const BYTE* v = p->value.data();
    const size_t n = p->value.size();
    const int before = values->GetSize();
    CString s;
    switch (p->type) {
    case 1: {
        CString all;
        // All bytes go into one text without separators, so a GPS version stored as 2, 3, 0, 0
        // reads "2300".
        for (size_t i = 0; i < n; ++i) all.AppendFormat("%d", v[i]);
        values->Add(all);
        break;
    }
    case 2:
    case 6: {
        // The text ends at the first zero byte or at the end of the value, so the terminator may
        // be missing. A value that starts with a zero byte still adds one empty text and counts as
        // found.
        size_t len = 0;
        while (len < n && v[len]) ++len;
        values->Add(CString(reinterpret_cast<const char*>(v), static_cast<int>(len)));
        break;
    }
    case 3:
        for (size_t i = 0; i + 2 <= n; i += 2) {
            s.Format("%u", static_cast<unsigned>(GetLE<std::uint16_t>(v + i)));
            values->Add(s);
        }
        break;
    case 4:
        for (size_t i = 0; i + 4 <= n; i += 4) {
            s.Format("%u", GetLE<std::uint32_t>(v + i));
            values->Add(s);
        }
        break;
    case 5:
    case 10: {
        // Fractions are pairs of 32-bit words. Twenty bytes make five words: two texts such as
        // "28/10" and a last one with the lone numerator and no slash.
        const size_t words = n / 4;
        for (size_t i = 0; i < words; i += 2) {
            if (i + 1 < words) {
                if (p->type == 5)
                    s.Format("%u/%u", GetLE<std::uint32_t>(v + 4 * i), GetLE<std::uint32_t>(v + 4 * i + 4));
                else
                    s.Format("%d/%d", GetLE<std::int32_t>(v + 4 * i), GetLE<std::int32_t>(v + 4 * i + 4));
            } else if (p->type == 5) {
                s.Format("%u", GetLE<std::uint32_t>(v + 4 * i));
            } else {
                s.Format("%d", GetLE<std::int32_t>(v + 4 * i));
            }
            values->Add(s);
        }
        break;
    }
    case 7:
        if (IsDoubleTag(id)) {
            for (size_t i = 0; i + 8 <= n; i += 8) {
                s.Format("%lf", GetLE<double>(v + i));
                values->Add(s);
            }
        } else {
            for (size_t i = 0; i < n; ++i) {
                s.Format("%d", v[i]);
                values->Add(s);
            }
        }
        break;
    case 8:
        for (size_t i = 0; i + 2 <= n; i += 2) {
            s.Format("%d", static_cast<int>(GetLE<std::int16_t>(v + i)));
            values->Add(s);
        }
        break;
    case 9:
        for (size_t i = 0; i + 4 <= n; i += 4) {
            s.Format("%d", GetLE<std::int32_t>(v + i));
            values->Add(s);
        }
        break;
    default: break;
    }
    // The type is set even when no whole value was found, for example a single byte stored as type
    // 3; only the return value tells that case apart.
    if (type) *type = p->type;
    return values->GetSize() > before ? 1 : 0;
}

double VCImageTag::GetStrToDobule(const CString& text) const
{
    const int slash = text.Find('/');
    if (slash < 0) return VDecStrtod(text.GetString());
    const double num = VDecStrtod(text.Left(slash).GetString());
    const double den = VDecStrtod(text.Mid(slash + 1).GetString());
    if (VIsZero(num) || VIsZero(den)) return 0.0;
    return num / den;
}

CString VCImageTag::GetTitle(unsigned id) const
{
    const auto it = Titles().find(id);
    return it == Titles().end() ? CString() : CString(it->second);
}

// Gets the raw texts from GetData, then tries the table of named values, then the cases for single
// tags, and at last joins the texts as they are. A case that does not know its letter leaves the
// switch with break to reach that join, so an unexpected value is still shown.
int VCImageTag::GetDataText(unsigned id, CString* text) const
{
    CStringArray values;
    unsigned type = 0;
    if (!text || !GetData(id, &type, &values)) return 0;
    const CString& v = values[0];
    // A value missing at the end counts as 0, so a latitude of degrees and minutes alone is still
    // formatted.
    auto n = [&](int i) { return i < values.GetSize() ? GetStrToDobule(values[i]) : 0.0; };
    const auto named = NamedValues().find(id);
    if (named != NamedValues().end()) {
        // The return value says that the tag holds something; a number without a name leaves the
        // caller's text as it was.
        if (const char* name = Named(IntOf(v), named->second)) *text = name;
        return 1;
    }
    switch (id) {
    case 1: *text = v == "S" ? "南緯" : "北緯"; return 1;
    case 3: *text = v == "W" ? "西経" : "東経"; return 1;
    case 2:
    case 4: {
        // Seconds written as a fraction are taken as they are, "345/10" being 34.5. A plain
        // integer counts in tenths, so "345" also gives 34.5.
        double s = n(2);
        if (values.GetSize() > 2 && values[2].Find('/') < 0) s /= 10.0;
        *text = VRoundDmsToText(VDms(VDouble(PackDms(n(0), n(1), s)), 0), 6, 5, 1, 1);
        return 1;
    }
    case 5: *text = v == "0" ? "海抜基準" : "地面基準"; return 1;
    case 6: *text = Trimmed("%lf", n(0)) + "m"; return 1;
    // The time goes through the same packing as an angle: 9 h 5 min 7 s becomes 9.0507 before it
    // is formatted.
    case 7: *text = VRoundDmsToText(VDms(VDouble(PackDms(n(0), n(1), n(2))), 0), 4, 5, 1, 2); return 1;
    case 9:
        if (v == "A") {
            *text = "測位中";
            return 1;
        }
        if (v == "V") {
            *text = "未測位";
            return 1;
        }
        break;
    case 10:
        if (v == "2") {
            *text = "2次元測位中";
            return 1;
        }
        if (v == "3") {
            *text = "3次元測位中";
            return 1;
        }
        break;
    case 11:
    case 13:
    case 15:
    case 17: *text = Trimmed("%lf", n(0)); return 1;
    case 12:
        if (v == "K" || v == "M" || v == "N") {
            *text = v == "K" ? "キロメータ" : v == "M" ? "マイル" : "ノット";
            return 1;
        }
        break;
    case 14:
    case 16:
        if (v == "T" || v == "M") {
            *text = v == "T" ? "真方位" : "磁気方位";
            return 1;
        }
        break;
    case 33434: *text = Trimmed("%lf", n(0)) + "秒"; return 1;
    case 33437: *text = Trimmed("F%lf", n(0) / 10.0); return 1;
    case 34855: text->Format("ISO%s", v.GetString()); return 1;
    case 37377: *text = Trimmed("%lf", -std::pow(2.0, n(0) / 10.0)) + "秒"; return 1;
    case 37378: *text = Fmt("%.1lf", n(0) / 10.0); return 1;
    case 37379: *text = Fmt("F%.1lf", std::pow(2.0, n(0) / 10.0)); return 1;
    case 37380:
    case 41988: text->Format("%s", v.GetString()); return 1;
    case 37381: *text = Fmt("F%.1lf", std::pow(2.0, n(0) / 20.0)); return 1;
    case 37382: *text = Trimmed("%lf", n(0)) + "m"; return 1;
    case 37386: *text = Trimmed("%lf", n(0)) + "mm"; return 1;
    case 41989: text->Format("%smm", v.GetString()); return 1;
    default: break;
    }
    CString all;
    const char* sep = type == 2 ? "\r\n" : " ";
    for (int i = 0; i < values.GetSize(); ++i) {
        if (i) all += sep;
        all += values[i];
    }
    *text = all;
    return 1;
}

int VCImageTag::AddDataText(unsigned id, unsigned type, const CString& text)
{
    return AddDataPtr(id, type, const_cast<char*>(text.GetString()), static_cast<unsigned long>(text.GetLength()));
}

// Replaces the value of an existing tag or appends a new one. The bytes are copied, so data stays
// with the caller. They must already be laid out as GetData expects for the type, since nothing is
// checked here.
int VCImageTag::AddDataPtr(unsigned id, unsigned type, void* data, unsigned long length)
{
    if (!m_bmp) return 0;
    VImageProp* p = m_bmp->FindProp(id);
    if (!p) {
        m_bmp->props.push_back(VImageProp{id, type, {}});
        // The pointer is taken after push_back, which may move the list, and holds only until the
        // list changes again.
        p = &m_bmp->props.back();
    }
    p->type = type;
    const auto* bytes = static_cast<const BYTE*>(data);
    if (bytes && length)
        p->value.assign(bytes, bytes + length);
    else
        p->value.clear();
    return 1;
}

int VCImageTag::RemoveData(unsigned id)
{
    if (!m_bmp) return 0;
    auto& props = m_bmp->props;
    for (auto it = props.begin(); it != props.end(); ++it)
        if (it->id == id) {
            props.erase(it);
            break;
        }
    return 0;
}

std::vector<double> VCImageTag::Numbers(unsigned id) const
{
    std::vector<double> out;
    // Their texts keep six decimals, which turn a pixel of 0.2 / 3000 degrees into 0.000067 and
    // shift the far edge of a raster 3000 pixels wide by 15 of them.
    const VImageProp* p = m_bmp ? m_bmp->FindProp(id) : nullptr;
    // Reads whole groups of eight bytes, so the 48 bytes of one tie point give six numbers. A
    // listed tag stored with another type goes through the texts below.
    if (p && p->type == 7 && IsDoubleTag(id)) {
        for (size_t i = 0; i + 8 <= p->value.size(); i += 8) out.push_back(GetLE<double>(p->value.data() + i));
        return out;
    }
    CStringArray values;
    unsigned type = 0;
    if (!GetData(id, &type, &values)) return out;
    for (int i = 0; i < values.GetSize(); ++i) out.push_back(GetStrToDobule(values[i]));
    return out;
}

// ---------------------------------------------------------------- GeoTIFF

int VCImageIsGeoTiff(const CString& path)
{
    VCImageTag tag;
    tag.Read(path);
    const size_t ties = tag.Numbers(33922).size();
    const size_t scale = tag.Numbers(33550).size();
    // A tie point takes six numbers: raster x, y, z and model x, y, z. So 24 numbers are four
    // groups and enough alone, while a single group of 6 also needs a scale tag with at least
    // three values.
    if (ties >= 6 && (ties / 6 == 4 || scale > 2)) return 1;
    return tag.Numbers(33920).size() == 16 ? 1 : 0;
}

namespace {
VPt Conv(const VMatrix& m, double x, double y)
{
    m.ConvXY(&x, &y);
    return VPt{x, y};
}

double Dist(const VPt& a, const VPt& b) { return VGetDist(a.x, a.y, b.x, b.y); }

// Ratios of model to placing distances; false when a placing distance is zero or a ratio not finite.
// A model distance is in the raster's own units: a pixel of a millionth of a degree is a few
// centimetres, so no tolerance of the plane's millimetres applies to it, only an exact zero.
bool Ratio(double model, double place, double* out)
{
    if (VIsZero(place)) return false;
    *out = model / place;
    return std::isfinite(*out) && *out != 0;
}
} // namespace

// Tries three rules in order: four tie points, a tie point with a pixel scale, the transformation
// matrix. Each moves an anchor point to the origin, scales, turns where the rule has a rotation,
// and moves the anchor to its model position. The order matters because scaling and turning work
// about the origin. Once the image has yielded its pixel matrix, out is reset, so it may have
// changed even when 0 is returned.
int VCImageGetGeoTiffPos(VCImage* image, VGMatrix* out)
{
    if (!image || !out) return 0;
    VMatrix toPixel;
    if (!image->GetPToImageMat(nullptr, &toPixel)) return 0;
    // The tags speak of pixels but the result starts from the placing rectangle, so pixel
    // positions are taken back through the inverse.
    const VMatrix q = ~toPixel;
    const double w = image->GetWidth(), h = image->GetHeight();
    VCImageTag tag;
    tag.SetBitmap(image->GetBitmap());
    const std::vector<double> scale = tag.Numbers(33550);
    const std::vector<double> t = tag.Numbers(33922);
    const size_t groups = t.size() / 6;
    out->Init();
    out->swapXY = 1;
    if (groups == 4) {
        // Group k starts at 6k and has its model x and y at 6k + 3 and 6k + 4: group 2 has its
        // pixel at t[12], t[13] and its model point at t[15], t[16]. Group 1 is not read, since
        // three corners fix both edges.
        const VPt p1 = Conv(q, t[0], t[1]), p3 = Conv(q, t[12], t[13]), p4 = Conv(q, t[18], t[19]);
        const VPt m1{t[3], t[4]}, m3{t[15], t[16]}, m4{t[21], t[22]};
        // Pixel x runs east along the bottom edge (corners 2 and 3), pixel y south down the left
        // one (corners 0 and 2).
        double sx = 0, sy = 0;
        if (Ratio(Dist(m3, m4), Dist(p3, p4), &sx) && Ratio(Dist(m1, m3), Dist(p1, p3), &sy)) {
            out->Move(-p1.x, -p1.y);
            out->Scale(sx, sy);
            // The left edge lies along pixel y, so a quarter turn is added to its angle to get the
            // direction of pixel x.
            out->Turn(VGetAngle(m1.x, m1.y, m3.x, m3.y) + VGetPi() / 2.0);
            out->Move(m1.x, m1.y);
            return 1;
        }
        // Four tie points are final: when their edges give no usable ratio, the scale and matrix
        // tags are not tried.
        return 0;
    }
    if (groups >= 1 && scale.size() >= 3) {
        const VPt p = Conv(q, t[0], t[1]);
        // The scale holds the pixel's x size (east) first and its y size (north) second.
        const double a = h * scale[1], b = w * scale[0];
        // A shape that is not a VRectAng gives null here, and the matrix tag below gets its turn.
        const auto* place = dynamic_cast<const VRectAng*>(image->GetVShape());
        double sx = 0, sy = 0;
        if (a != 0 && b != 0 && place && Ratio(b, place->GetDx(), &sx) && Ratio(a, place->GetDy(), &sy)) {
            out->Move(-p.x, -p.y);
            out->Scale(sx, sy);
            out->Move(t[3], t[4]);
            return 1;
        }
        out->Init();
    }
    const std::vector<double> m = tag.Numbers(33920);
    if (m.size() == 16) {
        // The sixteen numbers are a 4 by 4 matrix in rows: model x = m[0] * column + m[1] * row +
        // m[3], model y = m[4] * column + m[5] * row + m[7]. c0, c1 and c2 are the corners at
        // pixels (0, 0), (w, 0) and (w, h). With m[0] = 0.5, m[3] = 1000 and w = 200, c1 has x =
        // 1100.
        const VPt c0{m[3], m[7]}, c1{w * m[0] + m[3], w * m[4] + m[7]},
            c2{w * m[0] + h * m[1] + m[3], w * m[4] + h * m[5] + m[7]};
        const VPt k0 = Conv(q, 0, 0), k1 = Conv(q, w, 0), k2 = Conv(q, w, h);
        double sx = 0, sy = 0;
        if (Ratio(Dist(c0, c1), Dist(k0, k1), &sx) && Ratio(Dist(c1, c2), Dist(k1, k2), &sy)) {
            out->Move(-k0.x, -k0.y);
            out->Scale(sx, sy);
            out->Turn(VGetAngle(c0.x, c0.y, c1.x, c1.y) + VGetPi() / 2.0);
            out->Move(c0.x, c0.y);
            return 1;
        }
    }
    return 0;
}
