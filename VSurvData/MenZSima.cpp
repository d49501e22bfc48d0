/*
 * Copies area rows between the records and the plain VSimaAreaRow in both directions, translating
 * the point and longer-arc flags bit by bit. The maker picks one of two element types by id, and
 * once installed serves the SIMA reader.
 */
#include "MenZSima.h"

#include "VSimaArea.h"

template <class Base> VSimaAreaRow MenZSimaArea<Base>::GetSimaRow(int i) const
{
    VSimaAreaRow row;
    const MenZRRec* r = this->Rec(i);
    if (!r) return row;
    row.ptNo = r->PtNo;
    row.name = r->PtName;
    row.x = r->X;
    row.y = r->Y;
    row.r = r->R;
    row.flags = static_cast<BYTE>((r->IsPoint() ? VSIMA_ROW_PT : 0) | ((r->Flag & MENZREC_LARGE) ? VSIMA_ROW_ARC : 0));
    return row;
}

template <class Base> void MenZSimaArea<Base>::AddSimaRow(const VSimaAreaRow& row)
{
    MenZRRec* r = this->AddRec();
    if (!r) return;
    r->PtNo = row.ptNo;
    r->PtName = row.name;
    r->X = row.x;
    r->Y = row.y;
    r->R = row.r;
    r->Flag = static_cast<BYTE>(((row.flags & VSIMA_ROW_PT) ? MENZREC_POINT : 0) |
                                ((row.flags & VSIMA_ROW_ARC) ? MENZREC_LARGE : 0));
}

// The member bodies are in this source alone, so each base the template is used with needs its
// instantiation here.
template class MenZSimaArea<MenZData>;
template class MenZSimaArea<MenZRData>;

VSurvCompElm* MenZMakeSimaArea(unsigned int id)
{
    if (id == VSIMA_MENZ_ID) return new MenZSimaData;
    if (id == VSIMA_MENZR_ID) return new MenZRSimaData;
    return nullptr;
}

void MenZInstallSimaArea() { VCadSetSIMAAreaMaker(MenZMakeSimaArea); }
