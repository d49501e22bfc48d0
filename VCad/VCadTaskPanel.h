#pragma once
// A task panel: the groups of a command list, each with its link items. A list entry with id 0
// heads a group; a click on an item runs its command id.

#include "CString.h"
#include "CWnd.h"
#include "VTypes.h"

#include <QTreeWidget>
#include <functional>

class VCadOpsList;

class VCadTaskPanel : public QTreeWidget, public CWnd {
public:
    // groupBase: the id of the first group; section: where the expanded states are kept; with
    // looseItems an item before any header opens a group without caption, otherwise it is left out.
    VCadTaskPanel(QWidget* parent, int groupBase, const CString& section, bool looseItems);

    void Fill(const VCadOpsList& list);
    // Stores "Expanded%d" of every group, 1 expanded and 0 not.
    void SaveExpanded() const;
    int GetGroupNum() const { return topLevelItemCount(); }
    // The command ids of group g's items.
    std::vector<UINT> GroupItems(int g) const;
    // The item of command id, null when the panel has none.
    QTreeWidgetItem* FindItem(UINT id) const;

    std::function<void(UINT)> onRun;

private:
    QTreeWidgetItem* AddGroup(const CString& caption);

    int m_groupBase;
    CString m_section;
    bool m_looseItems;
};
