#include "CrossData.h"

#include "VGdbRec.h"

int VCrossData::WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write)
{
    if (!rec) return 0;
    rec->SetName(title);
    return PutCalcData(rec, 1, write);
}

int VCrossData::ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read)
{
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return read(f); })) return 0;
    title = rec->GetName();
    return 1;
}
