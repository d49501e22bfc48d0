#pragma once
// Enhanced-metafile records written one by one: each record's size is set when it ends, and the
// header's byte and record counts when the metafile is finished.

#include "CPoint.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class VCExEmfWriter {
public:
    // The header: bounds in logical units, frame in 0.01 mm, the reference device's size in
    // pixels and millimetres, and the description (UTF-16, written with its two ending zeros).
    VCExEmfWriter(std::initializer_list<std::int32_t> bounds, std::initializer_list<std::int32_t> frame,
                  const std::u16string& description);

    void Begin(std::uint32_t type);
    void End();
    void I32(std::int32_t v) { Raw(&v, 4); }
    void U16(std::uint16_t v) { Raw(&v, 2); }
    void F32(float v) { Raw(&v, 4); }
    void Raw(const void* p, std::size_t n);
    // A record of whole 32-bit fields.
    void Rec(std::uint32_t type, std::initializer_list<std::int32_t> vals);
    // The bounding rectangle of the points (zero without points).
    void Bounds(const std::vector<POINT>& pts);
    // Ends with the end-of-file record.
    QByteArray Finish();

private:
    std::vector<char> m_b;
    std::size_t m_at = 0;
    int m_records = 0;
};
