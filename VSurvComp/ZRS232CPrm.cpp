/*
 * Converts between the link's data and its bytes. A list row becomes a record in
 * ZRS232CPointRecord and a framed line in ZRS232CMakeLine; received bytes collect in
 * ZRS232CLineBuf, come out as whole lines and are read into a row by ZRS232CParseLine. The
 * settings record goes to and from its 40 bytes through one shared field order. Apart from the
 * buffer nothing keeps state between calls.
 */
#include "ZRS232CPrm.h"

#include "VCZWorkData.h"
#include "VCmdCalcHelper.h"
#include "VDocMgr.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// The record's fields in stored order.
std::int32_t* Field(RS232CPrm& p, int i)
{
    // Both byte conversions walk this array, so its order is the stored layout: field i takes
    // bytes 4i to 4i + 3, the baud rate (i = 2) bytes 8 to 11.
    std::int32_t* const fields[RS232CPRM_FIELDS] = {
        &p.m_Maker,    &p.m_Port,       &p.m_BaudRate,   &p.m_ByteSize,    &p.m_Parity,
        &p.m_StopBits, &p.m_RtsControl, &p.m_DtrControl, &p.m_ReadTimeout, &p.m_WriteTimeout};
    return fields[i];
}

// The leading decimal number of a field; 0 when it has none (or it does not fit a double).
double LeadingNumber(const char* s, std::size_t n)
{
    std::size_t i = 0;
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are passed over
    // here.
    if (i < n && s[i] == '+') ++i;
    std::size_t end = i;
    if (end < n && s[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < n && s[end] >= '0' && s[end] <= '9') ++end;
    if (end < n && s[end] == '.') {
        ++end;
        while (end < n && s[end] >= '0' && s[end] <= '9') ++end;
    }
    // At least one digit is required: "-", "." and "-." give 0, while "5." and ".5" are numbers.
    if (end == digits || (end == digits + 1 && s[digits] == '.')) return 0.0;
    // An exponent counts only when it has digits.
    if (end < n && (s[end] == 'e' || s[end] == 'E')) {
        // e runs ahead and end follows only when a digit was found: "12e3" gives 12000, "12em"
        // stays 12.
        std::size_t e = end + 1;
        if (e < n && (s[e] == '+' || s[e] == '-')) ++e;
        if (e < n && s[e] >= '0' && s[e] <= '9') {
            while (e < n && s[e] >= '0' && s[e] <= '9') ++e;
            end = e;
        }
    }
    double v = 0.0;
    const auto r = std::from_chars(s + i, s + end, v, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(v)) return 0.0;
    return v;
}

} // namespace

void RS232CPrmToBytes(const RS232CPrm& prm, unsigned char out[RS232CPRM_SIZE])
{
    // Field hands out writable pointers, so a copy is walked in place of the const record.
    RS232CPrm p = prm;
    for (int i = 0; i < RS232CPRM_FIELDS; ++i) {
        const auto v = static_cast<std::uint32_t>(*Field(p, i));
        // Shifting gives little-endian bytes on any processor: 9600 is 0x2580 and is stored as 80
        // 25 00 00.
        for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<unsigned char>(v >> (8 * b));
    }
}

int RS232CPrmFromBytes(const void* data, std::size_t size, RS232CPrm* prm)
{
    if (!data || !prm || size == 0) return 0;
    unsigned char bytes[RS232CPRM_SIZE];
    // The current record is the base under the copied bytes: 12 stored bytes replace maker, port
    // and baud rate and leave the other seven fields as they were.
    RS232CPrmToBytes(*prm, bytes);
    std::memcpy(bytes, data, std::min<std::size_t>(size, RS232CPRM_SIZE));
    for (int i = 0; i < RS232CPRM_FIELDS; ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < 4; ++b) v |= static_cast<std::uint32_t>(bytes[i * 4 + b]) << (8 * b);
        *Field(*prm, i) = static_cast<std::int32_t>(v);
    }
    return 1;
}

int RS232CApplyMaker(RS232CPrm* prm, std::int32_t maker)
{
    struct Preset {
        std::int32_t maker, baud, bits, parity, stop;
    };
    static const Preset kPresets[] = {
        {RS232C_MAKER_SOKKIA, 9600, 8, 0, 0},
        {RS232C_MAKER_TOPCON, 1200, 7, 2, 0},
        {RS232C_MAKER_NIKKON, 4800, 8, 0, 0},
        {RS232C_MAKER_PENTAX, 1200, 8, 0, 0},
    };
    for (const Preset& p : kPresets) {
        // Nothing is written before a match, so an unknown maker leaves the record untouched.
        if (p.maker != maker) continue;
        prm->m_Maker = p.maker;
        prm->m_BaudRate = p.baud;
        prm->m_ByteSize = p.bits;
        prm->m_Parity = p.parity;
        prm->m_StopBits = p.stop;
        return 1;
    }
    return 0;
}

char ZRS232CCheckChar(const CString& record)
{
    unsigned sum = 0;
    const char* s = record.GetString();
    for (int i = 0; i < record.GetLength(); ++i) sum += static_cast<unsigned char>(s[i]);
    // For "A,01," the bytes add up to 250; 250 mod 64 is 58, and 58 + 0x20 is 'Z', so the whole
    // line reads "A,01,Z," and CR LF.
    return static_cast<char>(sum % 64 + 0x20);
}

CString ZRS232CMakeLine(const CString& record)
{
    CString line = record;
    line += ZRS232CCheckChar(record);
    line += ",\r\n";
    return line;
}

CString ZRS232CAckLine()
{
    CString line;
    line += '\x06';
    line += ",R,\r\n";
    return line;
}

CString ZRS232CPointRecord(const VCZWorkRec& row, VDocMgr* manager)
{
    CString x, y, z;
    if (row.flags & VCZWORK_REC_PT) {
        x = VCmdCalcCoordText(manager, row.x);
        y = VCmdCalcCoordText(manager, row.y);
        if (row.flags & VCZWORK_REC_H) z = VCmdCalcCoordText(manager, row.h);
    }
    CString rec;
    // The commas are written for missing values too, which keeps each field in its place: a row P1
    // without a point gives "G,P1,,,,".
    rec.Format("G,%s,%s,%s,%s,", row.name.GetString(), x.GetString(), y.GetString(), z.GetString());
    return rec;
}

void ZRS232CParseLine(const char* line, std::size_t size, VCZWorkRec* row)
{
    if (!line || !row) return;
    // Field k runs from after comma k to comma k + 1; only closed fields count.
    std::size_t start = 0;
    int field = 0;
    for (std::size_t i = 0; i < size && field <= 4; ++i) {
        if (line[i] != ',') continue;
        if (field >= 1) {
            const char* s = line + start;
            const std::size_t n = i - start;
            // An empty field leaves the row's value and bit alone: "G,P1,1.5,2,," sets the name,
            // X, Y and the point bit, but not the height or its bit.
            if (n > 0) {
                switch (field) {
                case 1: row->name = CString(s, static_cast<int>(n)); break;
                case 2:
                    row->x = LeadingNumber(s, n);
                    row->flags |= VCZWORK_REC_PT;
                    break;
                case 3:
                    row->y = LeadingNumber(s, n);
                    row->flags |= VCZWORK_REC_PT;
                    break;
                case 4:
                    row->h = LeadingNumber(s, n);
                    row->flags |= VCZWORK_REC_H;
                    break;
                default: break;
                }
            }
        }
        ++field;
        start = i + 1;
    }
}

bool ZRS232CIsEndLine(const std::string& line) { return !line.empty() && line[0] == 'Z'; }

void ZRS232CLineBuf::Append(const char* data, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] != '\0') m_Buf.push_back(data[i]);
}

bool ZRS232CLineBuf::HasLine() const { return m_Buf.find("\r\n") != std::string::npos; }

bool ZRS232CLineBuf::Overflow() const
{
    // Only the first line is measured, finished or not; lines waiting behind it do not count. CR
    // LF is included, so a line of exactly RS232C_QUEUE bytes still passes.
    const std::size_t at = m_Buf.find("\r\n");
    const std::size_t len = at == std::string::npos ? m_Buf.size() : at + 2;
    return len > static_cast<std::size_t>(RS232C_QUEUE);
}

bool ZRS232CLineBuf::TakeLine(std::string* line)
{
    const std::size_t at = m_Buf.find("\r\n");
    if (at == std::string::npos) return false;
    // at + 2 covers the CR LF, so the buffer then begins with the next line's first byte.
    line->assign(m_Buf, 0, at + 2);
    m_Buf.erase(0, at + 2);
    return true;
}
