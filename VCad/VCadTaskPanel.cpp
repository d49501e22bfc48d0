#include "VCadTaskPanel.h"

#include "VCadCommandIcon.h"
#include "VCadFrameMenu.h"
#include "VCadFrameTheme.h"
#include "VCadOpsList.h"
#include "VSysEnv.h"
#include "VTextCodec.h"

#include <QHeaderView>

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
}

VCadTaskPanel::VCadTaskPanel(QWidget* parent, int groupBase, const CString& section, bool looseItems)
    : QTreeWidget(parent), CWnd(this), m_groupBase(groupBase), m_section(section), m_looseItems(looseItems)
{
    setProperty("taskPanel", true);
    setHeaderHidden(true);
    // The theme draws the groups' own expand marks; a click on a caption opens or closes it.
    setRootIsDecorated(false);
    setExpandsOnDoubleClick(false);
    setItemDelegate(new VCadSlidersTheme(this));
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
        if (!item) return;
        if (!item->parent())
            item->setExpanded(!item->isExpanded());
        else if (onRun)
            onRun(item->data(0, kIdRole).toUInt());
    });
}

QTreeWidgetItem* VCadTaskPanel::AddGroup(const CString& caption)
{
    auto* group = new QTreeWidgetItem(this, QStringList(VToQString(caption)));
    const int number = topLevelItemCount();
    group->setData(0, kIdRole, m_groupBase + number - 1);
    CString name;
    name.Format("Expanded%d", number);
    DWORD expanded = 1;
    VSysGetUserReg("ALVANECAD", m_section, name, &expanded);
    group->setExpanded(expanded != 0);
    return group;
}

void VCadTaskPanel::Fill(const VCadOpsList& list)
{
    clear();
    QTreeWidgetItem* group = nullptr;
    for (int i = 0; i < list.GetNum(); ++i) {
        const CString* title = list.CmdName(i);
        if (list.Id(i) == 0) {
            group = AddGroup(title ? *title : CString());
            continue;
        }
        if (!group) {
            if (!m_looseItems) continue;
            group = AddGroup(CString());
        }
        const CString text = title ? *title : CString();
        auto* item = new QTreeWidgetItem(group, QStringList(VToQString(text)));
        item->setData(0, kIdRole, list.Id(i));
        // The toolbars' icon of the same command.
        item->setIcon(0, VCadCommandIcon(list.Id(i), text));
    }
}

void VCadTaskPanel::SaveExpanded() const
{
    for (int g = 0; g < topLevelItemCount(); ++g) {
        CString name;
        name.Format("Expanded%d", g + 1);
        VSysSetUserReg("ALVANECAD", m_section, name, static_cast<DWORD>(topLevelItem(g)->isExpanded() ? 1 : 0));
    }
}

std::vector<UINT> VCadTaskPanel::GroupItems(int g) const
{
    std::vector<UINT> ids;
    if (g < 0 || g >= topLevelItemCount()) return ids;
    QTreeWidgetItem* group = topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) ids.push_back(group->child(i)->data(0, kIdRole).toUInt());
    return ids;
}

QTreeWidgetItem* VCadTaskPanel::FindItem(UINT id) const
{
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i)
            if (group->child(i)->data(0, kIdRole).toUInt() == id) return group->child(i);
    }
    return nullptr;
}
