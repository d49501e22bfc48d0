// Coloured point files as the viewer reads them: counted, with a preset count taken from the
// input's size (too large for some inputs, so the check before the room is made runs), and with
// both height filters; what was kept is written back.

#include "CMemFile.h"
#include "VFuzzTarget.h"
#include "XYZColData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "points.txt");
    const int presets[] = {0, static_cast<int>(size / 4), -1};
    for (int preset : presets) {
        XYZColData cloud;
        cloud.SetFilter(3, -10.0f, 100.0f);
        cloud.SetCount(preset);
        if (!cloud.Read(path, nullptr)) continue;
        CMemFile out;
        int counter = 0;
        cloud.Write(&out, 1, 0.0f, 50.0f, nullptr, counter);
    }
    return 0;
}
