#include "AreaRemarkFile.h"

#include <string>

namespace {

// No trail byte of a double-byte character is one of these, so the bytes split safely; a zero
// byte ends no name either.
bool IsSeparator(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0'; }

} // namespace

std::vector<VAreaRemarkLine> VAreaRemarkLines(const char* data, size_t size)
{
    std::vector<VAreaRemarkLine> out;
    size_t i = 0;
    while (data && i < size) {
        size_t end = i;
        while (end < size && data[end] != '\n') ++end;
        std::vector<std::string> fields;
        for (size_t k = i; k < end;) {
            while (k < end && IsSeparator(data[k])) ++k;
            const size_t from = k;
            while (k < end && !IsSeparator(data[k])) ++k;
            if (k > from) fields.emplace_back(data + from, k - from);
        }
        if (!fields.empty()) {
            VAreaRemarkLine line;
            line.name = CString(fields[0].c_str());
            std::string remark;
            for (size_t f = 1; f < fields.size(); ++f) {
                if (f > 1) remark += "\r\n";
                remark += fields[f];
            }
            line.remark = CString(remark.c_str());
            out.push_back(std::move(line));
        }
        i = end + 1;
    }
    return out;
}
