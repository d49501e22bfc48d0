#pragma once
// Helpers of the DXF tests: bytes written by a record, pairs of a text, reading a text.

#include "VDxfObject.h"
#include "VDxfPair.h"

#include "CMemFile.h"

#include <string>
#include <utility>
#include <vector>

using VPairs = std::vector<std::pair<std::string, std::string>>;

// The bytes that rec->Write puts into a memory file.
inline std::string VDxfBytesOf(const VDxfRec& rec)
{
    CMemFile f;
    rec.Write(&f);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// Splits CR LF text into code/value pairs; the last line without a value gets an empty one.
inline VPairs VDxfPairsOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t e = text.find("\r\n", at);
        if (e == std::string::npos) e = text.size();
        lines.push_back(text.substr(at, e - at));
        at = e + 2;
    }
    VPairs pairs;
    for (size_t i = 0; i + 1 < lines.size() + 1; i += 2)
        pairs.emplace_back(lines[i], i + 1 < lines.size() ? lines[i + 1] : std::string());
    return pairs;
}

// CR LF text from code/value pairs.
inline std::string VDxfJoinPairs(const VPairs& pairs, const char* eol = "\r\n")
{
    std::string s;
    for (const auto& p : pairs) s += p.first + eol + p.second + eol;
    return s;
}

// The record read from a text that holds only its pairs, as the document's buffer holds it.
template <class T> unsigned VDxfReadInto(T& rec, const std::string& text)
{
    std::string buf = text;
    buf.push_back('\0');
    return rec.Read(buf.data(), static_cast<unsigned>(text.size()), 0);
}

// A document read from text through a memory file.
inline int VDxfReadText(VDxfObject& doc, const std::string& text, VDxfProgress progress = nullptr)
{
    CMemFile f(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
    return doc.Read(&f, progress);
}

// The whole file a document writes, as text.
inline std::string VDxfWriteText(const VDxfObject& doc, VDxfProgress progress = nullptr, int* result = nullptr)
{
    CMemFile f;
    const int r = doc.Write(&f, progress);
    if (result) *result = r;
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// A record's written text without its leading 0 / keyword pair, where its Read starts.
inline std::string VDxfBody(const std::string& written)
{
    const size_t first = written.find("\r\n");
    return written.substr(written.find("\r\n", first + 2) + 2);
}
