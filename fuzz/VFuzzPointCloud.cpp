// Coloured point files as the viewer reads them: counted, with a preset count taken from the
// input's size (too large for some inputs, so the check before the room is made runs), and with
// both height filters; what was kept is written back. The viewer's write-back is the program's
// only writer of these files, so this target writes the seeds of the XYZ readers (its own and
// the image commands', `xyz`).

#include "CMemFile.h"
#include "VFuzzTarget.h"
#include "XYZColData.h"

#include <cstdlib>
#include <string>

namespace {

// Point files as scanners and other programs write them, every form the reader takes: commas,
// blanks and tabs in any mix, three to seven fields, CR LF, LF and lone CR ends, an empty line, a
// line of two fields that is no point, heights past the filters; then what the viewer writes back
// of each, all points and within its height filter.
void WriteSeeds(const char* folder)
{
    const char* const clouds[] = {
        ("-35000.125,12000.5,20.25,1,255,0,0\r\n-35001.000,12001.000,21.000,2,0,255,0\r\n"
         "-34999.5,11999.75,-5.5,3,0,0,255\r\n"),
        "10 20 30\n11 21 31 7\n12\t22\t32\t8\t100\t110\t120\n\n13 , 23 ,\t33\n0 0\n",
        "1,2,3,4,5,6,7\r4,5,6\r7,8,1000.5,0,0,0,0\r9,9,-1000.5,300,1,2,3\r",
    };
    int i = 0;
    for (const char* text : clouds) {
        const std::string bytes(text);
        const std::string n = std::to_string(i++);
        vfuzz::WriteSeed(folder, ("cloud" + n + ".txt").c_str(), bytes);
        const CString path =
            vfuzz::InputFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), "seed-cloud.txt");
        XYZColData cloud;
        if (!cloud.Read(path, nullptr)) std::abort();
        for (const BYTE flag : {BYTE(0), BYTE(3)}) {
            CMemFile out;
            int counter = 0;
            if (!cloud.Write(&out, flag, 0.0f, 25.0f, nullptr, counter)) std::abort();
            const std::vector<BYTE>& b = out.Bytes();
            if (b.empty()) continue;
            const std::string name = (flag ? "filtered" : "written") + n + ".txt";
            vfuzz::WriteSeed(folder, name.c_str(), std::string(b.begin(), b.end()));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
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
