#include "VStringPrm.h"

#include "VFileIO.h"
#include "VMemSpan.h"

#include <cstring>

namespace {

// The block is little-endian, as the machine is: a field is copied as it lies, one move each,
// where a loop over its bytes cost a text record as much as the rest of its reading.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the block's fields are copied as they lie in memory");

void PutI32(BYTE* p, std::int32_t v) { std::memcpy(p, &v, sizeof v); }

void PutF64(BYTE* p, double v) { std::memcpy(p, &v, sizeof v); }

std::int32_t GetI32(const BYTE* p)
{
    std::int32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

double GetF64(const BYTE* p)
{
    double v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct PosPair {
    int h;
    int v;
};
// Counter-clockwise around the anchor points from the bottom left, the centre last.
constexpr PosPair kPosModes[9] = {{0, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 0}, {2, 0}, {0, 0}, {0, 2}, {2, 2}};

} // namespace

namespace {
void PrmToBytes(const VStringPrm& prm, BYTE* b)
{
    std::memset(b, 0, kVStringPrmBytes);
    PutF64(b + 0, prm.height);
    PutF64(b + 8, prm.width);
    PutF64(b + 16, prm.charSpace);
    PutF64(b + 24, prm.lineSpace);
    PutF64(b + 32, prm.baseGap);
    PutI32(b + 40, prm.style);
    PutI32(b + 44, prm.hAlign);
    PutI32(b + 48, prm.haitiw);
    PutI32(b + 52, prm.vAlign);
    b[56] = prm.flag;
    PutI32(b + 60, prm.sou);
    PutF64(b + 64, prm.souGap);
    PutF64(b + 72, prm.shift);
}
} // namespace

int VStringPrmWrite(CFile* f, const VStringPrm& prm)
{
    BYTE b[kVStringPrmBytes];
    PrmToBytes(prm, b);
    return VFileWrite(f, b, kVStringPrmBytes);
}

int VStringPrmWrite(VMemSpanOut* s, const VStringPrm& prm)
{
    BYTE* b = s->Claim(kVStringPrmBytes);
    if (!b) return 0;
    PrmToBytes(prm, b);
    return 1;
}

namespace {
// The fields of an 80-byte block, whose bytes the version did not store are zeros.
void PrmFromBytes(const BYTE* b, int version, VStringPrm* prm)
{
    VStringPrm p;
    p.height = GetF64(b + 0);
    p.width = GetF64(b + 8);
    p.charSpace = GetF64(b + 16);
    p.lineSpace = GetF64(b + 24);
    p.baseGap = GetF64(b + 32);
    p.style = GetI32(b + 40);
    p.hAlign = GetI32(b + 44);
    p.haitiw = GetI32(b + 48);
    p.vAlign = GetI32(b + 52);
    p.flag = b[56];
    p.sou = version <= 1 ? 0 : GetI32(b + 60);
    p.souGap = GetF64(b + 64);
    p.shift = GetF64(b + 72);
    *prm = p;
}

template <class F> int PrmRead(F* f, VStringPrm* prm, int version)
{
    BYTE b[kVStringPrmBytes] = {};
    const UINT n = version >= 3 ? kVStringPrmBytes : kVStringPrmOldBytes;
    if (!VFileRead(f, b, n)) return 0;
    if (version <= 1) std::memset(b + 64, 0, sizeof b - 64); // decoration, gap and shift came later
    if (version == 2) std::memset(b + 72, 0, sizeof b - 72);
    PrmFromBytes(b, version, prm);
    return 1;
}
} // namespace

int VStringPrmRead(CFile* f, VStringPrm* prm, int version) { return PrmRead(f, prm, version); }

int VStringPrmRead(VMemSpan* s, VStringPrm* prm, int version)
{
    // A whole current block is decoded where it lies.
    if (version < 3) return PrmRead(s, prm, version);
    const BYTE* b = s->Skip(kVStringPrmBytes);
    if (!b) return 0;
    PrmFromBytes(b, version, prm);
    return 1;
}

int VGGetVStrPosMode(const VStringPrm* prm)
{
    if (!prm) return 0;
    for (int m = 0; m < 9; ++m)
        if (kPosModes[m].h == prm->hAlign && kPosModes[m].v == prm->vAlign) return m;
    return 0;
}

void VGSetVStrPosMode(int mode, VStringPrm* prm)
{
    if (!prm || mode < 0 || mode > 8) return;
    prm->hAlign = kPosModes[mode].h;
    prm->vAlign = kPosModes[mode].v;
}

int VStringIsHan(char c) { return VIsLeadByte(static_cast<unsigned char>(c)) ? 0 : 1; }

int VStringHanClass(char ch, char nextCh)
{
    const unsigned c = static_cast<unsigned char>(ch);
    const unsigned next = static_cast<unsigned char>(nextCh);
    if ((c >= 0x30 && c <= 0x39) || (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A)) return 1;
    if ((c >= 0xA6 && c <= 0xAB) || c == 0xAF || (c >= 0xB1 && c <= 0xB5) || (c >= 0xC5 && c <= 0xC9) ||
        (c >= 0xCF && c <= 0xDD))
        return 1;
    if ((c >= 0xB6 && c <= 0xC4) || (c >= 0xCA && c <= 0xCE)) return (next == 0xDE || next == 0xDF) ? 2 : 1;
    return 0;
}

int VStringZenClass(char lead, char trail)
{
    // Code-page 932 text: each class is a run of double-byte characters.
    static const char kTurned[] = "ー（）－‐～＝｜＜＞｛｝「」『』〔〕［］〈〉《》【】≪≫；：≦≧＿";
    static const char kTop[] = "、。’”‘";
    for (const char* set : {kTurned, kTop}) {
        for (const char* p = set; p[0] && p[1]; p += 2)
            if (p[0] == lead && p[1] == trail) return set == kTurned ? 1 : 2;
    }
    return 0;
}
