/*
 * Copies a VStringPrm to and from a block of kStrPrmBytes bytes, each field at a fixed offset;
 * both functions must use the same offsets, or saved settings read back wrongly.
 */
#include "VCadDocBytes.h"

#include "VStringPrm.h"

namespace vcaddoc {

void StrPrmToBytes(const VStringPrm& p, BYTE* b)
{
    std::memset(b, 0, kStrPrmBytes);
    PutD(b + 0, p.height);
    PutD(b + 8, p.width);
    PutD(b + 16, p.charSpace);
    PutD(b + 24, p.lineSpace);
    PutD(b + 32, p.baseGap);
    PutI(b + 40, p.style);
    PutI(b + 44, p.hAlign);
    PutI(b + 48, p.haitiw);
    PutI(b + 52, p.vAlign);
    // flag takes one byte; 57 to 59 stay 0 from the memset, and sou starts at 60.
    b[56] = p.flag;
    PutI(b + 60, p.sou);
    PutD(b + 64, p.souGap);
    PutD(b + 72, p.shift);
}

void StrPrmFromBytes(const BYTE* b, VStringPrm* p)
{
    p->height = GetD(b + 0);
    p->width = GetD(b + 8);
    p->charSpace = GetD(b + 16);
    p->lineSpace = GetD(b + 24);
    p->baseGap = GetD(b + 32);
    p->style = GetI(b + 40);
    p->hAlign = GetI(b + 44);
    p->haitiw = GetI(b + 48);
    p->vAlign = GetI(b + 52);
    p->flag = b[56];
    p->sou = GetI(b + 60);
    p->souGap = GetD(b + 64);
    p->shift = GetD(b + 72);
}

} // namespace vcaddoc
