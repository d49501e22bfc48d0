#pragma once
// The attribute bars, the text, layer and face panes, the settings dialogs, the calculation
// preview pane and the calculation list output. The frame makes one of these after its bars and
// panes exist and tells it when the drawing or the selection changes.

#include "VTypes.h"

class CMainFrame;

class CMainFrameAttr {
public:
    explicit CMainFrameAttr(CMainFrame* frame) : m_frame(frame) {}
    ~CMainFrameAttr();

    // Fills the panes and bars the frame has already made.
    void Create();
    // A new or reopened drawing, or a new current page.
    void OnResetPage();
    // The view's selection changed.
    void OnSelectionChanged();
    // 1 when the id is one of the commands these panes answer.
    int OnCommand(UINT id);

private:
    CMainFrame* m_frame;
};
