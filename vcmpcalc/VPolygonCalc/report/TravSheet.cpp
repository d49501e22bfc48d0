#include "TravData.h"

int VTravData::InitListForm(const CString*) { return 0; }
void VTravData::HeightToListFormColSize(VCmdCalcPrintListJkn*, const double&) {}
int VTravData::SetListFormMainRecCacheData(int, int** rows)
{
    *rows = nullptr;
    return 0;
}
int VTravData::GetListFormHeaderRecNum(int, int) { return 0; }
int VTravData::GetListFormFooterRecNum(int, int) { return 0; }
int VTravData::CreateVGdbRecPrintListFormHeader(VCParts*, double&, double&, VCmdCalcPrintListJkn*, int, int, int)
{
    return 0;
}
int VTravData::CreateVGdbRecPrintListFormMain(VCParts*, double&, double&, VCmdCalcPrintListJkn*, int, int, int)
{
    return 0;
}
int VTravData::CreateVGdbRecPrintListFormFooter(VCParts*, double&, double&, VCmdCalcPrintListJkn*, int, int, int)
{
    return 0;
}
