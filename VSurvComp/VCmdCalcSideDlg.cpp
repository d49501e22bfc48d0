/*
 * Hosts a single grid that a derived class makes and sets up, and keeps it stretched over the
 * panel. CreateCustomControl makes the grid while the template's controls are built, and
 * OnInitDialog then sets it up, fits it and records the size that sizeHint later reports.
 */
#include "VCmdCalcSideDlg.h"

#include "CmdCalcBaseList.h"
#include "VDialogTemplate.h"

#include <algorithm>

namespace {

const VDlgItem kSideDlgItems[] = {
    {kVCmdCalcSideGridId, VDlgKind::Custom, 7, 7, 216, 330, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
const VDlgTemplate kSideDlg = VMakeDlgTemplate(230, 345, nullptr, "MS UI Gothic", 10, 0, kSideDlgItems);

// The grid fills the panel below and beside its own margin.
void FillSidePanel(QWidget* panel, QWidget* grid)
{
    if (!grid) return;
    const QRect r = grid->geometry();
    // The left margin is reused on the right and at the bottom: a grid at (10, 40) in a 300 by 200
    // panel becomes 280 wide and 150 high. A panel smaller than its margins gives 0, not a
    // negative size.
    grid->setGeometry(r.left(), r.top(), std::max(0, panel->width() - 2 * r.left()),
                      std::max(0, panel->height() - r.top() - r.left()));
}

} // namespace

VCmdCalcSideDlg::VCmdCalcSideDlg() : VCmdCalcSideDlg(kSideDlg) {}

VCmdCalcSideDlg::VCmdCalcSideDlg(const VDlgTemplate& tmpl) : VCmdCalcDlgBase(tmpl, nullptr) {}

// The QPointer is null if Qt has already deleted the grid with its parent, so it is not deleted
// twice.
VCmdCalcSideDlg::~VCmdCalcSideDlg() { delete m_Grid.data(); }

QWidget* VCmdCalcSideDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (item.id != kVCmdCalcSideGridId) return nullptr;
    m_Grid = MakeGrid(parent);
    return m_Grid.data();
}

BOOL VCmdCalcSideDlg::OnInitDialog()
{
    VCmdCalcDlgBase::OnInitDialog();
    // Lifts any size limits so that the pane can make the panel smaller or larger than its
    // template.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (m_Grid) InitGrid();
    FillSidePanel(this, m_Grid);
    m_DesignSize = size();
    if (m_Grid) m_Grid->FitColumnsToContents();
    return TRUE;
}

QSize VCmdCalcSideDlg::sizeHint() const
{
    // Before it opens the panel has no size of its own to give.
    if (!m_DesignSize.isValid()) return VCmdCalcDlgBase::sizeHint();
    const int columns = m_Grid ? m_Grid->WidthForColumns() : 0;
    return QSize(std::max(m_DesignSize.width(), columns), m_DesignSize.height());
}

BOOL VCmdCalcSideDlg::DestroyWindow()
{
    // The grid must finish its work while its window still exists.
    if (m_Grid) m_Grid->EndBaseList();
    return VCmdCalcDlgBase::DestroyWindow();
}

void VCmdCalcSideDlg::resizeEvent(QResizeEvent* event)
{
    VCmdCalcDlgBase::resizeEvent(event);
    // A resize can arrive before the grid is made; FillSidePanel then does nothing.
    FillSidePanel(this, m_Grid);
}
