// What the total-station link reads: the settings record as the settings store hands it over
// (first byte 0), and the bytes an instrument sends (any other first byte), cut into lines and
// each line read into a coordinate-list row as a receive does; what was read is written again
// (the record's 40 bytes, each row's point line) and must read back to the same.

#include "VCZWorkData.h"
#include "VFuzzTarget.h"
#include "ZRS232CPrm.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void WriteSeeds(const char* folder)
{
    unsigned char prm[RS232CPRM_SIZE];
    RS232CPrm p;
    RS232CApplyMaker(&p, RS232C_MAKER_TOPCON);
    RS232CPrmToBytes(p, prm);
    vfuzz::WriteSeed(folder, "prm.bin", std::string(1, '\0') + std::string(reinterpret_cast<char*>(prm), sizeof prm));
    vfuzz::WriteSeed(folder, "prm_short.bin", std::string(1, '\0') + std::string(reinterpret_cast<char*>(prm), 10));
    std::string lines = "\x01";
    VCZWorkRec row;
    row.name = "P1";
    row.x = 100.5;
    row.y = 200.25;
    row.h = 10;
    row.flags = VCZWORK_REC_PT | VCZWORK_REC_H;
    lines += ZRS232CMakeLine(ZRS232CPointRecord(row, nullptr)).str();
    row.flags = VCZWORK_REC_PT;
    lines += ZRS232CMakeLine(ZRS232CPointRecord(row, nullptr)).str();
    lines += "\r\n";
    lines += ZRS232CMakeLine("Z,").str();
    vfuzz::WriteSeed(folder, "lines.txt", lines);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitEnv();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) return 0;
    if (data[0] == 0) {
        RS232CPrm prm;
        RS232CPrmFromBytes(data + 1, size - 1, &prm);
        unsigned char once[RS232CPRM_SIZE], twice[RS232CPRM_SIZE];
        RS232CPrmToBytes(prm, once);
        RS232CPrm back;
        RS232CPrmFromBytes(once, sizeof once, &back);
        RS232CPrmToBytes(back, twice);
        if (std::memcmp(once, twice, sizeof once) != 0) std::abort();
        return 0;
    }
    ZRS232CLineBuf in;
    in.Append(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string line;
    while (!in.Overflow() && in.TakeLine(&line)) {
        if (ZRS232CIsEndLine(line)) break;
        VCZWorkRec row;
        ZRS232CParseLine(line.data(), line.size(), &row);
        // The row sent again reads back to the same row (names without commas only: the line
        // format has no quoting).
        if (row.name.str().find(',') != std::string::npos) continue;
        const CString sent = ZRS232CMakeLine(ZRS232CPointRecord(row, nullptr));
        VCZWorkRec again;
        ZRS232CParseLine(sent.GetString(), static_cast<std::size_t>(sent.GetLength()), &again);
        // A height goes out only with a position.
        const BYTE kept = (row.flags & VCZWORK_REC_PT) ? row.flags : 0;
        if (again.name.str() != row.name.str() || again.flags != kept) std::abort();
    }
    return 0;
}
