#pragma once
// A private copy of the page's search engine and switch table that finds only some element kinds
// and never raster images: what a command uses to pick or gather the elements it can work on while
// the page's own layer, group and attribute switches keep applying.

#include "VCadSrch.h"
#include "VCadSw.h"

#include <initializer_list>

class VCBuff;
class VDocMgr;
class VGdbRec;
class VMatrix;
class VShape;
struct VPt;

class VCadOpsKindSrch {
public:
    VCadOpsKindSrch(VDocMgr* manager, std::initializer_list<int> kinds);
    VCadOpsKindSrch(const VCadOpsKindSrch&) = delete;
    VCadOpsKindSrch& operator=(const VCadOpsKindSrch&) = delete;

    // 0 without a view or a page.
    int IsValid() const { return m_valid; }
    VCadSrch& Srch() { return m_srch; }
    // The pick aperture in paper units.
    double Aperture() const;
    // The nearest record within the aperture at the paper point; null when none.
    VGdbRec* At(const VPt& paper) const;
    // Every record within the aperture at the paper point, appended to out; their count.
    int AllAt(const VPt& paper, VCBuff* out) const;
    // The records of the page database that the area finds with these search flags added;
    // appended to out, their count given.
    int In(const VShape* area, unsigned short flags, VCBuff* out);

private:
    VDocMgr* m_man;
    VCadSw m_sw;
    VCadSrch m_srch;
    int m_valid = 0;
};
