// The viewer's 3D data file as the main program hands it over: every record kind, point-cloud
// references included (they name files of the run's folder or none).

#include "V3DScene.h"
#include "VFuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    const CString path = vfuzz::InputFile(data, size, "alvane3d.001");
    V3DScene scene;
    if (scene.Read3DFile(path, nullptr)) scene.FitView(1920, 1080);
    return 0;
}
