/*
 * Links a calculation to its record, its figure and its rows. Store and Load pass their field walk
 * in as the body callback, while the title travels separately as the record's name. Both figure
 * requests go through Figure and differ in its print flag.
 */
#include "ShiftData.h"

#include "CFile.h"
#include "VCalcFigDraw.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbRec.h"

int VShiftData::SetVGdbRecCalcVShape(VGdbRec* rec) { return VCalcFigSetWork(this, rec, Figure(false)); }

VGdbRec* VShiftData::CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode)
{
    return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
}

int VShiftData::PutData(VGdbRec* rec, const std::function<int(CFile*)>& body)
{
    if (!rec) return 0;
    rec->SetName(Name);
    return PutCalcData(rec, 1, body);
}

int VShiftData::GetData(const VGdbRec* rec, const std::function<int(CFile*)>& body)
{
    // The title is taken only after the block has been read, so a failed read keeps the old one.
    if (!GetCalcData(rec, 1, 1, [&](CFile* f, std::int32_t) { return body(f); })) return 0;
    Name = rec->GetName();
    return 1;
}

void VShiftBaseData::BaseFigure(VCalcFig* fig) const
{
    fig->Point(Base[0].name, Base[0].Pos());
    fig->Point(Base[1].name, Base[1].Pos());
    const VShiftGeom g = Geom();
    if (g.arc)
        fig->Shape(VCALCFIG_ARC, g.Shape(), VCMDCALCPRINT_LINE1);
    else
        fig->Line(g.p1, g.p2, VCMDCALCPRINT_LINE1);
}

int VShiftBaseData::IsBaseName(const CString& name) const
{
    // An empty name is refused first, or it would match an unnamed base point.
    return !name.IsEmpty() && (Base[0].name == name || Base[1].name == name) ? 1 : 0;
}

VPt VShiftData::RowPt(int r, int slot)
{
    const int c = NameCol(slot);
    // A name in column 4 has X in 5 and Y in 6, so at least 7 columns are needed; an unknown slot
    // gives -1 and ends in the default point.
    const double* x = c >= 0 && c + 2 < RowColNum() ? RowDbl(r, c + 1) : nullptr;
    const double* y = x ? RowDbl(r, c + 2) : nullptr;
    return x && y ? VPt{*x, *y} : VPt{};
}

void VShiftData::SetRowPt(int r, int slot, const VPt& p)
{
    const int c = NameCol(slot);
    double* x = c >= 0 && c + 2 < RowColNum() ? RowDbl(r, c + 1) : nullptr;
    double* y = x ? RowDbl(r, c + 2) : nullptr;
    // Both cells are found before either is written, so a point is never half set. The row's flags
    // stay as they were.
    if (!x || !y) return;
    *x = p.x;
    *y = p.y;
}
