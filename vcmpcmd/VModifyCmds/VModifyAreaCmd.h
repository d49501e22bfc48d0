#pragma once
// What the change commands built on the select-then-apply base share: the end-point marks shown
// while they run, the test of a point against the collected area, the elements of some kinds that
// the area (or the selection made before) gives, and area input restarted in the same mode.

#include "VCadOpsEventBase.h"

#include <initializer_list>

class VCBuff;

class VModifyAreaCmd : public VCadOpsEventBase {
public:
    // endMarks: the renderer's end-point marks are shown from Begin to End.
    VModifyAreaCmd(VDocMgr* manager, int cmdId, bool endMarks);

    void Begin() override;
    void End() override;

protected:
    // The renderer's end-point marks on (remembering whether they were) and off again.
    void ShowEndPoints();
    void RestoreEndPoints();
    // An entered point with the live band taken off around it; all entered points removed.
    void EnterPoint(const VPt& paper, const VPt& user);
    void DropPoints();
    // The paper point lies in the area: the rectangle in point and rectangle mode, the polygon in
    // polygon mode, the circle in circle mode; edges count.
    bool AreaHas(const VPt& paper) const;
    // The paper shape lies wholly in the area.
    bool AreaHolds(const VShape* paper) const;
    // The area itself as a shape (paper).
    const VShape* AreaShape() const;
    // The selected records when there are any, else the records of the kinds inside, crossing
    // or (as faces) around the area.
    void Candidates(std::initializer_list<int> kinds, VCBuff* out);
    // Area input again in the chosen mode, with the lock word as it was at Begin.
    void Restart();
    void RestoreLock();
    // The paper point entered as the first point, with its user coordinates in the current matrix.
    void EnterPaperPoint(const VPt& paper);
    // A message box on the view under the command's title.
    void Error(const CString& text);
    // The prompts of the phase after the area: the source, then the destination.
    static void SourceDestMessage(int step, const CString& title, CString* text);
    // Back with no point entered asks for the area again; with one, the point goes.
    void StepBackPoint();

private:
    bool m_endMarks;
    int m_endPtShown = 1;
};
