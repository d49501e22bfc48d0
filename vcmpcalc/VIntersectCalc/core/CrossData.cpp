#include "CrossData.h"

#include "VCalcFigDraw.h"
#include "VGdbRec.h"

int VCrossData::WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    rec->SetName(name);
    return PutCalcData(rec, 1, write);
}

int VCrossData::ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read)
{
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return read(f); })) return 0;
    name = rec->GetName();
    return 1;
}

int VCrossData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, FigureParts()); }

VGdbRec* VCrossData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, PrintParts());
}
