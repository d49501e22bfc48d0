// The printed report of the offsets: the baseline form (IP and origin) and the point form.

#include "OffsetData.h"

#include "VCalcSheet.h"

#include <functional>
#include <vector>

int OffsetData::CreateCalcSheet(VCalcSheet* sheet, int angForm, int shapeOnly)
{
    if (!sheet) return 0;
    const OffsetForm form = Form();
    const bool arc = form == OffsetForm::Arc;
    // Base widths are eighths of the row height; the radius column exists for an arc only.
    sheet->unit = 0.125;
    sheet->forms.assign(2, VCalcSheetForm());
    sheet->forms[0].baseWidths = {40, 40, 30, 30, 30};
    if (arc) sheet->forms[0].baseWidths.push_back(30);
    sheet->forms[1].baseWidths = {40, 30, 30, 30, 30};
    if (shapeOnly) return 1;

    // The label column has no title; the radius title stands only over an arc's radius column.
    const auto heads = [](const VCalcFields<OffsetPtRec>& t, int columns) {
        std::vector<const char*> titles;
        for (int c = 1; c < columns; ++c) titles.push_back(t[t.Column(c)].title);
        return titles;
    };
    const VCalcFields<OffsetPtRec> bf = OffsetBaseFields(), pf = OffsetPtFields();
    const std::vector<const char*> baseHeads = heads(bf, bf.Columns() - (arc ? 0 : 1));
    sheet->forms[0].Head(baseHeads.begin(), baseHeads.end(), 1);
    const std::vector<const char*> ptHeads = heads(pf, pf.Columns());
    sheet->forms[1].Head(ptHeads.begin(), ptHeads.end());

    // Point p's cells in record k of form f after its label, its fields' columns from first on:
    // the name, X and Y sharing their room, then the values shows takes, the two after the position
    // sharing theirs (a direction fitting its own).
    const auto cells = [&](int f, int k, int first, const VCalcFields<OffsetPtRec>& t, const OffsetPtRec& p,
                           const std::function<bool(const VCalcField<OffsetPtRec>&)>& shows,
                           const std::function<CString(const VCalcField<OffsetPtRec>&)>& text) {
        int coords = -1, values = -1;
        for (int c = 1; c < t.Columns(); ++c) {
            const VCalcField<OffsetPtRec>& fd = t[t.Column(c)];
            const int col = first + c - 1;
            if (fd.kind == VCalcFieldKind::Name) {
                sheet->AddFit(f, k, col, VCALCSHEET_NAME, text(fd));
                continue;
            }
            if (fd.kind == VCalcFieldKind::Coord) {
                if (coords < 0) coords = col;
                sheet->Add(f, k, col, VCALCSHEET_NUMBER, text(fd));
                sheet->Need(f, coords, coords + 1, coords, text(fd));
                continue;
            }
            if (values < 0) values = col;
            if (!shows(fd)) continue;
            if (fd.kind == VCalcFieldKind::Angle) {
                sheet->AddFit(f, k, col, VCALCSHEET_NUMBER, text(fd));
                continue;
            }
            sheet->Add(f, k, col, VCALCSHEET_NUMBER, text(fd));
            sheet->Need(f, values, values + 1, values, text(fd));
        }
    };
    const auto baseText = [&](const OffsetPtRec& p) {
        return [this, &p, angForm](const VCalcField<OffsetPtRec>& fd) {
            return VCalcFieldText(*this, fd, p, fd.kind == VCalcFieldKind::Angle ? 10 + angForm : 0);
        };
    };

    VCalcSheetForm& base = sheet->forms[0];
    base.main = {-1, -1};
    sheet->Add(0, 0, 0, VCALCSHEET_ROW, "IP");
    // The direction-angle form has no IP to show beyond its label; the IP has an arc's radius,
    // the origin its direction.
    if (form != OffsetForm::DirAngle)
        cells(
            0, 0, 1, bf, m_IP, [arc](const VCalcField<OffsetPtRec>& fd) { return arc && fd.dbl == &OffsetPtRec::m_B; },
            baseText(m_IP));
    sheet->Add(0, 1, 0, VCALCSHEET_ROW, "基線の原点");
    cells(
        0, 1, 1, bf, m_Org, [](const VCalcField<OffsetPtRec>& fd) { return fd.kind == VCalcFieldKind::Angle; },
        baseText(m_Org));

    VCalcSheetForm& pts = sheet->forms[1];
    for (size_t i = 0; i < m_PtList.size(); ++i) {
        const OffsetPtRec& r = *m_PtList[i];
        if (!(r.m_Flag & OFFSETPT_HASXY)) continue;
        const int k = pts.AddRecord(static_cast<int>(i));
        cells(
            1, k, 0, pf, r, [&](const VCalcField<OffsetPtRec>& fd) { return pf.Shows(fd, r); },
            [&](const VCalcField<OffsetPtRec>& fd) { return PtText(fd, r); });
    }
    return 1;
}
