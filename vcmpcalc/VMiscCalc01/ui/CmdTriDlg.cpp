#include "CmdTriDlg.h"

#include "VSurvCompElmEntry.h"

namespace {

constexpr VDlgItem kTri[] = {
    {VDLG_NOID, VDlgKind::Static, 9, 43, 16, 8, "面積", 0},
    {TRIDLG_ID_AREA, VDlgKind::Edit, 27, 41, 153, 12, nullptr, VDS_BORDER | VDS_READONLY | VDS_RIGHT | VDS_AUTOHSCROLL},
    {TRIDLG_ID_GRID, VDlgKind::Custom, 7, 54, 173, 248, nullptr, VDS_TABSTOP | VDS_BORDER | VDS_REPORT},
};
constexpr auto kTriItems = VCmdCalcPanelItems(kTri);
const VDlgTemplate kTriT = VCmdCalcPanelTemplate(338, 316, kTriItems);

enum : int {
    TRI_COL_MODE = 1,
    TRI_COL_NAME,
    TRI_COL_SIDE_A,
    TRI_COL_ANG_A = TRI_COL_SIDE_A + 3,
    TRI_COL_ANG_C = TRI_COL_ANG_A + 2,
    TRI_COL_AREA,
};

const char* const kModeTexts[] = {"", "３辺", "２辺夾角", "２角夾辺"};

// Which of sides A to C and angles A to C (k 0 to 5) each mode is given.
bool Given(BYTE mode, int k)
{
    static const bool given[4][6] = {
        {false, false, false, false, false, false},
        {true, true, true, false, false, false},
        {true, true, false, false, false, true},
        {true, false, false, false, true, true},
    };
    return mode <= TRI_ASA && k >= 0 && k < 6 && given[mode][k];
}

double* Value(TriRec& r, int k)
{
    double* const v[] = {&r.sideA, &r.sideB, &r.sideC, &r.angA, &r.angB, &r.angC};
    return k >= 0 && k < 6 ? v[k] : nullptr;
}

// The grid over the element's rows: a line without a row is shown as the row it would become.
class TriModel : public VMiscListModel {
public:
    explicit TriModel(TriData* e) : m_E(e) {}
    CString Key() const override { return "三角形の解法"; }
    std::vector<VMiscCol> Cols() const override
    {
        return {{"", MISC_COL_NO, 50},        {"モード", MISC_COL_CHOICE, 100}, {"区分", MISC_COL_NAME, 100},
                {"辺A", MISC_COL_DIST, 100},  {"辺B", MISC_COL_DIST, 100},      {"辺C", MISC_COL_DIST, 100},
                {"角A", MISC_COL_ANGLE, 100}, {"角B", MISC_COL_ANGLE, 100},     {"角C", MISC_COL_ANGLE, 100},
                {"面積", MISC_COL_AREA, 100}};
    }
    int Count() const override { return static_cast<int>(m_E->rows.size()); }
    // A new row takes the mode of the triangle row above it.
    TriRec NewRec(int at) const
    {
        TriRec r;
        if (at > 0 && at - 1 < Count() && m_E->rows[static_cast<size_t>(at) - 1].mode != TRI_SUBTOTAL)
            r.mode = m_E->rows[static_cast<size_t>(at) - 1].mode;
        return r;
    }
    void InsertRows(int at, int n) override
    {
        at = std::min(at, Count());
        for (int i = 0; i < n; ++i) m_E->rows.insert(m_E->rows.begin() + at + i, NewRec(at + i));
    }
    void EraseRows(int at, int n) override { m_E->rows.erase(m_E->rows.begin() + at, m_E->rows.begin() + at + n); }
    CString Text(int row, int col, const VMiscNum& num) const override
    {
        const TriRec& r = m_E->rows[static_cast<size_t>(row)];
        if (col == TRI_COL_MODE) return kModeTexts[std::min<int>(r.mode, TRI_ASA)];
        if (!r.IsUsed()) return CString();
        if (col == TRI_COL_AREA) return r.IsDone() ? num.Show(MISC_COL_AREA, r.area) : CString();
        if (!r.IsTriangle()) return col == TRI_COL_ANG_C && r.IsDone() ? CString("計") : CString();
        if (col == TRI_COL_NAME) return r.name;
        const int k = col - TRI_COL_SIDE_A;
        if (k < 0 || k >= 6 || !(r.IsDone() || Given(r.mode, k))) return CString();
        return num.Show(k < 3 ? MISC_COL_DIST : MISC_COL_ANGLE, *Value(const_cast<TriRec&>(r), k));
    }
    BYTE ModeAt(int row) const
    {
        return row >= 0 && row < Count() ? m_E->rows[static_cast<size_t>(row)].mode : NewRec(row).mode;
    }
    bool Editable(int row, int col) const override
    {
        if (col == TRI_COL_MODE) return true;
        const BYTE mode = ModeAt(row);
        if (col == TRI_COL_NAME) return mode != TRI_SUBTOTAL;
        return Given(mode, col - TRI_COL_SIDE_A);
    }
    int Shade(int row, int col) const override
    {
        if (col == TRI_COL_AREA) return 2;
        if (col < TRI_COL_NAME || col > TRI_COL_ANG_C) return 0;
        if (ModeAt(row) == TRI_SUBTOTAL) return 1;
        return Editable(row, col) ? 0 : 2;
    }
    TriRec& Row(int row)
    {
        while (Count() <= row) m_E->rows.push_back(NewRec(Count()));
        return m_E->rows[static_cast<size_t>(row)];
    }
    int Set(int row, int col, const CString& text, const VMiscNum& num) override
    {
        if (row < 0 || !Editable(row, col)) return 0;
        TriRec& r = Row(row);
        if (col == TRI_COL_NAME) {
            r.name = text;
        } else {
            const int k = col - TRI_COL_SIDE_A;
            *Value(r, k) = num.Read(k < 3 ? MISC_COL_DIST : MISC_COL_ANGLE, text);
            r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        }
        r.flags |= MISC_ROW_USED;
        return 1;
    }
    void ClearCell(int row, int col) override
    {
        TriRec& r = m_E->rows[static_cast<size_t>(row)];
        if (col == TRI_COL_NAME) {
            r.name.Empty();
        } else if (double* v = Value(r, col - TRI_COL_SIDE_A)) {
            *v = 0.0;
            r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        }
    }
    int Choices(int col) const override { return col == TRI_COL_MODE ? 4 : 0; }
    CString ChoiceText(int col, int entry) const override
    {
        return col == TRI_COL_MODE && entry >= 0 && entry < 4 ? CString(kModeTexts[entry]) : CString();
    }
    int Choice(int row, int col) const override { return col == TRI_COL_MODE ? ModeAt(row) : 0; }
    int Choose(int row, int col, int entry) override
    {
        if (row < 0 || col != TRI_COL_MODE) return 0;
        TriRec& r = Row(row);
        r.mode = static_cast<BYTE>(entry);
        r.flags &= static_cast<BYTE>(~MISC_ROW_DONE);
        return 1;
    }
    // A mode text pasted sets that mode; anything else makes the row a subtotal.
    int ChoiceOfText(int col, const CString& text) const override
    {
        if (col != TRI_COL_MODE) return -1;
        for (int i = 1; i < 4; ++i)
            if (text == kModeTexts[i]) return i;
        return TRI_SUBTOTAL;
    }
    int AutoNameCol(int row) const override { return ModeAt(row) == TRI_SUBTOTAL ? -1 : TRI_COL_NAME; }
    CString NameAbove(int row) const override
    {
        return row > 0 && row - 1 < Count() ? m_E->rows[static_cast<size_t>(row) - 1].name : CString();
    }

private:
    TriData* m_E;
};

} // namespace

CmdTriDlg::CmdTriDlg() : VMiscDlg(kTriT, std::make_unique<TriData>())
{
    // The calculation has no printed figure.
    SetPrintChoice(VSURVCOMP_PRINT_MENU_LIST);
}

std::unique_ptr<VMiscListModel> CmdTriDlg::MakeModel(int i)
{
    return i == 0 ? std::make_unique<TriModel>(&Data()) : nullptr;
}

void CmdTriDlg::ShowTotal() { VSetDlgItemText(this, TRIDLG_ID_AREA, Data().MText(Data().total)); }

void CmdTriDlg::InitGrids()
{
    VMiscDlg::InitGrids();
    ShowTotal();
}

int CmdTriDlg::OnCompute()
{
    const int ok = VMiscDlg::OnCompute();
    ShowTotal();
    return ok;
}

void CmdTriDlg::OnRoundingChanged()
{
    VMiscDlg::OnRoundingChanged();
    ShowTotal();
}
