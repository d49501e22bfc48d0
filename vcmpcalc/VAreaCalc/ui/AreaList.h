#pragma once
// The one grid of the list-shaped area calculations: row i shows element row i through the
// calculation's column table. Typing a number keeps its entered bit and clears the row's results;
// typing a name keeps them; a numbered range typed as a name fills the rows below; a new row may
// take the next name after the row above it.

#include "AreaCols.h"
#include "CmdCalcBaseList.h"
#include "VCmdCalcHelper.h"
#include "VCmdCalcPanelDlg.h"
#include "VDocMgr.h"
#include "VWildCard.h"

#include <algorithm>

template <class E> class VAreaList : public CmdCalcBaseList {
public:
    using Row = typename E::RowType;

    VAreaList(VCmdCalcPanelDlg* dlg, QWidget* parent) : CmdCalcBaseList(parent), m_pDlg(dlg)
    {
        m_Cols = VAreaColumns<E>::Get(&m_ColNum);
    }

    E& Elm() const { return static_cast<E&>(m_pDlg->CalcElm()); }
    const VAreaCol<Row>& Col(int c) const { return m_Cols[c]; }
    int ColCount() const { return m_ColNum; }

    // The grid's columns under the calculation's name, as many rows as the element holds.
    void InitList()
    {
        std::vector<CCBaseListColPrm> cols;
        for (int c = 0; c < m_ColNum; ++c) cols.push_back({m_Cols[c].title, c == 0 ? 50 : 100, 0, 0});
        Init(m_pDlg->GetDocMgr(), Elm().GetZahyo(), Elm().GetCalcName(), std::move(cols));
        BindRows(VCalcGridBind(Elm().rows), [this](int) { m_pDlg->MarkStale(); });
        SetMaxCnt(static_cast<int>(Elm().rows.size()), kVCalcGridMaxRows);
    }

    int GetItemDrawMode(int, int column) override { return column > 0 ? 1 : 0; }
    int GetItemEditMode(int row, int column) override
    {
        if (!CmdCalcBaseList::GetItemEditMode(row, column) || column <= 0 || column >= m_ColNum) return 0;
        const VAreaCol<Row>& c = m_Cols[column];
        if (c.kind == AREACOL_NAME) return 1;
        if (c.kind != AREACOL_INPUT) return 0;
        return c.fixedOnFirstRow && row == 0 ? 0 : 1;
    }
    int GetItemPosMode(int, int column) override
    {
        return column > 0 && column < m_ColNum && m_Cols[column].kind == AREACOL_NAME ? 1 : 3;
    }
    int GetItemBackColor(int row, int column, COLORREF* colour) override
    {
        if (CmdCalcBaseList::GetItemBackColor(row, column, colour)) return 1;
        if (column <= 0 || column >= m_ColNum) return 0;
        const VAreaCol<Row>& c = m_Cols[column];
        const int kind = row == 0 ? c.firstRowKind : c.colourKind;
        if (!kind) return 0;
        *colour = GetCCBListBrushCol(static_cast<UINT>(kind));
        return 1;
    }

    void GetItemText(int row, int column, CString& text) override
    {
        text.Empty();
        if (column == 0) {
            text.Format("%d", row + 1);
            return;
        }
        if (row < 0 || row >= static_cast<int>(Elm().rows.size()) || column >= m_ColNum) return;
        const Row& r = Elm().rows[static_cast<size_t>(row)];
        const VAreaCol<Row>& c = m_Cols[column];
        if (AreaIsSubtotal(r) && (c.subtotalText || c.onSubtotal)) {
            text = c.subtotalText ? CString(c.subtotalText) : Text(c, r.*c.field);
            return;
        }
        switch (c.kind) {
        case AREACOL_NAME:
            if (r.flags & c.bit) text = r.name;
            break;
        case AREACOL_INPUT:
            if (r.flags & c.bit) text = Text(c, r.*c.field);
            break;
        case AREACOL_RESULT:
            if (AreaIsData(r) && AreaIsDone(r) && (!c.bit || (r.flags & c.bit))) text = Text(c, r.*c.field);
            break;
        default: break;
        }
    }

    int SetItemText(int row, int column, const CString& typed) override
    {
        CString text = typed;
        CmdCalcBaseList::SetItemText(row, column, text);
        if (row < 0 || column <= 0 || column >= m_ColNum) return 1;
        std::vector<Row>& rows = Elm().rows;
        if (row >= static_cast<int>(rows.size()))
            rows.insert(rows.end(), static_cast<size_t>(row) + 1 - rows.size(), Row());
        const VAreaCol<Row>& c = m_Cols[column];
        if (c.kind == AREACOL_NAME) {
            SetName(row, text);
        } else if (c.kind == AREACOL_INPUT) {
            Row& r = rows[static_cast<size_t>(row)];
            r.*c.field = Read(c, text);
            if (text.IsEmpty())
                r.flags &= static_cast<BYTE>(~c.bit);
            else
                r.flags |= c.bit;
            r.flags &= static_cast<BYTE>(~AREA_ROW_DONE);
        }
        viewport()->update();
        return 1;
    }

    void InitCol(int row, int column) override
    {
        if (row < 0 || row >= static_cast<int>(Elm().rows.size()) || column <= 0 || column >= m_ColNum) return;
        Row& r = Elm().rows[static_cast<size_t>(row)];
        const VAreaCol<Row>& c = m_Cols[column];
        if (c.kind == AREACOL_NAME) {
            r.name.Empty();
            r.flags &= static_cast<BYTE>(~c.bit);
        } else if (c.kind == AREACOL_INPUT) {
            r.*c.field = 0.0;
            r.flags &= static_cast<BYTE>(~(c.bit | AREA_ROW_DONE));
        }
    }

    // The next name after the row above, when the settings step names.
    void InitRec(int row) override
    {
        VDocMgr* m = m_pDlg->GetDocMgr();
        const VCmdCalcJkn* jkn = m ? m->GetCalcJkn() : nullptr;
        if (row <= 0 || !jkn || jkn->ptNameStep == 0 || row - 1 >= static_cast<int>(Elm().rows.size())) return;
        const CString next = Elm().NextPtName(Elm().rows[static_cast<size_t>(row) - 1].name, 0);
        if (!next.IsEmpty()) SetItemText(row, 1, next);
    }
    void ReturnClick(int row, int column) override
    {
        if (column == 1 && row >= 0 && row < static_cast<int>(Elm().rows.size()) &&
            Elm().rows[static_cast<size_t>(row)].name.IsEmpty())
            InitRec(row);
    }

    int IsInsert() override { return 1; }
    int IsDelete() override { return 1; }
    int IsClipboard() override { return 1; }
    void ChgItemFocus(int, int) override { m_pDlg->SetActiveGrid(this); }

private:
    static constexpr int kMaxRangeRows = 100000;
    VCmdCalcPanelDlg* m_pDlg;
    const VAreaCol<Row>* m_Cols = nullptr;
    int m_ColNum = 0;

    CString Text(const VAreaCol<Row>& c, const double& v)
    {
        return c.rule == AREACOL_AREA ? Elm().MText(v) : Elm().DText(v);
    }
    double Read(const VAreaCol<Row>& c, const CString& text)
    {
        VDocMgr* m = m_pDlg->GetDocMgr();
        double v = VCmdCalcReadNum(m, text, c.rule == AREACOL_AREA ? VCmdCalcNum::Area : VCmdCalcNum::Dist);
        return std::isfinite(v) ? v : 0.0;
    }

    // A name, or a numbered range naming this row and those below it.
    void SetName(int row, const CString& text)
    {
        std::vector<Row>& rows = Elm().rows;
        const BYTE bit = m_Cols[1].bit;
        auto put = [&](size_t i, const CString& n) {
            rows[i].name = n;
            if (n.IsEmpty())
                rows[i].flags &= static_cast<BYTE>(~bit);
            else
                rows[i].flags |= bit;
        };
        VWildCardNo range;
        // A range is the names of rows to be made; one that would make more rows than anybody
        // types is taken as the name it reads as.
        if (!range.SetData(text) || !range.IsOK() || range.GetCnt() > kMaxRangeRows || !range.DoTop()) {
            put(static_cast<size_t>(row), text);
            return;
        }
        const size_t had = rows.size();
        size_t at = static_cast<size_t>(row);
        const int n = range.GetCnt();
        for (int k = 0; k < n; ++k, ++at) {
            CString name;
            range.GetText(name);
            if (at >= rows.size()) rows.emplace_back();
            put(at, name);
            if (!range.DoNext()) break;
        }
        // The grid's own append follows for the rows the range made (each then may take its
        // stepped name, which for a range of step one is the name it has).
        const int made = static_cast<int>(rows.size() - had);
        if (made > 0) VEditList::AddRec(made);
        viewport()->update();
    }
};
