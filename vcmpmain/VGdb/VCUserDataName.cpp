#include "VCUserDataName.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

// Texts are never taken out: a number once given stands for its text for the life of the
// process, so a reader needs no lock. Block k holds the 2^k texts from number 2^k - 1 on, so
// that a text never moves once it is in.
class UserDataNameTable {
public:
    std::uint32_t IdOf(const CString& text)
    {
        if (text.IsEmpty()) return 0;
        std::lock_guard<std::mutex> lock(m_lock);
        const auto found = m_ids.find(text.str());
        if (found != m_ids.end()) return found->second;
        const std::uint32_t id = m_next;
        if (id > kMaxId) return 0;
        const auto [block, at] = Where(id);
        CString* texts = m_blocks[block].load(std::memory_order_acquire);
        if (!texts) {
            texts = new CString[size_t{1} << block];
            m_blocks[block].store(texts, std::memory_order_release);
        }
        texts[at] = text;
        m_ids.emplace(text.str(), id);
        ++m_next;
        return id;
    }

    const CString& TextOf(std::uint32_t id) const
    {
        const auto [block, at] = Where(id);
        const CString* texts = m_blocks[block].load(std::memory_order_acquire);
        return texts ? texts[at] : m_empty;
    }

    // The largest number the table gives; a text past it would be read as the empty one.
    static constexpr std::uint32_t kMaxId = 0x7FFFFFFE;

private:
    struct Place {
        unsigned block;
        size_t at;
    };
    static Place Where(std::uint32_t id)
    {
        const std::uint64_t n = std::uint64_t{id} + 1;
        unsigned block = 0;
        while ((n >> (block + 1)) != 0) ++block;
        return {block, static_cast<size_t>(n - (std::uint64_t{1} << block))};
    }

    std::mutex m_lock;
    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::array<std::atomic<CString*>, 32> m_blocks{};
    std::uint32_t m_next = 1;
    const CString m_empty{};
};

// Made once and never destroyed: records freed while the process ends still read their names.
UserDataNameTable& UserDataNames()
{
    static UserDataNameTable* table = new UserDataNameTable;
    return *table;
}

} // namespace

std::uint32_t VCUserDataName::IdOf(const CString& text)
{
    if (text.IsEmpty()) return 0;
    // The few names a thread gives again and again are found without the table's lock.
    struct Recent {
        std::string text;
        std::uint32_t id = 0;
    };
    thread_local std::array<Recent, 4> recent;
    thread_local unsigned next = 0;
    for (const Recent& r : recent)
        if (r.id != 0 && r.text == text.str()) return r.id;
    const std::uint32_t id = UserDataNames().IdOf(text);
    Recent& r = recent[next++ % recent.size()];
    r.text = text.str();
    r.id = id;
    return id;
}

const CString& VCUserDataName::TextOf(std::uint32_t id) { return UserDataNames().TextOf(id); }
