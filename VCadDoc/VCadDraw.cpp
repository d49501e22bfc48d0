// The renderer's settings: defaults, accessors, copying and the stored form.

#include "VCadDraw.h"

#include "CDC.h"
#include "VCadDrawInternal.h"
#include "VFileIO.h"

#include <cmath>
#include <cstring>

namespace {

// Write stores this byte first and Read accepts 1 to 7. A change to the stored layout needs a new
// number and a branch in Read, as versions 5, 6 and 7 have for their longer tables.
constexpr BYTE kVersion = 7;
constexpr BYTE kModeLayerTop = 0x01;
constexpr BYTE kModeFaceReverse = 0x04;
constexpr BYTE kModeColorReverse = 0x08;

// The source tables have three rows. The setters ignore a row outside them and the getters answer
// 0, so a bad index does not reach the arrays.
bool ValidRow(VCD_ATTR_MODE mode) { return mode >= 0 && mode < 3; }
bool ValidPos(VCD_POSELMID id) { return id >= 0 && id < VCD_POSELM_NUM; }

// Writes the raw bytes of v, so the size of T is the stored size. Enums and COLORREF are therefore
// copied into fixed-width integers before they come here.
template <typename T> int Put(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof v); }

template <typename T> int Get(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }

// Any nonzero on sets the bit, and the other bits of the shared byte stay. For example 0x05 with
// bit 0x04 switched off becomes 0x01.
void SetModeBit(BYTE& mode, BYTE bit, int on)
{
    if (on)
        mode = static_cast<BYTE>(mode | bit);
    else
        mode = static_cast<BYTE>(mode & ~bit);
}

} // namespace

// A const renderer still gives writable data, since the constness of the owning pointer does not
// extend to what it points to. The free functions of the render code reach the state this way.
VCadDrawData& VCadDrawPriv(const VCadDraw& draw) { return *draw.m_d; }

VCadDraw::VCadDraw() : m_d(std::make_unique<VCadDrawData>()) {}

// The default constructor runs first because the assignment writes through m_d, which must exist
// by then.
VCadDraw::VCadDraw(const VCadDraw& other) : VCadDraw() { *this = other; }

// Copies field by field because the data also holds the device in use and the pens, brushes and
// font this renderer owns. Those stay with the target, as do its links, end cap and mix mode.
VCadDraw& VCadDraw::operator=(const VCadDraw& other)
{
    if (this == &other) return *this;
    VCadDrawData& d = *m_d;
    const VCadDrawData& o = *other.m_d;
    d.drawMode = o.drawMode;
    d.attrMode = o.attrMode;
    d.colorMode = o.colorMode;
    d.strBoxSize = o.strBoxSize;
    d.penDotSize = o.penDotSize;
    d.colorPercent = o.colorPercent;
    d.facePercent = o.facePercent;
    d.modeByte = o.modeByte;
    d.dorder = o.dorder;
    d.flags = o.flags;
    std::memcpy(d.colors, o.colors, sizeof d.colors);
    d.gstr[0] = o.gstr[0];
    d.gstr[1] = o.gstr[1];
    for (int i = 0; i < 3; ++i) {
        d.colSrc[i] = o.colSrc[i];
        d.penSrc[i] = o.penSrc[i];
        d.lineSrc[i] = o.lineSrc[i];
    }
    for (int i = 0; i < VCD_POSELM_NUM; ++i) d.pos[i] = o.pos[i];
    // The name size is copied although Write does not store it.
    d.surveyNameSize = o.surveyNameSize;
    return *this;
}

VCadDraw::~VCadDraw() = default;

// ---------------------------------------------------------------- links and settings

void VCadDraw::SetVCadSw(VCadSw* sw) { m_d->sw = sw; }
VCadSw* VCadDraw::GetVCadSw() const { return m_d->sw; }
void VCadDraw::SetVGdbAttr(const VGdbAttr* attr) { m_d->attr = attr; }
const VGdbAttr* VCadDraw::GetVGdbAttr() const { return m_d->attr; }

void VCadDraw::SetDrawMode(VCD_DRAW_MODE mode) { m_d->drawMode = mode; }
VCD_DRAW_MODE VCadDraw::GetDrawMode() const { return m_d->drawMode; }
// The value is kept unchecked; the pen and colour selection reads row 0 for anything outside 0 to
// 2.
void VCadDraw::SetAttrMode(VCD_ATTR_MODE mode) { m_d->attrMode = mode; }
VCD_ATTR_MODE VCadDraw::GetAttrMode() const { return m_d->attrMode; }
void VCadDraw::SetColorMode(VCD_COLOR_MODE mode) { m_d->colorMode = mode; }
VCD_COLOR_MODE VCadDraw::GetColorMode() const { return m_d->colorMode; }
// SetStrAttr sets neither font nor text colour for a text of this height or less, unless the print
// flag is set.
void VCadDraw::SetStrBoxSize(int size) { m_d->strBoxSize = size; }
int VCadDraw::GetStrBoxSize() const { return m_d->strBoxSize; }
// The device pen width used when pen widths do not follow the table and the table's width converts
// to 0. It goes into the pens remembered during a pass, so it has to be set before the pass.
void VCadDraw::SetPenDotSize(int size) { m_d->penDotSize = size; }
int VCadDraw::GetPenDotSize() const { return m_d->penDotSize; }

// 50 leaves colours as they are, more darkens and less lightens them, and this takes effect with
// the print flag alone.
void VCadDraw::SetColorPercent(BYTE percent)
{
    if (percent >= 1 && percent <= 100) m_d->colorPercent = percent;
}
BYTE VCadDraw::GetColorPercent() const { return m_d->colorPercent; }

void VCadDraw::SetFacePercent(BYTE percent)
{
    if (percent >= 1 && percent <= 100) m_d->facePercent = percent;
}
BYTE VCadDraw::GetFacePercent() const { return m_d->facePercent; }

void VCadDraw::SetLayerIsTopMode(int on) { SetModeBit(m_d->modeByte, kModeLayerTop, on); }
int VCadDraw::GetLayerIsTopMode() const { return (m_d->modeByte & kModeLayerTop) ? 1 : 0; }
// Const although it changes a setting: the byte is written through m_d, so a drawing routine
// holding a const renderer can switch it.
void VCadDraw::SetFacePaperReverseMode(int on) const { SetModeBit(m_d->modeByte, kModeFaceReverse, on); }
int VCadDraw::IsFacePaperReverseMode() const { return (m_d->modeByte & kModeFaceReverse) ? 1 : 0; }
void VCadDraw::SetColorPaperReverseMode(int on) const { SetModeBit(m_d->modeByte, kModeColorReverse, on); }
int VCadDraw::IsColorPaperReverseMode() const { return (m_d->modeByte & kModeColorReverse) ? 1 : 0; }

void VCadDraw::SetDispOrderMode(VCD_DORDERMODE mode) { m_d->dorder = mode; }
VCD_DORDERMODE VCadDraw::GetDispOrderMode() const { return m_d->dorder; }

void VCadDraw::SetFlag(WORD bits, int how)
{
    // With flags 0x0011 and bits 0x0010, how 0 gives 0x0010, 1 gives 0x0011, 2 gives 0x0010 and 3
    // gives 0x0001.
    WORD& f = m_d->flags;
    switch (how) {
    case 0: f = bits; break;
    case 1: f = static_cast<WORD>(f | bits); break;
    case 2: f = static_cast<WORD>(f & bits); break;
    case 3: f = static_cast<WORD>(f & ~bits); break;
    default: break;
    }
}
WORD VCadDraw::GetFlag() const { return m_d->flags; }
// One matching bit is enough: asking for 0x0011 answers 1 when just 0x0001 is set.
int VCadDraw::IsFlag(WORD bits) const { return (m_d->flags & bits) ? 1 : 0; }

void VCadDraw::SetColor(VCD_COLID id, COLORREF color)
{
    if (id >= 0 && id < VCD_COLID_NUM) m_d->colors[id] = color;
}
COLORREF VCadDraw::GetColor(VCD_COLID id) const { return id >= 0 && id < VCD_COLID_NUM ? m_d->colors[id] : 0; }

// Points into the renderer's own data, so a change through it takes effect without a setter and
// the pointer must not outlive the renderer. An id other than 0 or 1 gives null.
VGStrDrawPrm* VCadDraw::GStrDrawPrm(VCD_GSTRDPRMID id) { return id == 0 || id == 1 ? &m_d->gstr[id] : nullptr; }
const VGStrDrawPrm* VCadDraw::GetGStrDrawPrm(VCD_GSTRDPRMID id) const
{
    return id == 0 || id == 1 ? &m_d->gstr[id] : nullptr;
}

// Source 1 takes the colour of the record's layer and 2 the colour of its pen; other values leave
// the record's own colour number in force.
void VCadDraw::SetAttrModeIsColMode(VCD_ATTR_MODE mode, int source)
{
    if (ValidRow(mode)) m_d->colSrc[mode] = source;
}
int VCadDraw::GetAttrModeIsColMode(VCD_ATTR_MODE mode) const { return ValidRow(mode) ? m_d->colSrc[mode] : 0; }
// Source 1 takes the pen of the record's layer; with other values the record's own pen number
// stands.
void VCadDraw::SetAttrModeIsPenMode(VCD_ATTR_MODE mode, int source)
{
    if (ValidRow(mode)) m_d->penSrc[mode] = source;
}
int VCadDraw::GetAttrModeIsPenMode(VCD_ATTR_MODE mode) const { return ValidRow(mode) ? m_d->penSrc[mode] : 0; }
void VCadDraw::SetAttrModeIsLineMode(VCD_ATTR_MODE mode, int source)
{
    if (ValidRow(mode)) m_d->lineSrc[mode] = source;
}
int VCadDraw::GetAttrModeIsLineMode(VCD_ATTR_MODE mode) const { return ValidRow(mode) ? m_d->lineSrc[mode] : 0; }

void VCadDraw::SetPosElmMode(VCD_POSELMID id, VCD_POSELMMODE mode)
{
    if (ValidPos(id)) m_d->pos[id].mode = mode;
}
VCD_POSELMMODE VCadDraw::GetPosElmMode(VCD_POSELMID id) const { return ValidPos(id) ? m_d->pos[id].mode : 0; }
void VCadDraw::SetPosElmModeCol(VCD_POSELMID id, COLORREF color)
{
    if (ValidPos(id)) m_d->pos[id].col = color;
}
COLORREF VCadDraw::GetPosElmModeCol(VCD_POSELMID id) const { return ValidPos(id) ? m_d->pos[id].col : 0; }
void VCadDraw::SetPosElmModeBrush(VCD_POSELMID id, COLORREF color)
{
    if (ValidPos(id)) m_d->pos[id].brush = color;
}
COLORREF VCadDraw::GetPosElmModeBrush(VCD_POSELMID id) const { return ValidPos(id) ? m_d->pos[id].brush : 0; }
void VCadDraw::SetPosElmModeSize(VCD_POSELMID id, BYTE size)
{
    if (ValidPos(id)) m_d->pos[id].size = size;
}
BYTE VCadDraw::GetPosElmModeSize(VCD_POSELMID id) const { return ValidPos(id) ? m_d->pos[id].size : 0; }

void VCadDraw::SetSurveyNameSize(const double& size)
{
    // NaN, infinity, zero and negative sizes all become 0, so readers have one value to test for
    // the fixed pixel size.
    m_d->surveyNameSize = std::isfinite(size) && size > 0.0 ? size : 0.0;
}

double VCadDraw::GetSurveyNameSize() const { return m_d->surveyNameSize; }

void VCadDraw::SetEndCapStyle(int cap) { m_d->endCap = cap; }
int VCadDraw::GetEndCapStyle() const { return m_d->endCap; }

void VCadDraw::SetRop2Mode(int rop)
{
    // Begin puts the mode back to R2_COPYPEN when it gets a device, so a mode meant for a drawing
    // is set after Begin.
    m_d->rop2 = rop;
    if (m_d->dc) m_d->dc->SetROP2(rop);
}
int VCadDraw::GetRop2Mode() const { return m_d->rop2; }

BYTE VCadDraw::GetCurFontFlags() const { return m_d->curFontFlags; }
const CString& VCadDraw::GetCurFontFace() const { return m_d->curFontFace; }

// ---------------------------------------------------------------- stored form

int VCadDraw::Write(CFile* f) const
{
    const VCadDrawData& d = *m_d;
    const std::int32_t drawMode = d.drawMode, colorMode = d.colorMode, dorder = d.dorder;
    // This order is the stored layout and Read must follow it exactly. The first failed write ends
    // the chain, leaving what was written before it in the file.
    if (!Put(f, kVersion) || !Put(f, drawMode) || !Put(f, d.attrMode) || !Put(f, colorMode) || !Put(f, d.strBoxSize) ||
        !Put(f, d.penDotSize) || !Put(f, d.colorPercent) || !Put(f, d.facePercent) || !Put(f, d.modeByte) ||
        !Put(f, dorder) || !Put(f, d.flags))
        return 0;
    for (COLORREF c : d.colors) {
        const std::uint32_t v = c;
        if (!Put(f, v)) return 0;
    }
    // Both parameter sets go out as raw memory, 2 x 32 = 64 bytes, which is why the header pins
    // the struct's size.
    if (!VFileWrite(f, d.gstr, sizeof d.gstr)) return 0;
    // The pen sources are written twice; readers store both copies into the same table.
    for (const std::int32_t* table : {d.colSrc, d.penSrc, d.lineSrc, d.penSrc})
        for (int i = 0; i < 3; ++i)
            if (!Put(f, table[i])) return 0;
    for (const VCadDrawPosElm& p : d.pos) {
        const std::uint32_t col = p.col, brush = p.brush;
        const BYTE pad[3] = {0, 0, 0};
        // Three zero bytes follow the size, and Read takes the same three before the next entry.
        if (!Put(f, p.mode) || !Put(f, col) || !Put(f, brush) || !Put(f, p.size) || !VFileWrite(f, pad, 3)) return 0;
    }
    return 1;
}

int VCadDraw::Read(CFile* f)
{
    // Values go straight into the live settings, so a read that fails midway returns 0 with the
    // earlier fields already replaced.
    VCadDrawData& d = *m_d;
    BYTE version = 0;
    // A version of 0 or above 7 is refused before any setting changes.
    if (!Get(f, &version) || version == 0 || version > kVersion) return 0;
    std::int32_t drawMode = 0, colorMode = 0, dorder = 0;
    if (!Get(f, &drawMode)) return 0;
    d.drawMode = static_cast<VCD_DRAW_MODE>(drawMode);
    if (!Get(f, &d.attrMode)) return 0;
    if (!Get(f, &colorMode)) return 0;
    d.colorMode = static_cast<VCD_COLOR_MODE>(colorMode);
    if (!Get(f, &d.strBoxSize)) return 0;
    // A version 1 value is still read, to keep the file position right, and then replaced by 2.
    if (version == 1) d.strBoxSize = 2;
    if (!Get(f, &d.penDotSize) || !Get(f, &d.colorPercent) || !Get(f, &d.facePercent) || !Get(f, &d.modeByte)) return 0;
    if (!Get(f, &dorder)) return 0;
    d.dorder = static_cast<VCD_DORDERMODE>(dorder);
    if (!Get(f, &d.flags)) return 0;
    // Before version 6 the file holds 8 colours; the last two highlight colours then keep what
    // this renderer already had.
    const int colors = version >= 6 ? 10 : 8;
    for (int i = 0; i < colors; ++i) {
        std::uint32_t v = 0;
        if (!Get(f, &v)) return 0;
        d.colors[i] = v;
    }
    if (!VFileRead(f, d.gstr, sizeof d.gstr)) return 0;
    // The pen table is filled twice, so the second stored copy is the one that stays.
    for (std::int32_t* table : {d.colSrc, d.penSrc, d.lineSrc, d.penSrc})
        for (int i = 0; i < 3; ++i)
            if (!Get(f, &table[i])) return 0;
    // Version 7 holds 8 marks, 5 and 6 hold 4, older ones 2. A version 5 file thus leaves entries
    // 4 to 7, the vertex marks among them, as they were.
    const int marks = version >= 7 ? 8 : (version >= 5 ? 4 : 2);
    for (int i = 0; i < marks; ++i) {
        VCadDrawPosElm& p = d.pos[i];
        std::uint32_t col = 0, brush = 0;
        BYTE pad[3];
        if (!Get(f, &p.mode) || !Get(f, &col)) return 0;
        p.col = col;
        if (!Get(f, &brush)) return 0;
        p.brush = brush;
        if (!Get(f, &p.size) || !VFileRead(f, pad, 3)) return 0;
    }
    // Up to version 3 the pen width flag is cleared whatever the file said, so such settings draw
    // with the converted table width or the dot size.
    if (version <= 3) d.flags = static_cast<WORD>(d.flags & ~VCDRAW_FLAG_PENWIDTH);
    return 1;
}
