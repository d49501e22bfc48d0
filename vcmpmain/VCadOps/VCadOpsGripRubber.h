#pragma once
// A grip edit shown as a rubber band: a paper copy of the record taken once, and a fresh copy of
// it edited at each cursor point and drawn in the rubber pen. The vertex-change command and the
// view's grip drag draw the same band, so what the user sees is what a click would store.

#include "VCExChgPt.h"
#include "VPt.h"

#include <memory>

class CDC;
class VGdbAttr;
class VGdbRec;
class VMatrix;

class VCadOpsGripRubber {
public:
    VCadOpsGripRubber();
    ~VCadOpsGripRubber();
    VCadOpsGripRubber(const VCadOpsGripRubber&) = delete;
    VCadOpsGripRubber& operator=(const VCadOpsGripRubber&) = delete;

    // Takes the paper copy of the grip's record; an empty block or record leaves nothing to draw.
    void Reset(const VCExChgPtPrm* grip);
    void Clear();
    bool IsSet() const { return m_snapshot != nullptr; }
    // The record as taken, in paper coordinates, and the grip that edits its copies.
    const VGdbRec* Snapshot() const { return m_snapshot.get(); }
    const VCExChgPtPrm& Grip() const { return m_prm; }
    // The copy edited at a paper point; keepAspect is the grip's aspect lock (Ctrl releases it).
    void Edit(const VPt& paper, bool keepAspect);
    // The copy as last edited, in the rubber pen: drawn twice at one point it leaves the screen as it was.
    void Draw(CDC* dc, const VMatrix& paperToDevice, const VGdbAttr* attr) const;

private:
    std::unique_ptr<VGdbRec> m_snapshot;
    std::unique_ptr<VGdbRec> m_work;
    VCExChgPtPrm m_prm;
};
