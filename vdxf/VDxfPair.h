#pragma once
// Group pairs of DXF text: taking lines and pairs from the read buffer, parsing values, and
// writing code and value lines with CR LF. Every record reads and writes through these.

#include "CString.h"
#include "VTypes.h"

#include <cstdint>

class CFile;
class VDxfRec;

// A run of bytes inside the read buffer; never owns them.
struct VDxfSpan {
    const char* ptr = nullptr;
    unsigned len = 0;

    bool Equals(const char* text) const;
    // The value as the drawing keeps it: during a read, in Shift-JIS with its escapes decoded.
    CString ToString() const;
    // The same for a name (of a layer, style, line type or block): what the drawing cannot hold
    // becomes "_", where a text shows a visible substitute.
    CString ToName() const;
    VDxfSpan Trimmed() const;

private:
    CString Decoded(const char* substitute) const;
};

// The value as the read in progress decodes it, each character code page 932 cannot hold, and
// each run of bytes that the file's code set does not decode, given as substitute; true when any
// was, *undecodable (when given) saying whether any was such bytes. Nothing is noted in the read's log.
bool VDxfDecodeValue(const VDxfSpan& value, const char* substitute, CString* text, bool* undecodable = nullptr);

// The largest file the reader accepts; positions in the buffer stay below 2^31.
constexpr unsigned long long VDXF_MAX_FILE_BYTES = 0x80000000ULL;

// Takes the line at pos of a buffer of len bytes followed by a NUL. CR LF, a lone CR and a lone
// LF each end one line, so an empty line after an LF is a line of its own. pos moves to the next
// line, or to len + 1 past the last; from beyond len the line is empty and pos stays.
VDxfSpan VDxfTakeLine(const char* buf, unsigned len, unsigned& pos);

// Code number of a trimmed code text: plain decimal digits without a leading zero ("0" itself
// is fine). Digits with a leading zero give -1, a code no record takes; a text that is not a
// number at all gives VDXF_BAD_CODE: the code and value lines have lost their pairing.
constexpr int VDXF_BAD_CODE = -2;
int VDxfCodeNumber(const VDxfSpan& trimmedCode);

// The line number, counted from 1, of the byte at pos; CR LF, a lone CR and a lone LF each end
// one line.
unsigned VDxfLineNumber(const char* buf, unsigned len, unsigned pos);

// Value parsing. Numbers skip leading white space; a text without a number gives 0, and a real
// that is not finite gives 0. A handle without a hexadecimal digit leaves the target unchanged.
int VDxfParseInt(const VDxfSpan& value);
double VDxfParseReal(const VDxfSpan& value);

// What the reals parsed on this thread since the last take held that is no finite number, as
// bits: a not-a-number, and an infinity or a value past the range of a double (a value too small
// for one is 0 and no fault). Taking clears it.
constexpr unsigned char VDXF_NOT_A_NUMBER = 1;
constexpr unsigned char VDXF_INFINITE = 2;
unsigned char VDxfTakeNotFinite();
// The largest magnitude of the finite reals parsed on this thread since the last take, where it
// reaches 10^16; 0 when none did. Taking clears it.
double VDxfTakeLargestReal();
bool VDxfParseHandle(const VDxfSpan& value, DWORD& handle);

// Reads the pairs of one record: Next() gives each pair with a non-empty code and stops at the
// code "0" (its value line not taken), at the end of the text, or at a code line that is not a
// number. After that last stop Pos() gives 0, which the document takes for a failed record, and
// FailPos() the start of the bad line.
class VDxfPairReader {
public:
    VDxfPairReader(const char* buf, unsigned len, unsigned pos) : m_buf(buf), m_len(len), m_pos(pos) {}

    bool Next();
    int Code() const { return m_code; }
    const VDxfSpan& Value() const { return m_value; }
    unsigned Pos() const { return m_failed ? 0 : m_pos; }
    unsigned Len() const { return m_len; }
    bool Failed() const { return m_failed; }
    unsigned FailPos() const { return m_failPos; }

    int Int() const { return VDxfParseInt(m_value); }
    // The value as a count of what follows: no less than 0 and no more than the rest of the text
    // can hold. Any other ends the record as failed, what says what was counted ("頂点").
    int Count(const char* what);
    double Real() const { return VDxfParseReal(m_value); }
    CString Text() const { return m_value.ToString(); }
    CString Name() const { return m_value.ToName(); }
    void Handle(DWORD& h) const { VDxfParseHandle(m_value, h); }

private:
    const char* m_buf;
    unsigned m_len;
    unsigned m_pos;
    int m_code = -1;
    VDxfSpan m_value;
    bool m_failed = false;
    unsigned m_failPos = 0;
};

// Why the record read last on this thread failed, when it was not a broken code line: the
// position of the line at fault and the text; taking it clears it. False when there is none.
bool VDxfTakeReadFailure(unsigned* pos, CString* reason);
// Records why the record being read fails: the line at pos of the buffer and the text.
void VDxfSetReadFailure(unsigned pos, const CString& reason);
// The same for a count at pos that disagrees with the items that follow it.
void VDxfSetCountMismatch(unsigned pos, const char* what, long long stated, long long found);

// Value texts on writing.
CString VDxfIntText(int value);
CString VDxfHandleText(DWORD handle);
// The value rounded half up to ten decimals, trailing zeros dropped, and ".0" when no point is
// left: 2 gives "2.0", 2/3 "0.6666666667", 1e-11 "0.0".
CString VDxfRealText(double value);

// Writes a code line and a value line, each ended by CR LF and handed to the file by a write of
// its own. Line breaks inside a value would split the pair, so they go out as "\P".
void VDxfWritePair(CFile* file, int code, const char* value);
void VDxfWritePair(CFile* file, int code, const CString& value);
void VDxfWriteInt(CFile* file, int code, int value);
void VDxfWriteReal(CFile* file, int code, double value);
void VDxfWriteHandle(CFile* file, int code, DWORD handle);
// The pairs every entity begins with: 0 keyword, 5 handle, 100 "AcDbEntity".
void VDxfWriteEntityHead(CFile* file, const char* keyword, DWORD handle);
// The same with the owner (330) between handle and marker while a document writes the record;
// an entity of the document with paperSpace 1 belongs to paper space.
void VDxfWriteEntityHead(CFile* file, const VDxfRec& rec, const char* keyword, int paperSpace);
