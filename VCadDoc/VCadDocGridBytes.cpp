/*
 * Packs the grid settings and grid line styles into fixed-offset byte records and unpacks them
 * again. Each writer and its reader use the same offsets, so a field moved in one must move in the
 * other.
 */
#include "VCadDocBytes.h"

#include "VCadGrid.h"

namespace vcaddoc {

void GridPrmToBytes(const VCadGridPrm& p, BYTE* b)
{
    // Clears the gaps the writes below skip, such as bytes 25 to 31 after divX, so they carry no
    // leftovers from the caller's buffer.
    std::memset(b, 0, kGridPrmBytes);
    PutD(b + 0, p.orgX);
    PutD(b + 8, p.orgY);
    PutD(b + 16, p.pitchX);
    b[24] = p.divX;
    PutD(b + 32, p.pitchY);
    b[40] = p.divY;
    PutD(b + 48, p.angle);
    b[56] = p.lineMode;
    b[57] = p.flag2;
}

void GridPrmFromBytes(const BYTE* b, VCadGridPrm* p)
{
    p->orgX = GetD(b + 0);
    p->orgY = GetD(b + 8);
    p->pitchX = GetD(b + 16);
    p->divX = b[24];
    p->pitchY = GetD(b + 32);
    p->divY = b[40];
    p->angle = GetD(b + 48);
    p->lineMode = b[56];
    p->flag2 = b[57];
}

void GridColPrmToBytes(const VCadGridColPrm& p, BYTE* b)
{
    std::memset(b, 0, kGridColPrmBytes);
    PutI(b + 0, p.axis.width);
    // COLORREF is unsigned; the reader's opposite cast restores the same 32 bits.
    PutI(b + 4, static_cast<std::int32_t>(p.axis.color));
    PutI(b + 8, p.axis.style);
    PutI(b + 12, p.normal.width);
    PutI(b + 16, static_cast<std::int32_t>(p.normal.color));
    PutI(b + 20, p.normal.style);
    for (int k = 0; k < 5; ++k) {
        // Entries are 32 bytes apart after the 24-byte head: k = 4 starts at 152. Bytes 1 to 7 and
        // 28 to 31 of each stay zero.
        BYTE* e = b + 24 + 32 * k;
        e[0] = p.interval[k].on;
        PutD(e + 8, p.interval[k].interval);
        PutI(e + 16, p.interval[k].width);
        PutI(e + 20, static_cast<std::int32_t>(p.interval[k].color));
        PutI(e + 24, p.interval[k].style);
    }
}

void GridColPrmFromBytes(const BYTE* b, VCadGridColPrm* p)
{
    p->axis.width = GetI(b + 0);
    p->axis.color = static_cast<COLORREF>(GetI(b + 4));
    p->axis.style = GetI(b + 8);
    p->normal.width = GetI(b + 12);
    p->normal.color = static_cast<COLORREF>(GetI(b + 16));
    p->normal.style = GetI(b + 20);
    for (int k = 0; k < 5; ++k) {
        const BYTE* e = b + 24 + 32 * k;
        p->interval[k].on = e[0];
        p->interval[k].interval = GetD(e + 8);
        p->interval[k].width = GetI(e + 16);
        p->interval[k].color = static_cast<COLORREF>(GetI(e + 20));
        p->interval[k].style = GetI(e + 24);
    }
}

} // namespace vcaddoc
