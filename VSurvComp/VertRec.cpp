#include "VertRec.h"

#include "VClo.h"

CString VVertStationLabel(const CString& station)
{
    if (station.IsEmpty()) return CString();
    return VCloCreateQSokuten(CString("№") + station);
}
