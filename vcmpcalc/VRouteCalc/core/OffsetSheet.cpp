// The printed report of the offsets: the baseline form (IP and origin) and the point form.

#include "OffsetData.h"

#include "VCalcSheet.h"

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

    // X and Y share their room, and so do the distance and the offset.
    auto coords = [sheet](int f, int k, int col, const OffsetPtRec& p, const CString& x, const CString& y) {
        sheet->AddFit(f, k, col - 1, VCALCSHEET_NAME, p.m_Name);
        for (int i = 0; i < 2; ++i) {
            sheet->Add(f, k, col + i, VCALCSHEET_NUMBER, i ? y : x);
            sheet->Need(f, col, col + 1, col, i ? y : x);
        }
    };

    VCalcSheetForm& base = sheet->forms[0];
    base.main = {-1, -1};
    sheet->Add(0, 0, 0, VCALCSHEET_ROW, "IP");
    // The direction-angle form has no IP to show beyond its label.
    if (form != OffsetForm::DirAngle) {
        coords(0, 0, 2, m_IP, ZText(m_IP.m_X), ZText(m_IP.m_Y));
        if (arc) {
            const CString r = DText(m_IP.m_B);
            sheet->Add(0, 0, 5, VCALCSHEET_NUMBER, r);
            sheet->Need(0, 4, 5, 4, r);
        }
    }
    sheet->Add(0, 1, 0, VCALCSHEET_ROW, "基線の原点");
    coords(0, 1, 2, m_Org, ZText(m_Org.m_X), ZText(m_Org.m_Y));
    sheet->AddFit(0, 1, 4, VCALCSHEET_NUMBER, AText(m_Org.m_A, 10 + angForm));

    VCalcSheetForm& pts = sheet->forms[1];
    for (size_t i = 0; i < m_PtList.size(); ++i) {
        const OffsetPtRec& r = *m_PtList[i];
        if (!(r.m_Flag & OFFSETPT_HASXY)) continue;
        const int k = pts.AddRecord(static_cast<int>(i));
        coords(1, k, 1, r, ZText(r.m_X), ZText(r.m_Y));
        for (int c = 3; c < 5; ++c) {
            const VCalcField<OffsetPtRec>& f = pf[pf.Column(c + 1)];
            if (!pf.Shows(f, r)) continue;
            const CString text = PtText(f, r);
            sheet->Add(1, k, c, VCALCSHEET_NUMBER, text);
            sheet->Need(1, 3, 4, 3, text);
        }
    }
    return 1;
}
