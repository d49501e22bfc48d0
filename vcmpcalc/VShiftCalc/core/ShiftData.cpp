#include "ShiftData.h"

#include "CFile.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileIO.h"
#include "VGdbRec.h"

int VShiftData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* VShiftData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}

int VShiftData::PutData(VGdbRec* rec, const std::function<int(CFile*)>& body)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, [this, &body](CFile* f) { return VFileWrite(f, &CalcState, 1) && body(f) ? 1 : 0; });
}

// All or nothing: the body reads into its own copies and takes them only when the whole block
// has been read, so a damaged block leaves the element as it was.
int VShiftData::GetData(const VGdbRec* rec, const std::function<int(CFile*)>& body)
{
    BYTE state = 0;
    const int ok =
        GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return VFileRead(f, &state, 1) && body(f) ? 1 : 0; });
    if (!ok) return 0;
    CalcState = state;
    Name = rec->GetName();
    return 1;
}

void VShiftBaseData::BaseFigure(VCalcFig* fig) const
{
    fig->Point(Base[0].name, Base[0].Pos());
    fig->Point(Base[1].name, Base[1].Pos());
    const VShiftGeom g = Geom();
    if (g.arc)
        fig->Shape(VCALCFIG_ARC, g.Shape(), VCMDCALCPRINT_LINE1);
    else
        fig->Line(g.p1, g.p2, VCMDCALCPRINT_LINE1);
}

int VShiftBaseData::IsBaseName(const CString& name) const
{
    return !name.IsEmpty() && (Base[0].name == name || Base[1].name == name) ? 1 : 0;
}
