/*
 * Passes the grid's Return and new-row events to its dialog, adding the index that tells the grids
 * apart.
 */
#include "CrossList.h"

#include "CrossDlg.h"

VCrossList::VCrossList(VCrossDlg* dlg, int index, QWidget* parent) : VCalcGrid(dlg, parent), m_pDlg(dlg), m_Index(index)
{}

VCrossList::~VCrossList() = default;

void VCrossList::ReturnClick(int row, int column) { m_pDlg->ReturnCell(m_Index, row, column); }

void VCrossList::NewRow(int row) { m_pDlg->NewRow(m_Index, row); }
