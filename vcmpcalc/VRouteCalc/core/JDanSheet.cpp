// The printed report of the vertical curve: the parameters, the start and end points, and the
// sampled rows, each a form of its own. Stations print in the report's "№" form.

#include "JDanData.h"

#include "VCalcSheet.h"
#include "VClo.h"

#include <vector>

namespace {

CString PrintedStation(const CString& sta) { return sta.IsEmpty() ? CString() : VCloCreateQSokuten("№" + sta); }

} // namespace

int JDanData::CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly)
{
    if (!sheet) return 0;
    // Base widths are eighths of the row height.
    sheet->unit = 0.125;
    sheet->forms.assign(3, VCalcSheetForm());
    sheet->forms[0].baseWidths = {40, 40, 40, 40, 40};
    sheet->forms[1].baseWidths = {30, 40, 40, 30, 30};
    sheet->forms[2].baseWidths = {40, 40, 30, 30, 30};
    if (shapeOnly) return 1;

    const VCalcFields<JDanPtRec> pf = JDanPtFields();
    const VCalcFields<JDanStakeRec> rf = JDanRowFields();
    std::vector<const char*> heads;
    for (const VCalcField<JDanStored>& f : JDanPrmFields()) heads.push_back(f.ReportTitle());
    sheet->forms[0].Head(heads.begin(), heads.end());
    heads.clear();
    for (int c = 0; c < 5; ++c) heads.push_back(pf[pf.Column(c)].ReportTitle());
    sheet->forms[1].Head(heads.begin(), heads.end());
    heads.clear();
    for (int c = 1; c < rf.Columns(); ++c) heads.push_back(rf[rf.Column(c)].ReportTitle());
    sheet->forms[2].Head(heads.begin(), heads.end());

    // The two intervals share their room, and so do the two widths.
    sheet->forms[0].main.push_back(-1);
    for (int c = 0; c < 5; ++c) {
        const CString text = VCalcFieldText(*this, JDanPrmFields()[c], static_cast<const JDanStored&>(*this));
        sheet->Add(0, 0, c, VCALCSHEET_NUMBER, text);
        const int first = c < 4 ? c / 2 * 2 : 4;
        sheet->Need(0, first, c < 4 ? first + 1 : 4, first, text);
    }

    const bool calced = (m_Flag & JDAN_CALCED) != 0;
    const JDanPtRec* ends[2] = {&m_Start, &m_End};
    for (int k = 0; k < 2; ++k) {
        const JDanPtRec& p = *ends[k];
        sheet->forms[1].main.push_back(-1);
        sheet->Add(1, k, 0, VCALCSHEET_ROW, k == 0 ? "始点" : "終点");
        // The end height is known only once computed.
        for (int c = 1; c < pf.Columns(); ++c) {
            const VCalcField<JDanPtRec>& f = pf[pf.Column(c)];
            if (f.kind == VCalcFieldKind::Height && k > 0 && !calced) continue;
            sheet->AddFit(1, k, c, VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                          f.kind == VCalcFieldKind::Text ? PrintedStation(p.m_Sta) : VCalcFieldText(*this, f, p));
        }
    }

    VCalcSheetForm& rows = sheet->forms[2];
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const JDanStakeRec& r = *m_Rows[i];
        if (!(r.m_Flag & JDANROW_VALID)) continue;
        const int k = rows.AddRecord(static_cast<int>(i));
        // A centre-line row has no width to print.
        for (int c = 1; c < rf.Columns(); ++c) {
            const VCalcField<JDanStakeRec>& f = rf[rf.Column(c)];
            if (f.dbl == &JDanStakeRec::m_Width && r.m_Kind == JDAN_CENTRE) continue;
            sheet->AddFit(2, k, c - 1, VCalcFieldIsText(f.kind) ? VCALCSHEET_NAME : VCALCSHEET_NUMBER,
                          f.kind == VCalcFieldKind::Text ? PrintedStation(r.m_Sta) : VCalcFieldText(*this, f, r));
        }
    }
    return 1;
}
