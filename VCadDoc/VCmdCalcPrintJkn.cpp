#include "VCmdCalcPrintJkn.h"

#include "VFileIO.h"

#include <cstring>

namespace {

template <typename T>
int WriteBlock(const T* jkn, CFile* f)
{
    if (!jkn || !f) return 0;
    const std::int32_t v = T::kVersion;
    return VFileWrite(f, &v, 4) && VFileWrite(f, jkn->bytes, T::kBytes) ? 1 : 0;
}

// All or nothing: the block changes only once every byte has arrived.
template <typename T>
int ReadBlock(T* jkn, CFile* f)
{
    if (!jkn || !f) return 0;
    std::int32_t v = 0;
    if (!VFileRead(f, &v, 4) || v != T::kVersion) return 0;
    BYTE tmp[T::kBytes];
    if (!VFileRead(f, tmp, T::kBytes)) return 0;
    std::memcpy(jkn->bytes, tmp, T::kBytes);
    return 1;
}

} // namespace

void VCmdCalcPrintElmJknInit(VCmdCalcPrintElmJkn* jkn)
{
    if (jkn) std::memset(jkn->bytes, 0, sizeof jkn->bytes);
}

void VCmdCalcPrintListJknInit(VCmdCalcPrintListJkn* jkn)
{
    if (jkn) std::memset(jkn->bytes, 0, sizeof jkn->bytes);
}

int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* jkn, CFile* f)
{
    return WriteBlock(jkn, f);
}

int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* jkn, CFile* f)
{
    return ReadBlock(jkn, f);
}

int VCmdCalcPrintListJknWrite(const VCmdCalcPrintListJkn* jkn, CFile* f)
{
    return WriteBlock(jkn, f);
}

int VCmdCalcPrintListJknRead(VCmdCalcPrintListJkn* jkn, CFile* f)
{
    return ReadBlock(jkn, f);
}
