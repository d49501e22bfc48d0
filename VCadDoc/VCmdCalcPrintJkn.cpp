/*
 * Fills the two condition blocks with defaults, converts them to and from a versioned stream, and
 * loads them from the user's settings. The stream path goes field by field through small helpers,
 * so padding stays out of it and each read must mirror the order of its write. The settings path
 * copies a raw memory image, so there the struct layout itself is the format. The stream readers
 * work on a copy and assign it at the end, and fields that an older form lacks keep the value the
 * caller had. Call an init function first when those leftovers must be defaults.
 */
#include "VCmdCalcPrintJkn.h"

#include "VFileIO.h"
#include "VSysReg.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace {

// Attribute fields other than the number and the flags keep the defaults of VCElmAttr.
VCElmAttr DefaultAttr(BYTE dispNo, BYTE flags = VCELMATTR_FACENOT)
{
    VCElmAttr a;
    a.dispNo = dispNo;
    a.flags = flags;
    return a;
}

// Writes the value's bytes as they lie in memory, so the width of the field type is part of the
// stream format. Changing int32_t to another size, for example, would shift everything behind it.
template <typename T> int Put(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof v); }

template <typename T> int Get(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }

int PutAttr(CFile* f, const VCElmAttr& a) { return VCElmAttrWrite(f, &a); }
int GetAttr(CFile* f, VCElmAttr* a) { return VCElmAttrRead(f, a); }

// The && chain stops at the first failed write, and the three reserved bytes of the struct are
// left out.
int PutLine(CFile* f, const VCmdCalcPrintElmJknLine& l)
{
    return Put(f, l.sw) && Put(f, l.layer) && PutAttr(f, l.attr);
}
int GetLine(CFile* f, VCmdCalcPrintElmJknLine* l)
{
    return Get(f, &l->sw) && Get(f, &l->layer) && GetAttr(f, &l->attr);
}

// The first byte is handed in separately because the point-mark group holds its kind where text
// groups hold their switch; the rest is the same for both. A group takes 1 + 8 + 4 bytes plus its
// attribute.
template <typename T> int PutText(CFile* f, const T& t, BYTE head)
{
    return Put(f, head) && Put(f, t.size) && Put(f, t.layer) && PutAttr(f, t.attr);
}

template <typename T> int GetText(CFile* f, T* t, BYTE* head)
{
    return Get(f, head) && Get(f, &t->size) && Get(f, &t->layer) && GetAttr(f, &t->attr);
}

} // namespace

VCmdCalcPrintElmJkn* VCmdCalcPrintElmJknInit(VCmdCalcPrintElmJkn* j)
{
    // A null block is handed back unchanged, so the call can be chained.
    if (!j) return j;
    *j = VCmdCalcPrintElmJkn();
    j->line1.sw = 1;
    j->line1.layer = 20;
    j->line1.attr = DefaultAttr(0);
    j->line2.sw = 1;
    j->line2.layer = 21;
    j->line2.attr = DefaultAttr(0);
    j->plot.kind = 1;
    j->plot.size = 3.0;
    j->plot.layer = 22;
    j->plot.attr = DefaultAttr(1, VCELMATTR_FACEPAPER);
    // The six text groups differ in switch byte and layer alone. Layer 28 is missing from the
    // table because the coordinate group takes it below. 0x0F turns on all four point items.
    struct TextDef {
        VCmdCalcPrintElmJknText* t;
        BYTE sw;
        std::int32_t layer;
    } texts[] = {{&j->pt, 0x0F, 23},  {&j->dist, 0x11, 24}, {&j->dirAng, 1, 25},
                 {&j->innAng, 1, 26}, {&j->area, 1, 27},    {&j->other, 1, 29}};
    for (const TextDef& d : texts) {
        d.t->sw = d.sw;
        d.t->size = 5.0;
        d.t->layer = d.layer;
        d.t->attr = DefaultAttr(2);
    }
    j->coord.size = 5.0;
    j->coord.layer = 28;
    j->coord.attr = DefaultAttr(2);
    return j;
}

VCmdCalcPrintListJkn* VCmdCalcPrintListJknInit(VCmdCalcPrintListJkn* j)
{
    if (j) *j = VCmdCalcPrintListJkn();
    return j;
}

int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* j, CFile* f)
{
    if (!j || !f) return 0;
    const std::int32_t version = VCmdCalcPrintElmJkn::kVersion;
    // Line groups, point marks, text groups and coordinate labels follow the version in struct
    // order. The reader depends on exactly this order, as no field carries a tag of its own here.
    if (!Put(f, version) || !PutLine(f, j->line1) || !PutLine(f, j->line2) || !PutText(f, j->plot, j->plot.kind))
        return 0;
    for (const VCmdCalcPrintElmJknText* t : {&j->pt, &j->dist, &j->dirAng, &j->innAng, &j->area, &j->other})
        if (!PutText(f, *t, t->sw)) return 0;
    return Put(f, j->coord.size) && Put(f, j->coord.layer) && PutAttr(f, j->coord.attr) ? 1 : 0;
}

// The block changes only once the whole form has arrived.
int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* j, CFile* f)
{
    if (!j || !f) return 0;
    std::int32_t version = 0;
    if (!Get(f, &version) || version < 1 || version > VCmdCalcPrintElmJkn::kVersion) return 0;
    // Starting from the caller's block matters for versions 1 and 2, which carry no coordinate
    // group: its size, layer and attribute then stay as they were.
    VCmdCalcPrintElmJkn r = *j;
    if (!GetLine(f, &r.line1) || !GetLine(f, &r.line2) || !GetText(f, &r.plot, &r.plot.kind)) return 0;
    for (VCmdCalcPrintElmJknText* t : {&r.pt, &r.dist, &r.dirAng, &r.innAng, &r.area, &r.other})
        if (!GetText(f, t, &t->sw)) return 0;
    if (version == 3 && (!Get(f, &r.coord.size) || !Get(f, &r.coord.layer) || !GetAttr(f, &r.coord.attr))) return 0;
    // Version 1 had one switch for the point and its labels, so the newer bits are derived from
    // it. A switch of 0x01 becomes 0x03 here and 0x0F on the next line; from version 2 the same
    // 0x01 becomes 0x0D, because its name bit was already stored separately.
    if (version == 1 && (r.pt.sw & VCMDCALCPRINT_PT_PLOT)) r.pt.sw |= VCMDCALCPRINT_PT_NAME;
    if (version < 3 && (r.pt.sw & VCMDCALCPRINT_PT_PLOT)) r.pt.sw |= VCMDCALCPRINT_PT_COORD | VCMDCALCPRINT_PT_HEIGHT;
    *j = r;
    return 1;
}

int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* j, CFile* f)
{
    if (!j || !f) return 0;
    const std::int32_t version = VCmdCalcPrintListJkn::kVersion;
    // The angle form comes last so that the older form is a plain prefix of this one, one byte
    // shorter.
    return Put(f, version) && Put(f, j->rowHeight) && Put(f, j->marginLeft) && Put(f, j->marginRight) &&
                   Put(f, j->marginTop) && Put(f, j->marginBottom) && Put(f, j->sw) && Put(f, j->titlePos) &&
                   Put(f, j->titleSize) && Put(f, j->titleLayer) && PutAttr(f, j->titleAttr) &&
                   Put(f, j->itemTitleFactor) && Put(f, j->itemTitleLayer) && PutAttr(f, j->itemTitleAttr) &&
                   Put(f, j->itemDataFactor) && Put(f, j->itemDataLayer) && PutAttr(f, j->itemDataAttr) &&
                   Put(f, j->frameLayer) && Put(f, j->innerLayer) && Put(f, j->otherLayer) &&
                   PutAttr(f, j->frameAttr) && PutAttr(f, j->innerAttr) && PutAttr(f, j->otherAttr) &&
                   Put(f, j->angForm)
               ? 1
               : 0;
}

int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* j, CFile* f)
{
    if (!j || !f) return 0;
    std::int32_t version = 0;
    // Exactly two versions are known, 100 and 101; a number between or beyond them is refused
    // before any field is read.
    if (!Get(f, &version) || (version != 100 && version != VCmdCalcPrintListJkn::kVersion)) return 0;
    VCmdCalcPrintListJkn r = *j;
    if (!Get(f, &r.rowHeight) || !Get(f, &r.marginLeft) || !Get(f, &r.marginRight) || !Get(f, &r.marginTop) ||
        !Get(f, &r.marginBottom) || !Get(f, &r.sw) || !Get(f, &r.titlePos) || !Get(f, &r.titleSize) ||
        !Get(f, &r.titleLayer) || !GetAttr(f, &r.titleAttr) || !Get(f, &r.itemTitleFactor) ||
        !Get(f, &r.itemTitleLayer) || !GetAttr(f, &r.itemTitleAttr) || !Get(f, &r.itemDataFactor) ||
        !Get(f, &r.itemDataLayer) || !GetAttr(f, &r.itemDataAttr) || !Get(f, &r.frameLayer) || !Get(f, &r.innerLayer) ||
        !Get(f, &r.otherLayer) || !GetAttr(f, &r.frameAttr) || !GetAttr(f, &r.innerAttr) || !GetAttr(f, &r.otherAttr))
        return 0;
    // Version 100 ends before this byte, and the caller's angle form stays.
    if (version == VCmdCalcPrintListJkn::kVersion && !Get(f, &r.angForm)) return 0;
    *j = r;
    return 1;
}

namespace {

// The stored block when it has exactly size bytes.
std::vector<unsigned char> UserBlock(const char* name, std::size_t size)
{
    // Both failures give an empty vector, which callers can tell from success because the sizes
    // they ask for are not zero.
    if (VSysSizeUserReg("ALVANECAD", "VFRAME", name) != size) return {};
    std::vector<unsigned char> b(size);
    if (!VSysGetUserReg("ALVANECAD", "VFRAME", name, b.data(), static_cast<DWORD>(size))) return {};
    return b;
}

} // namespace

int VCmdCalcPrintListJknGetUserReg(VCmdCalcPrintListJkn* jkn)
{
    static_assert(std::is_trivially_copyable<VCmdCalcPrintListJkn>::value, "report conditions are a plain block");
    if (!jkn) return 0;
    const std::vector<unsigned char> b = UserBlock("VCmdCalcPrintListJkn4", VCmdCalcPrintListJkn::kBytes);
    if (b.empty()) return 0;
    std::memcpy(static_cast<void*>(jkn), b.data(), b.size());
    return 1;
}

int VCmdCalcPrintElmJknGetUserReg(VCmdCalcPrintElmJkn* jkn)
{
    static_assert(std::is_trivially_copyable<VCmdCalcPrintElmJkn>::value, "figure conditions are a plain block");
    if (!jkn) return 0;
    std::vector<unsigned char> b = UserBlock("VCmdCalcPrintElmJkn3", VCmdCalcPrintElmJkn::kBytes);
    if (b.empty()) {
        // The shorter block is tried when the newer one is absent or has another size. Byte 184 is
        // pt.sw, after two line groups of 56 bytes and one mark group of 72; a value of 0x01 there
        // becomes 0x0F.
        b = UserBlock("VCmdCalcPrintElmJkn", VCmdCalcPrintElmJkn::kOldBytes);
        if (b.empty()) return 0;
        // Older blocks had one switch for the point's name, coordinates and height.
        if (b[184] & 0x01) b[184] |= 0x0E;
    }
    // The old block's 616 bytes end exactly where coord begins, so the copy leaves the caller's
    // coordinate group alone.
    std::memcpy(static_cast<void*>(jkn), b.data(), b.size());
    return 1;
}
