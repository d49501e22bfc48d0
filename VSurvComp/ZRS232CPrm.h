#pragma once
// What the total-station link keeps and says apart from the port itself: the 40-byte settings
// record with its maker presets, the framing of the lines it sends (record, check character, CR
// LF), the point line it sends for a list row and the reading of a point line it receives, and the
// buffer that cuts received bytes into lines. No widget and no port here, so that the protocol is
// tested and fuzzed on its own.

#include "CString.h"
#include "VTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class VDocMgr;
struct VCZWorkRec;

enum : std::int32_t {
    RS232C_MAKER_SOKKIA = 1,
    RS232C_MAKER_TOPCON = 2,
    RS232C_MAKER_NIKKON = 3,
    RS232C_MAKER_PENTAX = 4,
};

// Ten little-endian int32 in this order, as the settings store keeps them.
struct RS232CPrm {
    std::int32_t m_Maker = RS232C_MAKER_SOKKIA;
    std::int32_t m_Port = 1; // 1 to 8
    std::int32_t m_BaudRate = 9600;
    std::int32_t m_ByteSize = 8;
    std::int32_t m_Parity = 0;         // 0 none, 1 odd, 2 even
    std::int32_t m_StopBits = 0;       // 0 one, 2 two
    std::int32_t m_RtsControl = 0;     // 0 off, 1 on, 2 handshake
    std::int32_t m_DtrControl = 0;     // 0 off, 1 on, 2 handshake
    std::int32_t m_ReadTimeout = 5000; // milliseconds
    std::int32_t m_WriteTimeout = 20000;
};
constexpr int RS232CPRM_SIZE = 40;
constexpr int RS232CPRM_FIELDS = 10;

// The record as its 40 stored bytes.
void RS232CPrmToBytes(const RS232CPrm& prm, unsigned char out[RS232CPRM_SIZE]);
// Stored bytes over the record: a shorter value overwrites only the leading bytes, anything past
// 40 bytes is ignored. 1 when anything was taken.
int RS232CPrmFromBytes(const void* data, std::size_t size, RS232CPrm* prm);
// The maker's line settings (bits per second, data bits, parity, stop bits); the port and the rest
// stay. 0 for a maker that has no preset.
int RS232CApplyMaker(RS232CPrm* prm, std::int32_t maker);

// The queue size of the port in both directions; a line must fit whole.
constexpr int RS232C_QUEUE = 2024;

// The check character of a record: the byte sum mod 64 moved into 0x20..0x5F.
char ZRS232CCheckChar(const CString& record);
// record, its check character, a comma and CR LF.
CString ZRS232CMakeLine(const CString& record);
// What the link answers each received line with: 0x06 ",R," CR LF, without a check character.
CString ZRS232CAckLine();
// The point record of a list row, as "G,name,X,Y,Z,": coordinates only for a row in use, the height
// only when it has one too; texts through the document's coordinate rule (plain "%.3f" without a
// document).
CString ZRS232CPointRecord(const VCZWorkRec& row, VDocMgr* manager);
// A received point line into the row: field 1 the name, 2 X, 3 Y, 4 the height (each only when not
// empty, X and Y setting the point bit, the height its bit), the record letter, anything past the
// fifth comma and an unclosed last field ignored; numbers are read as their leading decimal number.
// Nothing is checked against the check character.
void ZRS232CParseLine(const char* line, std::size_t size, VCZWorkRec* row);
// A received line that begins with "Z" ends a receive.
bool ZRS232CIsEndLine(const std::string& line);

// Received bytes into lines ending in CR LF. Null bytes are dropped as they arrive (the port's
// null-byte discarding); a line that grows past the queue size without CR LF is an overflow.
class ZRS232CLineBuf {
public:
    void Append(const char* data, std::size_t size);
    // The first complete line, CR LF included, taken out of the buffer; false when there is none.
    bool TakeLine(std::string* line);
    bool HasLine() const;
    bool Overflow() const;
    void Clear() { m_Buf.clear(); }
    std::size_t Size() const { return m_Buf.size(); }

private:
    std::string m_Buf;
};
