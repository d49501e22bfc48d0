#include "VLayoutState.h"

#include <cstdint>
#include <set>
#include <utility>

namespace {

// The section and entry markers of the state, as Qt's writer puts them.
constexpr std::uint32_t kVersionMarker = 0xff;
constexpr std::uint8_t kDockSection = 0xfd;
constexpr std::uint8_t kFloatingTabsSection = 0xf9;
constexpr std::uint8_t kToolBarSection = 0xfe;
constexpr std::uint8_t kToolBarSectionEx = 0xfc;
constexpr std::uint8_t kSequence = 0xfc;
constexpr std::uint8_t kTabs = 0xfa;
constexpr std::uint8_t kWidget = 0xfb;
constexpr std::uint8_t kFlagVisible = 1;
constexpr std::uint8_t kFlagFloating = 2;

// Qt's four dock areas and toolbar areas, indexed 0 to 3.
constexpr int kAreas = 4;
// Deeper nesting than a window of real panes ever makes; it bounds the reader's own recursion.
constexpr int kMaxDepth = 16;
// Positions, sizes and geometry beyond Qt's own largest widget size are no screen's.
constexpr std::int32_t kMaxCoord = 1 << 24;
// The least bytes one entry of an area takes: a marker, an empty name, its flags, four numbers.
constexpr int kLeastEntry = 1 + 4 + 1 + 16;
// The least bytes one bar of a toolbar line takes: an empty name, its flags, three numbers.
constexpr int kLeastBar = 4 + 1 + 12;

// A big-endian reader over the state that fails for good at the first byte it lacks.
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes)
        : m_p(reinterpret_cast<const unsigned char*>(bytes.constData())), m_left(bytes.size())
    {}
    bool ok() const { return m_ok; }
    bool atEnd() const { return m_ok && m_left == 0; }
    qsizetype left() const { return m_left; }
    std::uint8_t Byte()
    {
        if (!Need(1)) return 0;
        --m_left;
        return *m_p++;
    }
    std::uint32_t Word()
    {
        if (!Need(4)) return 0;
        const std::uint32_t v = (std::uint32_t(m_p[0]) << 24) | (std::uint32_t(m_p[1]) << 16) |
                                (std::uint32_t(m_p[2]) << 8) | std::uint32_t(m_p[3]);
        m_p += 4;
        m_left -= 4;
        return v;
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Word()); }
    // A coordinate or length: Qt's "none" (-1) and anything a screen may hold.
    std::int32_t Coord()
    {
        const std::int32_t v = Int();
        if (v < -kMaxCoord || v > kMaxCoord) Fail();
        return v;
    }
    QString String()
    {
        const std::uint32_t bytes = Word();
        if (!m_ok || bytes == 0xffffffffu) return QString();
        if (bytes % 2 != 0 || bytes > static_cast<std::uint64_t>(m_left)) {
            Fail();
            return QString();
        }
        QString s(static_cast<qsizetype>(bytes / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < s.size(); ++i)
            s[i] = QChar(static_cast<char16_t>((m_p[2 * i] << 8) | m_p[2 * i + 1]));
        m_p += bytes;
        m_left -= bytes;
        return s;
    }
    void Fail() { m_ok = false; }

private:
    bool Need(qsizetype n)
    {
        if (m_ok && m_left >= n) return true;
        m_ok = false;
        return false;
    }
    const unsigned char* m_p;
    qsizetype m_left;
    bool m_ok = true;
};

class Reader {
public:
    Reader(const QByteArray& state, VLayoutStateNames* out) : m_in(state), m_out(out) {}

    bool Read(int version)
    {
        if (m_in.Word() != kVersionMarker || m_in.Int() != version) return false;
        bool docks = false;
        bool bars = false;
        while (m_in.ok() && !m_in.atEnd()) {
            const std::uint8_t marker = m_in.Byte();
            if (marker == kDockSection && !docks) {
                docks = true;
                if (!DockSection()) return false;
            } else if (marker == kFloatingTabsSection) {
                for (int i = 0; i < 4; ++i) m_in.Coord();
                if (!Area(0, true)) return false;
            } else if ((marker == kToolBarSection || marker == kToolBarSectionEx) && !bars) {
                bars = true;
                if (!ToolBarSection(marker == kToolBarSectionEx)) return false;
            } else {
                return false;
            }
        }
        // Qt writes both sections always; a state without one is cut short or foreign.
        return m_in.atEnd() && docks && bars;
    }

private:
    bool DockSection()
    {
        const std::int32_t count = m_in.Int();
        if (count < 0 || count > kAreas) return false;
        bool seen[kAreas] = {};
        for (std::int32_t i = 0; i < count; ++i) {
            // Qt keeps each area's layout in a table of four, indexed by this number unchecked.
            const std::int32_t area = m_in.Int();
            if (!m_in.ok() || area < 0 || area >= kAreas || seen[area]) return false;
            seen[area] = true;
            m_in.Coord();
            m_in.Coord();
            if (!Area(0, false)) return false;
        }
        m_in.Coord();
        m_in.Coord();
        // Each corner belongs to one of the two areas that meet there (left 1, right 2, top 4,
        // bottom 8); any other value sends Qt's layout outside its table of areas.
        constexpr std::int32_t kCornerAreas[4][2] = {{1, 4}, {2, 4}, {1, 8}, {2, 8}};
        for (const auto& allowed : kCornerAreas) {
            const std::int32_t area = m_in.Int();
            if (area != allowed[0] && area != allowed[1]) return false;
        }
        return m_in.ok();
    }

    // One area's run of panes and nested runs, side by side or tabbed.
    bool Area(int depth, bool floating)
    {
        if (depth > kMaxDepth) return false;
        const std::uint8_t marker = m_in.Byte();
        if (marker != kSequence && marker != kTabs) return false;
        const std::int32_t current = marker == kTabs ? m_in.Int() : -1;
        const std::uint8_t orientation = m_in.Byte();
        if (orientation != Qt::Horizontal && orientation != Qt::Vertical) return false;
        const std::int32_t count = m_in.Int();
        if (!m_in.ok() || count < 0 || count > m_in.left() / kLeastEntry) return false;
        if (current < -1 || current >= count) return false;
        for (std::int32_t i = 0; i < count; ++i) {
            const std::uint8_t entry = m_in.Byte();
            if (entry == kWidget) {
                VLayoutStateItem item;
                item.name = m_in.String();
                const std::uint8_t flags = m_in.Byte();
                item.visible = (flags & kFlagVisible) != 0;
                item.floating = floating || (flags & kFlagFloating) != 0;
                if ((flags & kFlagFloating) != 0) {
                    for (int k = 0; k < 4; ++k) m_in.Coord();
                } else {
                    // Its place and length along the run; the least and most lengths Qt ignores.
                    m_in.Coord();
                    m_in.Coord();
                    m_in.Int();
                    m_in.Int();
                }
                if (!m_in.ok()) return false;
                if (m_out) m_out->panes.push_back(item);
            } else if (entry == kSequence) {
                m_in.Coord();
                m_in.Coord();
                m_in.Int();
                m_in.Int();
                if (!m_in.ok() || !Area(depth + 1, floating)) return false;
            } else {
                return false;
            }
        }
        return m_in.ok();
    }

    bool ToolBarSection(bool extended)
    {
        const std::int32_t lines = m_in.Int();
        if (!m_in.ok() || lines < 0 || lines > m_in.left() / 8) return false;
        for (std::int32_t j = 0; j < lines; ++j) {
            const std::int32_t area = m_in.Int();
            const std::int32_t count = m_in.Int();
            if (!m_in.ok() || area < 0 || area >= kAreas) return false;
            if (count < 0 || count > m_in.left() / kLeastBar) return false;
            for (std::int32_t k = 0; k < count; ++k) {
                VLayoutStateItem item;
                item.name = m_in.String();
                const std::uint8_t shown = m_in.Byte();
                item.visible = (shown & 1) != 0;
                m_in.Coord();
                m_in.Coord();
                // Its floating geometry, packed into one word or two.
                m_in.Word();
                if (extended) m_in.Word();
                if (!m_in.ok()) return false;
                if (m_out) m_out->bars.push_back(item);
            }
        }
        return m_in.ok();
    }

    Cursor m_in;
    VLayoutStateNames* m_out;
};

// Each non-empty name once and among the present ones; Qt passes over a pane without a name.
bool NamesFit(const std::vector<VLayoutStateItem>& items, const QStringList& present)
{
    std::set<QString> seen;
    for (const VLayoutStateItem& item : items) {
        if (item.name.isEmpty()) continue;
        if (!present.contains(item.name) || !seen.insert(item.name).second) return false;
    }
    return true;
}

} // namespace

bool VReadLayoutState(const QByteArray& state, VLayoutStateNames* out, int version)
{
    VLayoutStateNames names;
    if (!Reader(state, &names).Read(version)) return false;
    if (out) *out = std::move(names);
    return true;
}

bool VLayoutStateFits(const QByteArray& state, const QStringList& panes, const QStringList& bars, int version)
{
    VLayoutStateNames names;
    if (!VReadLayoutState(state, &names, version)) return false;
    return NamesFit(names.panes, panes) && NamesFit(names.bars, bars);
}
