/*
 * Finds, hides and moves the mark on a figure's parts through their flag words: a part is marked
 * while its kSelColor bit is set. The marked-part list and VCalcFigUnmarked walk the whole table,
 * whereas VCalcFigMarker keeps an index by item and walks again only when the figure or the other
 * items' colour differs from its last call. Index and saved flags hold bare record pointers, so
 * the records must outlive them, or Forget must come before the next Mark.
 */
#include "VCalcFigMarker.h"

#include "VCadCalcGrp.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmData.h"

#include <algorithm>

using namespace vsurvcomp_elm;

std::vector<VGdbRec*> VCalcFigMarkedParts(const VGdbRec* figure)
{
    std::vector<VGdbRec*> out;
    const auto* tbl = dynamic_cast<const VGdbTbl*>(figure);
    if (!tbl) return out;
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c))
        if (c->GetFlag() & kSelColor) out.push_back(c);
    return out;
}

bool VCalcFigIsMarked(const VGdbRec* part) { return part && (part->GetFlag() & kSelColor) != 0; }

VCalcFigUnmarked::VCalcFigUnmarked(const VGdbRec* figure)
{
    const auto* tbl = dynamic_cast<const VGdbTbl*>(figure);
    if (!tbl) return;
    // The other items' colour is the one the unmarked parts carry (it follows the paper's).
    DWORD other = 0;
    // Collected first and recoloured afterwards, because the colour to give them may stand on a
    // later part; if every part is marked, other stays 0.
    std::vector<VGdbRec*> marked;
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        const DWORD f = c->GetFlag();
        if (f & kSelColor)
            marked.push_back(c);
        else if (!other)
            other = f & (kOtherColor | kOtherColorDark);
    }
    for (VGdbRec* c : marked) {
        const DWORD f = c->GetFlag();
        m_saved.emplace_back(c, f);
        c->SetFlag((f & ~(kSelColor | kOtherColor | kOtherColorDark)) | other, 0);
    }
}

VCalcFigUnmarked::~VCalcFigUnmarked()
{
    // The whole flag word goes back, so other flags changed on these parts meanwhile are
    // overwritten.
    for (const auto& [rec, flags] : m_saved) rec->SetFlag(flags, 0);
}

void VCalcFigMarker::Forget()
{
    m_figure = nullptr;
    m_items.clear();
    m_marked.clear();
}

void VCalcFigMarker::Mark(VSurvCompElm& elm, VGdbRec* figure, int item, std::vector<const VGdbRec*>* changed)
{
    auto* tbl = dynamic_cast<VGdbTbl*>(figure);
    if (!tbl) return;
    const DWORD other = elm.GetVGdbRecOtherFlag();
    const auto set = [&](VGdbRec* c, DWORD colour) {
        const DWORD f = c->GetFlag();
        const DWORD to = (f & ~(kSelColor | other)) | colour;
        // A part that already has its colour is neither written nor reported in changed.
        if (to == f) return;
        c->SetFlag(to, 0);
        if (changed) changed->push_back(c);
    };
    std::vector<VGdbRec*> parts;
    if (figure != m_figure || other != m_other) {
        // Once the whole way, each part's number read and kept.
        m_items.clear();
        for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
            if (!c->IsOKRec()) continue;
            const int no = VSurvCompElmGetNo(c);
            m_items.emplace_back(no, c);
            set(c, no == item ? kSelColor : other);
            if (no == item) parts.push_back(c);
        }
        // The binary search below needs the order by number; a stable sort also keeps the figure's
        // order within an item.
        std::stable_sort(m_items.begin(), m_items.end(),
                         [](const std::pair<int, VGdbRec*>& a, const std::pair<int, VGdbRec*>& b) { return a.first < b.first; });
        m_figure = figure;
        m_other = other;
        m_marked = std::move(parts);
        return;
    }
    const auto first = std::lower_bound(m_items.begin(), m_items.end(), item,
                                        [](const std::pair<int, VGdbRec*>& p, int no) { return p.first < no; });
    for (auto it = first; it != m_items.end() && it->first == item; ++it) parts.push_back(it->second);
    // Parts in both the old and the new set are passed over, otherwise they would lose and regain
    // the mark and be reported twice.
    for (VGdbRec* c : m_marked)
        if (std::find(parts.begin(), parts.end(), c) == parts.end()) set(c, other);
    for (VGdbRec* c : parts) set(c, kSelColor);
    m_marked = std::move(parts);
}
