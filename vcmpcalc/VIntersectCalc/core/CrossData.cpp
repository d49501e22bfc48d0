#include "CrossData.h"

#include "VCalcFigDraw.h"
#include "VDocMgr.h"
#include "VGdbRec.h"

namespace {

CString Fixed(const double& v, const char* form)
{
    CString s;
    s.Format(form, v);
    return s;
}

} // namespace

CString VCrossData::ZText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->ZRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString VCrossData::DText(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->DRndText(v, 0);
    return Fixed(v, "%.3f");
}

CString VCrossData::AText(const double& v, int mode)
{
    if (VDocMgr* m = GetDocMgr()) return m->ARndText(v, mode);
    return Fixed(v, "%.6f");
}

CString VCrossData::APrint(const double& v)
{
    if (VDocMgr* m = GetDocMgr()) return m->ARndText2(v, 0);
    return Fixed(v, "%.6f");
}

CString VCrossData::Title() { return name.IsEmpty() ? GetCalcName() : name; }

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
