/*
 * Turns a tagged text model of heights into a grid in memory and answers position queries from it.
 * Init opens the file and passes it to readFile, which fills cells of m_grid. GetCalcBLtoGeoidH
 * then converts radians to degrees and lets BILINEAR blend the cells around the point, so a query
 * gives a height only after a load has filled those cells. The free function at the end shares the
 * reading helpers and the tag test but not the grid: it filters a model file line by line into a
 * smaller one.
 */
#include "VCalcBLtoGeoidH.h"

#include "CFile.h"
#include "VDecimal.h"
#include "VFileIO.h"
#include "VGeom.h"
#include "VSaveFile.h"

#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr int kModelRows = 1801;
constexpr int kModelColumns = 1201;

// Reads what is left of an open file into data; the text ends at the first NUL byte, as at its end.
bool ReadWhole(CFile* file, std::vector<char>* data)
{
    try {
        const ULONGLONG length = file->GetLength();
        const ULONGLONG position = file->GetPosition();
        // Nothing left to read counts as failure, so an empty model file makes Init return 0. The
        // upper limit keeps the cast to UINT lossless.
        if (length <= position || length - position > UINT_MAX) return false;
        const UINT n = static_cast<UINT>(length - position);
        data->resize(n);
        if (!VFileRead(file, data->data(), n)) return false;
    } catch (const CException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (size_t i = 0; i < data->size(); ++i)
        if ((*data)[i] == 0) {
            data->resize(i);
            break;
        }
    return true;
}

bool OpenForReading(const CString& path, CFile* file)
{
    return file->Open(path, CFile::modeRead | CFile::shareDenyRead | CFile::typeBinary) != FALSE;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool OpensTag(const char* p, size_t i, size_t n)
{
    return p[i] == '<' && i + 1 < n && (p[i + 1] == 'Z' || p[i + 1] == 'g');
}

bool NameIs(const char* name, size_t length, const char* want)
{
    size_t i = 0;
    for (; i < length && want[i]; ++i) {
        char a = name[i], b = want[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
        if (a != b) return false;
    }
    // Both strings must end together, so "Z" does not match a longer name that starts with it.
    return i == length && !want[i];
}

long long Digits(const std::string& s)
{
    long long v = 0;
    // Growth stops once v reaches 100000000, so an overlong digit run cannot overflow; it ends as
    // a number far beyond the grid limits, which readFile rejects.
    for (char c : s)
        if (v < 100000000) v = v * 10 + (c - '0');
    return v;
}

} // namespace

// A failed allocation leaves m_grid null instead of throwing; readFile and BILINEAR then return 0.
VCalcBLtoGeoidH::VCalcBLtoGeoidH() : m_grid(new (std::nothrow) float[static_cast<size_t>(kRows) * kColumns])
{
    if (m_grid)
        for (size_t i = 0; i < static_cast<size_t>(kRows) * kColumns; ++i) m_grid[i] = kNoData;
}

VCalcBLtoGeoidH::~VCalcBLtoGeoidH() = default;

int VCalcBLtoGeoidH::Init(const CString& path)
{
    CFile file;
    if (!OpenForReading(path, &file)) return 0;
    // The grid is not cleared first, so cells the new file does not mention keep their values from
    // an earlier load.
    return readFile(&file);
}

int VCalcBLtoGeoidH::GetCalcBLtoGeoidH(const double& B, const double& L, double* height)
{
    float value = 0;
    // Longitude goes first here, the reverse of this method's own parameter order.
    const int ok = BILINEAR(VRadToDeg(L), VRadToDeg(B), 120, 20, &value);
    if (height) *height = ok ? static_cast<double>(value) : 0.0;
    return ok;
}

int VCalcBLtoGeoidH::BILINEAR(double lon, double lat, double lon0, double lat0, float* out)
{
    if (!m_grid) return 0;
    // For 135.01° E, 35.01° N: e = 15.01 / 0.025 = 600.4 and n = 15.01 × 60 = 900.6, so f = 600, g
    // = 900, u = 0.4 and v = 0.6.
    const double e = (lon - lon0) / 0.025;
    const double n = (lat - lat0) / 0.016666666666666666;
    // Anything that is not a finite position near the grid is outside it.
    if (!(std::fabs(e) < 1e6) || !(std::fabs(n) < 1e6)) return 0;
    const int f = static_cast<int>(e);
    const int g = static_cast<int>(n);
    // With f at most 1199 and g at most 1799, the neighbours f + 1 and g + 1 still fall on the
    // last stored column 1201 and row 1801.
    if (f + 1 < 0 || f + 1 > 1200 || g + 1 < 0 || g + 1 > 1800) return 0;
    const double u = e - f, v = n - g;
    // 0 means on node f or g, 1 on the next node, -1 between them. Rounding may turn 601 into
    // 600.9999999; that gives f = 600 with class 1, which is still column 601. On a node the
    // neighbours are not read, so their lack of data does not matter.
    auto classOf = [](double fraction) {
        const float magnitude = static_cast<float>(std::fabs(fraction));
        if (magnitude < 1e-5f) return 0;
        if (1.0 - static_cast<double>(magnitude) < static_cast<double>(1e-5f)) return 1;
        return -1;
    };
    const int lonClass = classOf(u), latClass = classOf(v);
    bool missing = false;
    auto cell = [&](int row, int column) {
        const float p = m_grid[static_cast<size_t>(row + 1) * kColumns + static_cast<size_t>(column + 1)];
        if (p == kNoData) missing = true;
        return static_cast<double>(p);
    };
    double h;
    if (latClass >= 0 && lonClass >= 0) {
        h = cell(g + latClass, f + lonClass);
    } else if (latClass >= 0) {
        h = (1 - u) * cell(g + latClass, f) + u * cell(g + latClass, f + 1);
    } else if (lonClass >= 0) {
        h = (1 - v) * cell(g, f + lonClass) + v * cell(g + 1, f + lonClass);
    } else {
        // With u = 0.4 and v = 0.6 the weights are 0.24, 0.16, 0.36 and 0.24, which sum to 1.
        h = (1 - u) * (1 - v) * cell(g, f) + u * (1 - v) * cell(g, f + 1) + (1 - u) * v * cell(g + 1, f) +
            u * v * cell(g + 1, f + 1);
    }
    // The marker 999 has already entered the sum: at weight 0.16 among heights of 36 it would give
    // about 190, so the result is dropped.
    if (missing) return 0;
    if (out) *out = static_cast<float>(h);
    return 1;
}

int VCalcBLtoGeoidH::readFile(CFile* file)
{
    if (!file || !m_grid) return 0;
    std::vector<char> data;
    if (!ReadWhole(file, &data)) return 0;
    const char* p = data.data();
    const size_t n = data.size();
    // The position carries over from a geoid_height tag to the Z tags after it; -1 makes a Z
    // before the first position be ignored.
    long long row = -1, column = -1;
    size_t i = 0;
    while (i < n) {
        if (IsLineEnd(p[i])) {
            ++i;
            continue;
        }
        if (!OpensTag(p, i, n)) {
            ++i;
            while (i < n && p[i] != '<') ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < n && p[end] != '>') ++end;
        if (end < n) ++end;
        const char* tag = p + i;
        const size_t tagLength = end - i;
        i = end;
        if (tagLength < 3) continue;
        size_t nameEnd = 1;
        while (nameEnd < tagLength && tag[nameEnd] != '/' && tag[nameEnd] != '>' &&
               !((tag[nameEnd] == ' ' || tag[nameEnd] == '\t') && nameEnd > 1))
            ++nameEnd;
        const char* name = tag + 1;
        const size_t nameLength = nameEnd - 1;
        if (NameIs(name, nameLength, "geoid_height")) {
            size_t q = 0;
            while (q < tagLength && tag[q] != '"' && tag[q] != '\'') ++q;
            if (q == tagLength) continue;
            std::string rowDigits, columnDigits;
            for (++q; q < tagLength && tag[q] != '"' && tag[q] != '\''; ++q) {
                if (!IsDigit(tag[q])) continue;
                // The first four digits in the quotes are the row and the rest the column, other
                // characters being skipped: "0900-0600" gives row 900, column 600.
                if (rowDigits.size() < 4)
                    rowDigits += tag[q];
                else
                    columnDigits += tag[q];
            }
            if (rowDigits.empty() || columnDigits.empty()) continue;
            row = Digits(rowDigits);
            column = Digits(columnDigits);
        } else if (NameIs(name, nameLength, "Z")) {
            if (row < 0 || column < 0) continue;
            std::string text;
            for (size_t k = i; k < n && p[k] != '<'; ++k)
                if (!IsLineEnd(p[k])) text += p[k];
            if (text.empty() || row > 1800 || column > 1200) continue;
            // A height that is not a number leaves the node without data rather than at 0 m.
            bool isNumber = false;
            const float h = static_cast<float>(VDecStrtod(text.c_str(), &isNumber));
            if (!isNumber || !std::isfinite(h)) continue;
            // The added 1 skips the margin: row 900, column 600 lands at 901 × 1202 + 601 =
            // 1083603. A later Z for the same node overwrites the earlier one.
            m_grid[static_cast<size_t>(row + 1) * kColumns + static_cast<size_t>(column + 1)] = h;
        }
    }
    return 1;
}

int VCalcBLtoGeoidHSmatFile(const CString& source, const CString& target)
{
    std::vector<char> data;
    {
        // The inner block closes the source before the target is written.
        CFile in;
        if (!OpenForReading(source, &in)) return 0;
        if (!ReadWhole(&in, &data)) return 0;
    }
    std::string out;
    const char* p = data.data();
    const size_t n = data.size();
    for (size_t start = 0; start < n;) {
        size_t end = start;
        while (end < n && !IsLineEnd(p[end])) ++end;
        // Keeps a line from its first matching tag onward, dropping indentation and whatever else
        // precedes it. Passing end as the limit stops the test from looking into the next line.
        for (size_t k = start; k < end; ++k)
            if (OpensTag(p, k, end)) {
                out.append(p + k, end - k);
                out += "\r\n";
                break;
            }
        start = end + 1;
    }
    // When no line matches, the result is 1 and the target is not touched.
    if (out.empty()) return 1;
    if (out.size() > UINT_MAX) return 0;
    // Written as every save is: beside the target, put in its place whole, with the permissions a
    // saved file gets.
    return VSaveFileBytes(target, out.data(), out.size()) ? 1 : 0;
}
