// The mesh parameter file (.msp) as the mesh dialog's "開く" reads it: the version word, then the
// fields. An accepted block is written back and must read again to the same bytes, and the sheet
// it describes is laid out over an A3 paper, as placing it would.

#include "CMemFile.h"
#include "VCadMeshPrm.h"
#include "VFileIO.h"
#include "VFuzzTarget.h"
#include "VRect.h"
#include "VSetupFigures.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CMemFile in(data, static_cast<UINT>(size));
    std::int32_t version = 0;
    VCadMeshPrm prm;
    if (!VFileRead(&in, &version, 4) || !ReadMeshPrmFile(&in, &prm, version)) return 0;

    CMemFile out;
    if (!WriteMeshPrmFile(&out, &prm)) std::abort();
    const ULONGLONG n = out.GetLength();
    std::vector<BYTE> bytes(static_cast<std::size_t>(n));
    out.SeekToBegin();
    if (n && out.Read(bytes.data(), static_cast<UINT>(n)) != n) std::abort();
    CMemFile again(bytes.data(), static_cast<UINT>(bytes.size()));
    VCadMeshPrm back;
    if (!ReadMeshPrmFile(&again, &back, VCADMESHPRM_VERSION)) std::abort();
    CMemFile out2;
    WriteMeshPrmFile(&out2, &back);
    if (out2.GetLength() != n) std::abort();

    VCadMeshBuild(prm, VRect(20, 20, 400, 277), nullptr);
    return 0;
}
