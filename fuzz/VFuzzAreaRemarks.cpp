// The remark files of the coordinate-method areas: any bytes are split into lines of a name and
// its remark; every field that comes out is a run of the input's own bytes with no separator in
// it, and the remark's lines are the fields after the name.

#include "AreaRemarkFile.h"
#include "VFuzzTarget.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) {
        vfuzz::WriteSeed(out, "csv", "A12,第1区画,宅地\r\nR7,,,道路\r\n");
        vfuzz::WriteSeed(out, "txt", "R7 \t 道路  敷地\n\n , \t\n表示\tソ十\n");
        vfuzz::WriteSeed(out, "long", "L," + std::string(3000, 'x') + "\n");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto lines = VAreaRemarkLines(reinterpret_cast<const char*>(data), size);
    size_t bytes = 0;
    for (const VAreaRemarkLine& l : lines) {
        const std::string name = l.name.GetString();
        if (name.empty() || name.find_first_of(std::string(", \t\r\n", 5)) != std::string::npos) std::abort();
        bytes += name.size() + l.remark.GetLength();
    }
    // Nothing is made up: the fields and their CR LF joints fit twice into the input.
    if (bytes > 2 * size + 2) std::abort();
    return 0;
}
