#pragma once
// Reading the viewer's text files: the whole file at once (mapped when it can be), split into
// lines and fields in place, numbers parsed in the C locale without copying a field. Point clouds
// run to millions of lines, so nothing here allocates per line or per field.

#include "CString.h"

#include <cstddef>
#include <memory>

class QFile;

// A file's bytes, held for as long as the object lives.
class V3DTextFile {
public:
    V3DTextFile();
    ~V3DTextFile();
    V3DTextFile(const V3DTextFile&) = delete;
    V3DTextFile& operator=(const V3DTextFile&) = delete;

    // 0 when the file cannot be opened or read.
    int Open(const CString& path);
    const char* Begin() const { return m_data; }
    const char* End() const { return m_data + m_size; }
    std::size_t Size() const { return m_size; }

private:
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<char[]> m_copy;
    const char* m_data = "";
    std::size_t m_size = 0;
};

// Walks the lines of [begin, end): a line ends at LF, or at a CR not followed by LF; the line
// end is not part of the line. Lines are read whole, however long.
class V3DLines {
public:
    V3DLines(const char* begin, const char* end) : m_p(begin), m_end(end) {}
    bool Next(const char** b, const char** e);

private:
    const char* m_p;
    const char* m_end;
};

// Fields of one line, split at any byte of the separator set; a run of separators is one, so
// there are no empty fields. (The separators are ASCII, never the second byte of a Shift-JIS
// character.)
class V3DFields {
public:
    // Separators of the data file (comma, CR, LF, tab) and of point files (the same and the blank).
    static constexpr const char* kData = ",\r\n\t";
    static constexpr const char* kPoints = ", \r\n\t";

    V3DFields(const char* b, const char* e, const char* separators);
    bool Next(const char** fb, const char** fe);
    // The next field as a text; false (text untouched) when there is none.
    bool NextText(CString* text);
    // The next field as a real or an integer, as atof and atoi read it; false, value untouched,
    // when there is no field.
    bool NextReal(double* value);
    bool NextInt(int* value);

private:
    bool IsSep(char c) const { return m_sep[static_cast<unsigned char>(c)]; }
    const char* m_p;
    const char* m_end;
    bool m_sep[256] = {};
};

// atof over [b, e): leading blanks skipped, parsing stops at the first byte that does not fit, no
// number (or one that is not finite) gives 0.
double V3DAtof(const char* b, const char* e);
// v as a float; false (and 0) when a float cannot hold it.
bool V3DToFloat(double v, float* out);
// atoi over [b, e), saturating instead of overflowing.
int V3DAtoi(const char* b, const char* e);
