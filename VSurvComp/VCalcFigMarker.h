#pragma once
// The mark of the current row's part of a calculation's figure (SetVGdbRecSelFlag), as what draws
// the figure sees it: the parts that carry it, and the figure shown for a while as if none did, so
// that a picture of the figure can be kept under a mark that moves.

#include "VTypes.h"

#include <utility>
#include <vector>

class VGdbRec;
class VSurvCompElm;

// The children of figure that carry the current item's mark, in their order.
std::vector<VGdbRec*> VCalcFigMarkedParts(const VGdbRec* figure);
// Whether a part of a figure carries the mark.
bool VCalcFigIsMarked(const VGdbRec* part);

// While it lives, the marked parts of a figure carry the other items' colour, as they do once the
// mark has moved on; their own flags come back at its end.
class VCalcFigUnmarked {
public:
    explicit VCalcFigUnmarked(const VGdbRec* figure);
    ~VCalcFigUnmarked();
    VCalcFigUnmarked(const VCalcFigUnmarked&) = delete;
    VCalcFigUnmarked& operator=(const VCalcFigUnmarked&) = delete;

private:
    std::vector<std::pair<VGdbRec*, DWORD>> m_saved;
};

// Moves the mark of a figure from item to item as VSurvCompElm::SetVGdbRecSelFlag (mode 1) does,
// with the figure's parts indexed by item: a step changes the flags of the two items' parts
// without reading every part's number (a cursor step through a figure of a hundred thousand
// rows read a hundred thousand of them). The marks of the figure are the marker's own from its
// first mark until it forgets: whatever else marks the figure (its rebuild) forgets first.
class VCalcFigMarker {
public:
    // The figure's parts were made anew or marked otherwise: the next mark indexes them again.
    void Forget();
    // The parts whose flags changed are added to *changed.
    void Mark(VSurvCompElm& elm, VGdbRec* figure, int item, std::vector<const VGdbRec*>* changed);

private:
    const VGdbRec* m_figure = nullptr;
    DWORD m_other = 0;
    // The parts by item, in the figure's order within each item.
    std::vector<std::pair<int, VGdbRec*>> m_items;
    // The parts the last mark gave the marked colour.
    std::vector<VGdbRec*> m_marked;
};
