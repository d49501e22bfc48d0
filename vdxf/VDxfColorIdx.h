#pragma once
// The 256 colours of the DXF colour index as RGB values (red in the lowest byte), so that a
// colour number read from a file can become a colour and back.

#include <vector>

class VDxfColorIdx {
public:
    VDxfColorIdx();
    virtual ~VDxfColorIdx();
    VDxfColorIdx(const VDxfColorIdx&) = default;
    VDxfColorIdx& operator=(const VDxfColorIdx&) = default;

    int GetCnt() const;
    // The RGB value of index 0 to 255; 0 for any other index.
    unsigned long GetColor(int index) const;
    // The lowest index whose RGB value equals rgb exactly; 0 when none does.
    int GetIdx(unsigned long rgb, unsigned char) const;

private:
    std::vector<unsigned long> m_table;
};
