/*
 * Keeps the blocks of a point file as raw pointers that it owns, and reads and writes the file as
 * a whole. ReadBytes does the parsing for both ReadFile forms: a line equal to an opening keyword
 * creates the block of that kind, which then takes the lines up to its closing one. Writing lets
 * the blocks put out their own text in list order.
 */
#include "VVBLDataBuff.h"

#include "CFile.h"
#include "VTRIPOLYData.h"
#include "VVBLFileText.h"

#include <memory>

VVBLDataBuff::~VVBLDataBuff() { Clear(1); }

VVBLData* VVBLDataBuff::Get(int i) const
{
    if (i < 0 || i >= GetNum()) return nullptr;
    return m_data[static_cast<size_t>(i)];
}

int VVBLDataBuff::Add(VVBLData* data)
{
    m_data.push_back(data);
    return GetNum() - 1;
}

int VVBLDataBuff::Ins(int i, VVBLData* data)
{
    // Out of range means at the end: with three blocks, an index of -1 or 3 gives position 3.
    if (i < 0 || i >= GetNum()) return Add(data);
    m_data.insert(m_data.begin() + i, data);
    return i;
}

int VVBLDataBuff::Set(int i, VVBLData* data, int deleteOld)
{
    if (i < 0 || i >= GetNum()) return 0;
    // Putting the same block back must not delete it. With deleteOld 0 the replaced block is left
    // to the caller.
    if (deleteOld && m_data[static_cast<size_t>(i)] != data) delete m_data[static_cast<size_t>(i)];
    m_data[static_cast<size_t>(i)] = data;
    return 1;
}

int VVBLDataBuff::Del(int i, int deleteIt)
{
    if (i < 0 || i >= GetNum()) return 0;
    if (deleteIt) delete m_data[static_cast<size_t>(i)];
    m_data.erase(m_data.begin() + i);
    return 1;
}

void VVBLDataBuff::Clear(int deleteAll)
{
    if (deleteAll)
        for (VVBLData* d : m_data) delete d;
    m_data.clear();
}

namespace {

std::unique_ptr<VVBLData> MakeBlock(const char* p, size_t n)
{
    const std::string line(p, n);
    for (int id = VVBLID_BLXY; id <= VVBLID_TRIPOLY; ++id) {
        // The whole line has to match; with a trailing blank it opens nothing.
        if (line != VVBLKeyword(id)) continue;
        switch (id) {
        case VVBLID_XYBL: return std::make_unique<VXYBLData>();
        case VVBLID_DIST: return std::make_unique<VSDistData>();
        case VVBLID_MEN: return std::make_unique<VSMenData>();
        case VVBLID_TRIPOLY: return std::make_unique<VTRIPOLYData>();
        default: return std::make_unique<VBLXYData>();
        }
    }
    return nullptr;
}

} // namespace

int VVBLDataBuff::ReadBytes(const char* data, size_t size)
{
    if (!data || !size) return 0;
    std::unique_ptr<VVBLData> open;
    VVBLForEachLine(data, size, [&](const char* p, size_t n) {
        if (open) {
            // release leaves open null, so the next line is again looked at as a possible opening
            // keyword.
            if (open->setStringLine(CString(std::string(p, n))) != 1) m_data.push_back(open.release());
            return true;
        }
        if (n) open = MakeBlock(p, n);
        return true;
    });
    // A block whose closing line is missing ends with the data.
    if (open) m_data.push_back(open.release());
    return 1;
}

int VVBLDataBuff::ReadFile(CFile* file)
{
    std::vector<char> bytes;
    if (!VVBLReadAll(file, &bytes)) return 0;
    return ReadBytes(bytes.data(), bytes.size());
}

int VVBLDataBuff::ReadFile(const CString& path)
{
    return VVBLReadPath(path, [this](CFile* f) { return ReadFile(f); });
}

int VVBLDataBuff::WriteFile(CFile* file) const
{
    if (!file) return 0;
    // Null entries, which Add lets in, are skipped.
    for (const VVBLData* d : m_data)
        if (d && !d->writeFile(file)) return 0;
    return 1;
}

int VVBLDataBuff::WriteFile(const CString& path) const
{
    return VVBLWritePath(path, [this](CFile* f) { return WriteFile(f); });
}
