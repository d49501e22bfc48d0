// The calc-work pane's 図化 and 帳票: the selected calculations turned into drawing content, either
// their figures rebuilt into the current page, or their report pages laid out for the placement
// command.

#include "AddPartsBuffData.h"
#include "VCBuff.h"
#include "VCMat.h"
#include "VCadCalcList.h"
#include "VCadCalcWork.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadPage.h"
#include "VCanvas.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VDocMgr.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VRect.h"
#include "VSurvCompElm.h"
#include "VSurvCompElmEntry.h"
#include "VSurvCompWork.h"
#include "VUndoJob.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kPrintBlocks = 3;

bool HasVisibleFigure(const VGdbRec* rec)
{
    return rec && !IsNoFigureCalcType(rec->TypeNo()) && !rec->IsFlagOk(kCalcWorkHidden);
}

} // namespace

void CalcListDlg::CreateCalcZumen()
{
    VSurvCompWork* work = Work();
    const std::vector<int> rows = VCadCalcListSelectedRows(this);
    if (!work || rows.empty() || !m_pMan) return;
    if (std::none_of(rows.begin(), rows.end(), [this](int row) { return HasVisibleFigure(RowRec(row)); })) {
        VMessageBox(this, "図化作成できるデータがありません。", "図化作成", MB_OK | MB_ICONSTOP);
        return;
    }
    if (VMessageBox(this, "図化作成してよろしいですか。", "図化作成", MB_OKCANCEL | MB_ICONSTOP) != IDOK) return;
    VCGrp* group = m_pMan->GetGrp(-1);
    VCadDoc* doc = m_pMan->GetCadData();
    if (!group || !doc) return;

    // Every figure this run leaves standing: the new ones are placed clear of them.
    VCBuff occupied;
    for (int i = 0; i < work->GetNum(); ++i) {
        auto* rec = const_cast<VGdbRec*>(work->GetRec(i));
        if (!rec || IsNoFigureCalcType(rec->TypeNo())) continue;
        const bool selected = std::find(rows.begin(), rows.end(), i) != rows.end();
        if (!selected || rec->IsFlagOk(kCalcWorkHidden)) VSurvCompElmCreateZumenGet(rec, &occupied);
    }

    doc->modified = 1;
    VRect total;
    bool any = false;
    {
        VUndoJob job(&doc->undo, "図化作成");
        for (int row : rows) {
            VGdbRec* rec = RowRec(row);
            if (!HasVisibleFigure(rec)) continue;
            std::unique_ptr<VSurvCompElm> elm = VCadCalcListMakeElm(m_pMan, rec, m_pCmnList);
            if (!elm) continue;
            const VCmdCalcPrintElmJkn* own = m_pMan->GetCalcPrintElmJkn(elm->GetID());
            VCmdCalcPrintElmJkn jkn = own ? *own : VCmdCalcPrintElmJkn();
            // The marks keep their size on paper whatever scale the calculation's coordinates have.
            if (VCMat* mat = elm->GetMat()) jkn.plot.size *= (~mat->GetVGMat()).GetScaleX();
            VRect area;
            if (VSurvCompElmCreateZumen(m_pMan, rec, elm.get(), &jkn, group, &area, &occupied)) {
                total = any ? (total | area) : area;
                any = true;
            }
        }
    }
    if (any) m_pMan->InvalidateEdit(total);
    if (VCanvas* view = m_pMan->GetView()) VCadDocSetDispArea(view, m_pMan->GetCadPage(-1));
}

AddPartsBuffData* CalcListDlg::GetPrintBlock(int i)
{
    if (i < 0 || i >= kPrintBlocks) return nullptr;
    if (!m_printBlocks) {
        // The placement command keeps the address of its block while it runs; when the pane goes
        // first, whatever runs is ended before the blocks it may hold are freed.
        QPointer<VCanvas> view(m_pMan ? m_pMan->GetView() : nullptr);
        m_printBlocks =
            std::shared_ptr<AddPartsBuffData>(new AddPartsBuffData[kPrintBlocks], [view](AddPartsBuffData* b) {
                if (view && view->GetCmdEventNum() > 0) view->CmdQuit(-101);
                for (int k = 0; k < kPrintBlocks; ++k) b[k].records.Clear(1);
                delete[] b;
            });
        for (int k = 0; k < kPrintBlocks; ++k) m_printBlocks.get()[k].title = "帳票配置";
    }
    return m_printBlocks.get() + i;
}

void CalcListDlg::CreateCalcPrintList()
{
    VSurvCompWork* work = Work();
    const std::vector<int> rows = VCadCalcListSelectedRows(this);
    if (!work || rows.empty() || !m_pMan) return;
    AddPartsBuffData* block = GetPrintBlock(m_printIdx);
    // No placement takes from this block any more: each start of a command ends the one before,
    // and the two layouts since went to the other blocks.
    block->records.Clear(1);
    if (VMessageBox(this, "帳票配置してよろしいですか。", "帳票配置", MB_OKCANCEL | MB_ICONSTOP) != IDOK) return;

    VCmdCalcPrintListJkn* jkn = m_pMan->GetCalcPrintListJkn();
    const VPaper* paper = m_pMan->GetPaper(-1);
    const double width = paper ? paper->GetPaperRect(0).x2 - paper->GetPaperRect(0).x1 : 0.0;
    const VRect layout(0.0, 0.0, std::abs(width), -1e10);
    for (int row : rows) {
        VGdbRec* rec = RowRec(row);
        if (!rec) continue;
        std::unique_ptr<VSurvCompElm> elm = VCadCalcListMakeElm(m_pMan, rec, m_pCmnList);
        if (!elm) continue;
        elm->InitListForm(nullptr);
        if (jkn) elm->HeightToListFormColSize(jkn, jkn->rowHeight);
        elm->CreateVGdbRecPrintList(layout, &block->records, jkn);
    }
    if (block->records.GetNum() <= 0) {
        VMessageBox(this, "帳票配置できるデータがありません。", "帳票配置", MB_OK | MB_ICONSTOP);
        return;
    }
    if (VCanvas* view = m_pMan->GetView()) view->CmdRun(VCMD_SETUP_PARTSBUFF, 1, reinterpret_cast<LPARAM>(block), 0);
    m_printIdx = (m_printIdx + 1) % kPrintBlocks;
}
