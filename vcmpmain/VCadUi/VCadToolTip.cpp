/*
 * Keeps the registered controls with their texts and leaves the showing to Qt's own tooltips;
 * Create comes first, as AddTool refuses without a parent.
 */
#include "VCadToolTip.h"

#include "VTextCodec.h"

#include <QWidget>

BOOL VCadToolTip::Create(QWidget* parent, DWORD)
{
    m_parent = parent;
    m_tools.clear();
    return parent ? TRUE : FALSE;
}

BOOL VCadToolTip::AddTool(QWidget* tool, const CString& text)
{
    if (!tool || !m_parent) return FALSE;
    DelTool(tool);
    m_tools.push_back({tool, text});
    tool->setToolTip(VToQString(text));
    return TRUE;
}

void VCadToolTip::DelTool(QWidget* tool)
{
    for (auto it = m_tools.begin(); it != m_tools.end(); ++it) {
        if (it->widget == tool) {
            // A null tool matches an entry whose control was destroyed.
            if (tool) tool->setToolTip(QString());
            m_tools.erase(it);
            return;
        }
    }
}

CString VCadToolTip::GetText(const QWidget* tool) const
{
    for (const Tool& t : m_tools)
        if (t.widget == tool) return t.text;
    return CString();
}

int VCadToolTip::GetToolCount() const
{
    int n = 0;
    // Entries of destroyed controls stay listed but are not counted.
    for (const Tool& t : m_tools)
        if (t.widget) ++n;
    return n;
}
