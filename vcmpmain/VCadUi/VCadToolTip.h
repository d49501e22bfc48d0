#pragma once
// The tooltips of a dialog: the dialog registers its controls with their texts, and the text shows
// while the pointer rests on the control.

#include "CString.h"
#include "VTypes.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class VCadToolTip {
public:
    VCadToolTip() = default;
    VCadToolTip(const VCadToolTip&) = delete;
    VCadToolTip& operator=(const VCadToolTip&) = delete;
    ~VCadToolTip() = default;

    BOOL Create(QWidget* parent, DWORD style = 0);
    BOOL IsCreated() const { return m_parent != nullptr; }
    // Registers tool with text, replacing an earlier text of the same tool.
    BOOL AddTool(QWidget* tool, const CString& text);
    void DelTool(QWidget* tool);
    // The text of tool; empty when it is not registered.
    CString GetText(const QWidget* tool) const;
    int GetToolCount() const;

private:
    struct Tool {
        QPointer<QWidget> widget;
        CString text;
    };
    QPointer<QWidget> m_parent;
    std::vector<Tool> m_tools;
};
