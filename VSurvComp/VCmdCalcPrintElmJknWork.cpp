/*
 * Keeps pairs of command id and condition file path, stores them as text lines, and loads the
 * conditions of one id on demand. Each entry is allocated separately, so a pointer from GetCmdData
 * or Path survives insertions and the removal of other entries, but not Clear, a successful Read,
 * an assignment or the removal of its own entry. One condition block is shared by all ids, and
 * each successful load overwrites it.
 */
#include "VCmdCalcPrintElmJknWork.h"

#include "CException.h"
#include "VCadOpsList.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileIO.h"
#include "VSaveFile.h"

#include <cstdlib>
#include <string>
#include <vector>

struct VCmdCalcPrintElmJknWork::Data {
    std::vector<std::unique_ptr<VCmdCalcPrintElmJknWorkData>> list;
    VCmdCalcPrintElmJkn jkn;

    Data() { VCmdCalcPrintElmJknInit(&jkn); }
};

VCmdCalcPrintElmJknWork::VCmdCalcPrintElmJknWork() : m_p(std::make_unique<Data>()) {}

VCmdCalcPrintElmJknWork::VCmdCalcPrintElmJknWork(const VCmdCalcPrintElmJknWork& other) : m_p(std::make_unique<Data>())
{
    *this = other;
}

VCmdCalcPrintElmJknWork& VCmdCalcPrintElmJknWork::operator=(const VCmdCalcPrintElmJknWork& other)
{
    if (this == &other) return *this;
    // The new entries are complete before the old list is replaced, so a failed allocation leaves
    // this object unchanged. The block jkn is not copied, as it only holds the file loaded last.
    std::vector<std::unique_ptr<VCmdCalcPrintElmJknWorkData>> copy;
    copy.reserve(other.m_p->list.size());
    for (const auto& e : other.m_p->list) copy.push_back(std::make_unique<VCmdCalcPrintElmJknWorkData>(*e));
    m_p->list = std::move(copy);
    return *this;
}

VCmdCalcPrintElmJknWork::~VCmdCalcPrintElmJknWork() = default;

void VCmdCalcPrintElmJknWork::Clear() { m_p->list.clear(); }

int VCmdCalcPrintElmJknWork::Read(const CString& path)
{
    std::string text;
    if (path.IsEmpty() || !VCadOpsListReadText(path, &text)) return 0;
    m_p->list.clear();
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::string id, file;
        // A field that cannot be read ends the loop; the entries gathered so far stay and the
        // result is still 1.
        if (!VCadOpsListReadField(p, end, &id) || !VCadOpsListReadField(p, end, &file)) break;
        // strtol gives 0 for text that does not start with a number, so such a line is dropped
        // together with a real id 0. Trailing text is ignored: "20005x" counts as 20005.
        const auto value = static_cast<unsigned int>(std::strtol(id.c_str(), nullptr, 10));
        // Of several lines with the same id the first one wins.
        if (value == 0 || IdToIdx(value) >= 0) continue;
        auto entry = std::make_unique<VCmdCalcPrintElmJknWorkData>();
        entry->id = value;
        entry->path = CString(file);
        m_p->list.push_back(std::move(entry));
    }
    return 1;
}

int VCmdCalcPrintElmJknWorkIsPath(const CString& text) { return VCadOpsListIsFieldText(text); }

int VCmdCalcPrintElmJknWork::Write(const CString& path) const
{
    // The whole text is built and checked before the file is opened, so an unusable path stops the
    // write without touching the disk.
    std::string out;
    for (const auto& e : m_p->list) {
        if (!VCmdCalcPrintElmJknWorkIsPath(e->path)) return 0;
        CString line;
        line.Format("%d,%s\r\n", static_cast<int>(e->id), e->path.GetString());
        out += line.str();
    }
    try {
        VSaveFile file;
        if (path.IsEmpty() || !file.Open(path, CFile::modeCreate | CFile::modeWrite)) return 0;
        // An empty list skips the write but still commits, which leaves an empty file.
        if (!out.empty() && !VFileWrite(&file, out.data(), static_cast<UINT>(out.size()))) return 0;
        return file.Commit() ? 1 : 0;
    } catch (CException&) {
        return 0;
    }
}

int VCmdCalcPrintElmJknWork::GetNum() const { return static_cast<int>(m_p->list.size()); }

VCmdCalcPrintElmJknWorkData* VCmdCalcPrintElmJknWork::GetCmdData(int i)
{
    return i >= 0 && i < GetNum() ? m_p->list[static_cast<size_t>(i)].get() : nullptr;
}

unsigned int VCmdCalcPrintElmJknWork::Id(int i) const
{
    // An index out of range gives 0, the same answer as an entry not filled in yet.
    return i >= 0 && i < GetNum() ? m_p->list[static_cast<size_t>(i)]->id : 0;
}

const CString* VCmdCalcPrintElmJknWork::Path(int i) const
{
    return i >= 0 && i < GetNum() ? &m_p->list[static_cast<size_t>(i)]->path : nullptr;
}

int VCmdCalcPrintElmJknWork::IdToIdx(unsigned int id) const
{
    // The search gives the first match, so id 0 finds the first entry still waiting for its id.
    for (int i = 0; i < GetNum(); ++i)
        if (m_p->list[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

int VCmdCalcPrintElmJknWork::AddCmd()
{
    // The new entry has id 0 and no path; the caller fills it in through GetCmdData with the index
    // returned.
    m_p->list.push_back(std::make_unique<VCmdCalcPrintElmJknWorkData>());
    return GetNum() - 1;
}

int VCmdCalcPrintElmJknWork::IntCmd(int i)
{
    // The index is clamped, and the caller must go on with the one returned: with 3 entries, 7
    // inserts at 3 (the end) and -2 at 0.
    if (i < 0) i = 0;
    if (i > GetNum()) i = GetNum();
    m_p->list.insert(m_p->list.begin() + i, std::make_unique<VCmdCalcPrintElmJknWorkData>());
    return i;
}

int VCmdCalcPrintElmJknWork::DelCmd(int i)
{
    if (i < 0 || i >= GetNum()) return 0;
    m_p->list.erase(m_p->list.begin() + i);
    return 1;
}

VCmdCalcPrintElmJkn* VCmdCalcPrintElmJknWork::GetVCmdCalcPrintElmJkn(unsigned int id)
{
    const int i = IdToIdx(id);
    if (i < 0 || Path(i)->IsEmpty()) return nullptr;
    // Read over defaults, so an older file without the coordinate labels gets their defaults
    // rather than whatever the previous command's file left there.
    VCmdCalcPrintElmJkn read;
    VCmdCalcPrintElmJknInit(&read);
    if (!VCmdCalcPrintElmJknRead(&read, *Path(i))) return nullptr;
    // Only a complete read reaches the shared block; after a failure it still holds the last
    // conditions loaded.
    m_p->jkn = read;
    return &m_p->jkn;
}
