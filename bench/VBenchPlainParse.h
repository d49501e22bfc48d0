#pragma once
// The floor of the text-file benchmarks: what every reader does with a comma-separated file at
// least, its lines split into fields and the numbers read.

#include <cstddef>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

inline size_t VBenchPlainParse(std::string_view text)
{
    std::vector<std::string> fields;
    double sum = 0;
    size_t lines = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        fields.clear();
        for (size_t f = 0; f <= line.size();) {
            size_t comma = line.find(',', f);
            if (comma == std::string_view::npos) comma = line.size();
            fields.emplace_back(line.substr(f, comma - f));
            f = comma + 1;
        }
        for (const std::string& s : fields)
            if (!s.empty() && (s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) sum += std::strtod(s.c_str(), nullptr);
        ++lines;
        pos = end + 1;
    }
    // The sum is used, so the reads are not optimised away.
    return lines + (sum == 0.5 ? 1 : 0);
}
