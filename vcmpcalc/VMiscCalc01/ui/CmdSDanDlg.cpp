/*
 * Runs the cross-section panel: condition boxes, choice buttons and two grids of ground rows, left
 * and right of the centre, all editing one SDanData. Tables tie each box and choice button to a
 * field, so BoxDone, OnCommand and ShowValues move values between controls and data without a case
 * per control. A grid cell reaches its row through that grid's Side, which stores a typed value,
 * derives the side again and reports rows that cannot be derived. Changes to conditions end in
 * UpdateCalcFigure so that the drawing follows. The sides must outlive the grids, whose callbacks
 * point into them.
 */
#include "CmdSDanDlg.h"

#include "SDanCond.h"
#include "VCMat.h"
#include "VCadRnd.h"
#include "VCadZahyo.h"
#include "VCadZahyoSelDlg.h"
#include "VCmdCalcNearestRow.h"
#include "VDocMgr.h"
#include "VEdit.h"
#include "VMessageBox.h"

#include <QAbstractButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT | VDS_AUTOHSCROLL;
constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
// Each radio pair in the table below opens with this style and its second button has none, which,
// as in Windows dialogs, makes the pair one group of its own.
constexpr DWORD kFirst = VDS_TABSTOP | VDS_GROUP;

// The conditions stay within the left 300 units, so that a panel of the grids' usual width shows
// them all.
constexpr VDlgItem kSDan[] = {
    {SDANDLG_ID_TITLE_PICK, VDlgKind::Button, 183, 26, 32, 14, "選択", kFirst},
    {SDANDLG_ID_SCALE_TEXT, VDlgKind::Static, 7, 43, 290, 8, "スタティック", 0},
    {VDLG_NOID, VDlgKind::Static, 7, 56, 36, 8, "横縮尺 1/", 0},
    {SDANDLG_ID_XSCALE, VDlgKind::Custom, 45, 54, 60, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 112, 56, 36, 8, "縦縮尺 1/", 0},
    {SDANDLG_ID_YSCALE, VDlgKind::Custom, 150, 54, 60, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 69, 290, 160, "作図条件", 0},
    {VDLG_NOID, VDlgKind::Static, 13, 82, 34, 8, "配置基準", 0},
    {SDANDLG_ID_POS_DL, VDlgKind::RadioButton, 49, 81, 26, 10, "DL", kFirst},
    {SDANDLG_ID_POS_CENTER, VDlgKind::RadioButton, 77, 81, 42, 10, "センター", 0},
    {VDLG_NOID, VDlgKind::Static, 13, 96, 10, 8, "X:", VDS_GROUP},
    {SDANDLG_ID_X, VDlgKind::Custom, 25, 94, 70, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 102, 96, 10, 8, "Y:", 0},
    {SDANDLG_ID_Y, VDlgKind::Custom, 114, 94, 70, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 13, 112, 52, 8, "タイトル離れ:", 0},
    {SDANDLG_ID_TOFF, VDlgKind::Custom, 67, 110, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 124, 112, 60, 8, "センター線長さ:", 0},
    {SDANDLG_ID_CENDIST, VDlgKind::Custom, 186, 110, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 13, 128, 70, 8, "センター記号離れ:", 0},
    {SDANDLG_ID_CENOFF, VDlgKind::Custom, 85, 126, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 13, 144, 14, 8, "GH:", 0},
    {SDANDLG_ID_GH, VDlgKind::Custom, 29, 142, 70, 12, nullptr, kBox},
    {SDANDLG_ID_CENTER_CALC, VDlgKind::Button, 103, 141, 72, 14, "センター標高計算", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 180, 144, 14, 8, "DL:", 0},
    {SDANDLG_ID_DL, VDlgKind::Custom, 196, 142, 70, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 13, 160, 40, 8, "DL線長さ:", 0},
    {SDANDLG_ID_DLDIST, VDlgKind::Custom, 55, 158, 50, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 112, 160, 40, 8, "DL線離れ:", 0},
    {SDANDLG_ID_DLOFF, VDlgKind::Custom, 154, 158, 50, 12, nullptr, kBox},
    {SDANDLG_ID_LRANGE_ON, VDlgKind::CheckBox, 13, 174, 68, 10, "左作図範囲指定", VDS_TABSTOP},
    {SDANDLG_ID_LRANGE_REAL, VDlgKind::RadioButton, 83, 174, 28, 10, "実寸", kFirst},
    {SDANDLG_ID_LRANGE_PAPER, VDlgKind::RadioButton, 113, 174, 28, 10, "用紙", 0},
    {SDANDLG_ID_LRANGE, VDlgKind::Custom, 143, 173, 60, 12, nullptr, kBox | VDS_GROUP},
    {SDANDLG_ID_RRANGE_ON, VDlgKind::CheckBox, 13, 188, 68, 10, "右作図範囲指定", VDS_TABSTOP},
    {SDANDLG_ID_RRANGE_REAL, VDlgKind::RadioButton, 83, 188, 28, 10, "実寸", kFirst},
    {SDANDLG_ID_RRANGE_PAPER, VDlgKind::RadioButton, 113, 188, 28, 10, "用紙", 0},
    {SDANDLG_ID_RRANGE, VDlgKind::Custom, 143, 187, 60, 12, nullptr, kBox | VDS_GROUP},
    {SDANDLG_ID_TITLE_ON, VDlgKind::CheckBox, 13, 203, 40, 10, "タイトル", VDS_TABSTOP},
    {SDANDLG_ID_NAMES_ON, VDlgKind::CheckBox, 55, 203, 30, 10, "測点", VDS_TABSTOP},
    {SDANDLG_ID_TITLE_ON + 1, VDlgKind::CheckBox, 87, 203, 46, 10, "センター線", VDS_TABSTOP},
    {SDANDLG_ID_MARK_ON, VDlgKind::CheckBox, 135, 203, 52, 10, "センター記号", VDS_TABSTOP},
    {SDANDLG_ID_TITLE_ON + 2, VDlgKind::CheckBox, 13, 215, 40, 10, "DL線左", VDS_TABSTOP},
    {SDANDLG_ID_TITLE_ON + 3, VDlgKind::CheckBox, 55, 215, 40, 10, "DL線右", VDS_TABSTOP},
    {SDANDLG_ID_TITLE_ON + 4, VDlgKind::CheckBox, 97, 215, 40, 10, "DL値左", VDS_TABSTOP},
    {SDANDLG_ID_TITLE_ON + 5, VDlgKind::CheckBox, 139, 215, 40, 10, "DL値右", VDS_TABSTOP},
    {SDANDLG_ID_GH_ON, VDlgKind::CheckBox, 181, 215, 36, 10, "GH値", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 7, 232, 140, 38, "距離モード", 0},
    {SDANDLG_ID_DMODE0, VDlgKind::RadioButton, 13, 243, 48, 10, "区間距離", kFirst},
    {SDANDLG_ID_DMODE1, VDlgKind::RadioButton, 13, 255, 90, 10, "センターからの距離", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 152, 232, 145, 38, "高さモード", 0},
    {SDANDLG_ID_HMODE0, VDlgKind::RadioButton, 158, 243, 30, 10, "標高", kFirst},
    {SDANDLG_ID_HMODE1, VDlgKind::RadioButton, 192, 243, 40, 10, "高低差", 0},
    {10028, VDlgKind::Static, 158, 257, 38, 8, "基準標高:", VDS_GROUP},
    {SDANDLG_ID_BASEH, VDlgKind::Custom, 198, 255, 70, 12, nullptr, kBox},
    {SDANDLG_ID_LEFT, VDlgKind::Custom, 7, 274, 409, 49, nullptr, kGrid},
    {SDANDLG_ID_RIGHT, VDlgKind::Custom, 7, 325, 409, 49, nullptr, kGrid},
};
constexpr auto kSDanItems = VCmdCalcPanelItems(kSDan);
const VDlgTemplate kSDanT = VCmdCalcPanelTemplate(421, 376, kSDanItems);

// The boxes: the field each shows, its range and whether its decimals are the elevation rule's
// (else 3). The two scale boxes show the n of 1/n of their factor.
struct BoxDef {
    int id;
    double SDanData::*field;
    double min, max;
    bool heightDigits;
};
// Used as an open limit: where a box has -kBig as its minimum, negative offsets, positions and
// heights can be typed.
constexpr double kBig = 10000000000.0;
// The two line lengths and the two scales start at 0.001, so they cannot be zero, while the
// drawing ranges may be. CreateCustomControl makes a VEdit only for ids found here, so a new
// number box in the template needs an entry in this table too.
const BoxDef kBoxes[] = {
    {SDANDLG_ID_GH, &SDanData::GH, -kBig, kBig, true},
    {SDANDLG_ID_BASEH, &SDanData::BaseH, -kBig, kBig, true},
    {SDANDLG_ID_DL, &SDanData::DL, -kBig, kBig, true},
    {SDANDLG_ID_DLDIST, &SDanData::DLDist, 0.001, kBig, false},
    {SDANDLG_ID_DLOFF, &SDanData::DLOff, -kBig, kBig, false},
    {SDANDLG_ID_TOFF, &SDanData::TOff, -kBig, kBig, false},
    {SDANDLG_ID_CENDIST, &SDanData::CenDist, 0.001, kBig, false},
    {SDANDLG_ID_X, &SDanData::PosX, -kBig, kBig, false},
    {SDANDLG_ID_Y, &SDanData::PosY, -kBig, kBig, false},
    {SDANDLG_ID_XSCALE, &SDanData::XScaleA, 0.001, kBig, false},
    {SDANDLG_ID_YSCALE, &SDanData::YScaleA, 0.001, kBig, false},
    {SDANDLG_ID_CENOFF, &SDanData::CenOff, -kBig, kBig, false},
    {SDANDLG_ID_LRANGE, &SDanData::LRange, 0.0, kBig, true},
    {SDANDLG_ID_RRANGE, &SDanData::RRange, 0.0, kBig, true},
};
// Null means the id is not a number box; CreateCustomControl then leaves the control to the base
// class.
const BoxDef* FindBox(int id)
{
    for (const BoxDef& b : kBoxes)
        if (b.id == id) return &b;
    return nullptr;
}
bool IsScale(int id) { return id == SDANDLG_ID_XSCALE || id == SDANDLG_ID_YSCALE; }

// The check boxes and radio buttons: the bits of a field each stands for, the value they take
// when it is chosen (a check box: its bits when checked, none when not), and what a change redoes
// besides the figure.
enum : int { SDAN_REDRAW, SDAN_DERIVE, SDAN_RANGES };
// ShowValues marks a button when (field & mask) == value, and OnCommand replaces only the mask
// bits. With LRangeFlag at 0x03, choosing 実寸 (mask 0x02, value 0) gives 0x01: the range stays
// switched on and only its unit changes.
struct ChoiceDef {
    int id;
    BYTE SDanData::*field;
    // 0xFF makes the choice own the whole byte, as the distance, height and placement modes do;
    // smaller masks let several buttons share one field.
    BYTE mask;
    BYTE value;
    bool check;
    int redo;
};
const ChoiceDef kChoices[] = {
    {SDANDLG_ID_TITLE_ON, &SDanData::HFlag1, 0x01, 0x01, true, SDAN_REDRAW},
    {SDANDLG_ID_TITLE_ON + 1, &SDanData::HFlag1, 0x02, 0x02, true, SDAN_REDRAW},
    {SDANDLG_ID_TITLE_ON + 2, &SDanData::HFlag1, 0x04, 0x04, true, SDAN_REDRAW},
    {SDANDLG_ID_TITLE_ON + 3, &SDanData::HFlag1, 0x08, 0x08, true, SDAN_REDRAW},
    {SDANDLG_ID_TITLE_ON + 4, &SDanData::HFlag1, 0x10, 0x10, true, SDAN_REDRAW},
    {SDANDLG_ID_TITLE_ON + 5, &SDanData::HFlag1, 0x20, 0x20, true, SDAN_REDRAW},
    {SDANDLG_ID_GH_ON, &SDanData::HFlag1, 0x40, 0x40, true, SDAN_REDRAW},
    {SDANDLG_ID_MARK_ON, &SDanData::HFlag1, 0x80, 0x80, true, SDAN_REDRAW},
    {SDANDLG_ID_NAMES_ON, &SDanData::HFlag2, 0x01, 0x01, true, SDAN_REDRAW},
    {SDANDLG_ID_DMODE0, &SDanData::DMode, 0xFF, 0, false, SDAN_DERIVE},
    {SDANDLG_ID_DMODE1, &SDanData::DMode, 0xFF, 1, false, SDAN_DERIVE},
    {SDANDLG_ID_HMODE0, &SDanData::HMode, 0xFF, 0, false, SDAN_DERIVE},
    {SDANDLG_ID_HMODE1, &SDanData::HMode, 0xFF, 1, false, SDAN_DERIVE},
    {SDANDLG_ID_POS_DL, &SDanData::PosMode, 0xFF, 0, false, SDAN_REDRAW},
    {SDANDLG_ID_POS_CENTER, &SDanData::PosMode, 0xFF, 1, false, SDAN_REDRAW},
    {SDANDLG_ID_LRANGE_ON, &SDanData::LRangeFlag, 0x01, 0x01, true, SDAN_RANGES},
    {SDANDLG_ID_RRANGE_ON, &SDanData::RRangeFlag, 0x01, 0x01, true, SDAN_RANGES},
    {SDANDLG_ID_LRANGE_REAL, &SDanData::LRangeFlag, 0x02, 0, false, SDAN_REDRAW},
    {SDANDLG_ID_LRANGE_PAPER, &SDanData::LRangeFlag, 0x02, 0x02, false, SDAN_REDRAW},
    {SDANDLG_ID_RRANGE_REAL, &SDanData::RRangeFlag, 0x02, 0, false, SDAN_REDRAW},
    {SDANDLG_ID_RRANGE_PAPER, &SDanData::RRangeFlag, 0x02, 0x02, false, SDAN_REDRAW},
};

// Indexed by SDanRec::Mode. The drop-down stores its entry number as the mode, so this order and
// that of kTypedCols must stay the same.
const char* const kModeTexts[] = {"距離/高さ", "斜距離/高さ", "距離/勾配", "斜距離/勾配"};

// These are positions in the grid's column list, where 0 is the row number. Grid() takes the
// fields in this order from SDAN_COL_NAME on, and the bit positions in kTypedCols count from
// SDAN_COL_DIST.
enum : int { SDAN_COL_MODE = 1, SDAN_COL_NAME, SDAN_COL_DIST, SDAN_COL_HEIGHT, SDAN_COL_SLOPEDIST, SDAN_COL_SLOPE };

// Which of distance, height, slope distance and gradient (columns 3 to 6, bits 0 to 3) each mode
// is typed in.
constexpr int kTypedCols[4] = {0b0011, 0b0110, 0b1001, 0b1100};
// A mode above 3 has no typed columns, and the table is not read past its end.
int TypedCols(BYTE mode) { return mode < 4 ? kTypedCols[mode] : 0; }
bool Typed(BYTE mode, int col)
{
    // Mode 1 with the slope distance column: k = 5 - 3 = 2, and 0b0110 >> 2 has its low bit set,
    // so it is typed. The name column gives k = -1 and is not a value column.
    const int k = col - SDAN_COL_DIST;
    return k >= 0 && k < 4 && ((TypedCols(mode) >> k) & 1) != 0;
}

} // namespace

// One side's rows. Every change of a value derives the side again from the row changed on, and a
// deletion from the row that takes the deleted one's place, so no row keeps values derived from a
// row that has gone.
class CmdSDanDlg::Side {
public:
    Side(CmdSDanDlg* dlg, bool left) : m_Dlg(dlg), m_E(&dlg->Data()), m_Left(left) {}

    // The records belong to SDanData; a Side only chooses which of its two lists to work on.
    std::vector<std::unique_ptr<SDanRec>>& Rows() const { return m_Left ? m_E->LData : m_E->RData; }
    int Count() const { return static_cast<int>(Rows().size()); }
    // Null for a row outside the list, including -1 and the blank lines below the last record;
    // callers test for it rather than the range.
    SDanRec* At(int row) const { return row >= 0 && row < Count() ? Rows()[static_cast<size_t>(row)].get() : nullptr; }
    // A new row takes the mode of the entered row before it.
    std::unique_ptr<SDanRec> NewRec(int at) const
    {
        auto r = std::make_unique<SDanRec>();
        // For row 0 At(-1) is null, so the record keeps its default mode, as it does after a row
        // that has not been entered.
        if (const SDanRec* prev = At(at - 1))
            if (prev->Flag & SDANREC_DATA) r->Mode = prev->Mode;
        return r;
    }
    BYTE ModeAt(int row) const
    {
        // A line past the end answers with the mode its record would get if it were made now. The
        // line below the last entered row thus opens the right columns to typing before any record
        // exists.
        const SDanRec* r = At(row);
        return r ? r->Mode : NewRec(row)->Mode;
    }
    // A row made in this run: nothing typed into it yet.
    std::unique_ptr<SDanRec> Made(int at)
    {
        std::unique_ptr<SDanRec> r = NewRec(at);
        // The zero entry matters: a record found in m_Typed is still being filled in, while one
        // without an entry counts as complete. The key is the record's address, which stays the
        // same when the vector moves its pointers.
        m_Typed[r.get()] = 0;
        return r;
    }
    SDanRec& Row(int row)
    {
        // Made is passed rather than NewRec, so that rows created by an edit are tracked in
        // m_Typed.
        return *VCalcGridAt(Rows(), row, [this](int at) { return Made(at); });
    }
    void Derive(int from)
    {
        // Nothing is left to derive when the last row has just been deleted, since its index then
        // equals Count().
        if (from >= Count()) return;
        if (m_Left)
            m_E->ReCalcAllDataL(std::max(from, 0));
        else
            m_E->ReCalcAllDataR(std::max(from, 0));
    }
    // A typed name or value (field f of column col): the row is entered and the side derived again.
    int Take(int row, int col, const SDanField& f, const CString& text)
    {
        // Must come before the snapshot below: it can lengthen the list, and the snapshot needs an
        // entry for each row that TellUnderived visits.
        SDanRec& r = Row(row);
        if (f.kind == VCalcFieldKind::Name) {
            f.Str(r) = text;
        } else {
            f.Dbl(r) = m_Dlg->ReadNum(text, VCalcFieldNum(f.kind));
            // One bit per value column: a height in column 4 sets bit 1, the same numbering as
            // kTypedCols, so TellUnderived can compare the two directly.
            m_Typed[&r] |= 1 << (col - SDAN_COL_DIST);
        }
        r.Flag |= SDANREC_DATA;
        // Remembers which rows already failed before deriving, so that a change high in the list
        // does not report an old failure further down again.
        std::vector<bool> before(Rows().size());
        for (size_t i = 0; i < before.size(); ++i) before[i] = (Rows()[i]->Flag & SDANREC_NOCALC) != 0;
        Derive(row);
        TellUnderived(row, before);
        return 1;
    }
    // Rows this change left without derived values are named, once both of their values are in:
    // a row typed value by value would otherwise be reported before its second value comes.
    void TellUnderived(int from, const std::vector<bool>& before)
    {
        // Messages are gathered into one box, one line per row, instead of a box for each failing
        // row.
        CString message;
        for (int i = std::max(from, 0); i < Count(); ++i) {
            const SDanRec& r = *Rows()[static_cast<size_t>(i)];
            // The edited row is reported even if it failed before, because the user has just typed
            // into it; later rows only if they have newly failed.
            if (!(r.Flag & SDANREC_DATA) || !(r.Flag & SDANREC_NOCALC) || (i != from && before[static_cast<size_t>(i)]))
                continue;
            const auto typed = m_Typed.find(&r);
            const int want = TypedCols(r.Mode);
            // In mode 0 want is 0b0011: after the distance alone the typed bits are 0b0001 and
            // nothing is said, after the height they are 0b0011 and a failure is named. If that
            // row is switched to mode 1, want becomes 0b0110 and it stays quiet until a slope
            // distance is typed. Rows without an entry are reported at once.
            if (typed != m_Typed.end() && (typed->second & want) != want) continue;
            CString line;
            line.Format("%s %d行目( %s )は距離が０か、斜距離が高低差より短いため、計算できません。",
                        m_Left ? "左断面" : "右断面", i + 1, r.PtName.GetString());
            message += (message.IsEmpty() ? "" : "\n") + line;
        }
        if (!message.IsEmpty()) m_E->CalcMessageBox(message, MB_OK | MB_ICONWARNING);
    }

    VMiscGridDef Grid()
    {
        // The callbacks below capture this Side and look rows up by index on each call, so they
        // hold no record pointers that an insertion or deletion could leave behind.
        VMiscGridDef g;
        g.key = "横断成果入力01";
        VCalcGridCol no = VCalcGridRowNo();
        no.title = m_Left ? "左断面" : "右断面";
        // The text is clamped to the last of the four, so a larger stored mode cannot index past
        // kModeTexts.
        VCalcGridCol mode{"モード", 100};
        // The values stay as they are until one is typed again.
        mode.Left()
            .Shows(
                [this](int row) { return At(row) ? CString(kModeTexts[std::min<int>(At(row)->Mode, 3)]) : CString(); })
            .Choices(
                {kModeTexts[0], kModeTexts[1], kModeTexts[2], kModeTexts[3]}, [this](int row) { return ModeAt(row); },
                [this](int row, int entry) {
                    // On a blank line this makes the record but leaves SDANREC_DATA unset, so the
                    // row does not count as entered until a name or value is typed. Nothing is
                    // derived here either.
                    Row(row).Mode = static_cast<BYTE>(entry);
                    return 1;
                });
        g.cols = {no, mode};
        const VCalcFields<SDanRec> fields = SDanRecFields();
        for (int col = SDAN_COL_NAME; col <= SDAN_COL_SLOPE; ++col) {
            const SDanField& f = fields[fields.Column(col - SDAN_COL_NAME)];
            const bool name = col == SDAN_COL_NAME;
            // The lengths and the height are completed from the row above as typed.
            const int flags = name ? 0 : CCBLIST_COL_NUMBER | (col != SDAN_COL_SLOPE ? CCBLIST_COL_KETAKOTEI : 0);
            VCalcGridCol v{f.title, f.width, static_cast<BYTE>(flags)};
            v.Shows([this, col, name, &f](int row) {
                 // Typed columns stay visible when the derivation fails. In mode 0 with distance
                 // 0, the distance and height are shown while slope distance and gradient are
                 // blank, so the user can see what to correct.
                 SDanRec* r = At(row);
                 // Values the mode could not derive are not shown.
                 if (!r ||
                     (!name && (!(r->Flag & SDANREC_DATA) || (!Typed(r->Mode, col) && (r->Flag & SDANREC_NOCALC)))))
                     return CString();
                 return VCalcFieldText(*m_E, f, *r);
             })
                .Takes([this, col, &f](int row, const CString& text) { return Take(row, col, f, text); })
                .Clears([this, name, &f](int row) {
                    // Clearing a line without a record does nothing, and in particular makes no
                    // record.
                    if (!At(row)) return 0;
                    if (name)
                        f.Str(*At(row)).Empty();
                    else
                        f.Dbl(*At(row)) = 0.0;
                    // A cleared value is 0 and the row remains entered, so rows that depend on it
                    // must follow. Unlike Take, this gives no message when the row can no longer
                    // be derived.
                    Derive(row);
                    return 1;
                });
            if (name)
                v.Left();
            else
                v.EditableIf([this, col](int row) { return Typed(ModeAt(row), col); }).Back([this, col](int row) {
                    // Shades the cells of an existing row that its mode derives rather than takes;
                    // lines past the end stay plain.
                    return At(row) && !Typed(ModeAt(row), col) ? 2 : 0;
                });
            g.cols.push_back(v);
        }
        g.rows = VMiscGrowingRows<std::unique_ptr<SDanRec>>(Rows(), [this](int at) { return Made(at); });
        // Wraps the erase that VMiscGrowingRows supplied, copied into the lambda before it is
        // replaced.
        g.rows.erase = [this, erase = g.rows.erase](int at, int n) {
            if (at < 0 || at >= Count()) return;
            // The entries must go while the records still exist, since their addresses are the
            // keys. With 4 rows, deleting 2 from row 3 stops at min(5, 4) and forgets row 3 only.
            for (int i = at; i < std::min(at + n, Count()); ++i) m_Typed.erase(Rows()[static_cast<size_t>(i)].get());
            erase(at, n);
            Derive(at);
        };
        return g;
    }

private:
    CmdSDanDlg* m_Dlg;
    SDanData* m_E;
    bool m_Left;
    // The value columns typed into each row made in this run (bit per column from 距離); rows read
    // from the record are complete.
    std::map<const SDanRec*, int> m_Typed;
};

namespace {

QAbstractButton* ButtonOf(const QWidget* dlg, int id) { return VGetDlgItemAs<QAbstractButton>(dlg, id); }

} // namespace

// Starts from the drawing conditions that the destructor saves.
CmdSDanDlg::CmdSDanDlg() : VMiscDlg(kSDanT, std::make_unique<SDanData>(), true) { VSDanLoadConds(&Data()); }

CmdSDanDlg::~CmdSDanDlg()
{
    // Saving here keeps the conditions whichever way the dialog is closed, including by
    // cancelling.
    VSDanSaveConds(Data());
    // The grids reach the rows through the sides, which go before the frame deletes its grids.
    delete LeftList();
    delete RightList();
}

int CmdSDanDlg::GridIndex(int id) const
{
    if (id == SDANDLG_ID_LEFT) return 0;
    if (id == SDANDLG_ID_RIGHT) return 1;
    return -1;
}

VMiscGridDef CmdSDanDlg::GridDef(int i)
{
    // Made once per grid and then reused, because m_Typed would be lost if the Side were replaced.
    // Index 0 is the left side, as in GridIndex.
    if (!m_Sides[i]) m_Sides[i] = std::make_unique<Side>(this, i == 0);
    return m_Sides[i]->Grid();
}

VMiscOutcome CmdSDanDlg::Compute()
{
    // Derives everything without reporting failed rows; those messages come only from typing,
    // through TellUnderived.
    RecalcSides();
    return {1, CString()};
}

QWidget* CmdSDanDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    if (!FindBox(item.id)) return VMiscDlg::CreateCustomControl(item, parent);
    return new VEdit(parent);
}

VEdit* CmdSDanDlg::Box(int id) const { return VGetDlgItemAs<VEdit>(this, id); }

void CmdSDanDlg::SetLimits()
{
    VDocMgr* man = GetDocMgr();
    // Elevation boxes follow the document's rounding rule for heights, or 3 decimals when there is
    // no document manager or rule.
    const int hd = man && man->GetRnd() ? man->GetRnd()->disp[VCADRND_HEIGHT].digits : 3;
    for (const BoxDef& b : kBoxes)
        if (VEdit* box = Box(b.id)) box->SetInitDouble(b.min, b.max, b.heightDigits ? hd : 3, -1);
}

void CmdSDanDlg::InitGrids()
{
    // The base call comes first because LeftList() is used right below.
    VMiscDlg::InitGrids();
    // The section has nothing to compute on demand: every row is derived as it is typed.
    if (QWidget* calc = GetDlgItem(VCMDCALC_BTN_CALC)) calc->hide();
    SetActiveGrid(LeftList());
    if (VDocMgr* man = GetDocMgr())
        if (VCMat* m = man->GetMat(-1, -2)) {
            const double s = m->GetVGMat().GetScaleX();
            // A zero, negative or non-finite scale is ignored and m_PaperScale keeps its value,
            // since it is the divisor below. A scale of 2 shows 1000 / 2, that is 1/500.00.
            if (std::isfinite(s) && s > 0) m_PaperScale = s;
        }
    CString scale;
    scale.Format("現在の実寸系1/%.2lfです。用紙設定にて設定できます。", 1000.0 / m_PaperScale);
    VSetDlgItemText(this, SDANDLG_ID_SCALE_TEXT, scale);
    // Ranges and decimals are set before ShowValues fills the boxes, the same order as in
    // OnRoundingChanged.
    SetLimits();
    // QLineEdit signals this on Enter or when focus leaves, so a half-typed number does not redraw
    // the figure. The id is captured by value because b changes with the loop.
    for (const BoxDef& b : kBoxes)
        if (VEdit* box = Box(b.id)) connect(box, &QLineEdit::editingFinished, this, [this, id = b.id] { BoxDone(id); });
    if (auto* name = dynamic_cast<QLineEdit*>(GetDlgItem(VCMDCALC_ID_NAME)))
        connect(name, &QLineEdit::editingFinished, this, [this] {
            TakeName();
            UpdateCalcFigure(-1);
        });
    ShowValues();
}

void CmdSDanDlg::ShowValues()
{
    SDanData& d = Data();
    for (const BoxDef& b : kBoxes)
        if (VEdit* box = Box(b.id))
            box->SetDouble(IsScale(b.id) ? VSDanScaleFromFactor(m_PaperScale, d.*b.field) : d.*b.field);
    // HFlag1 at 0x41, for example, checks タイトル (0x01) and GH値 (0x40) and clears the other boxes of
    // that field.
    for (const ChoiceDef& c : kChoices)
        if (QAbstractButton* b = ButtonOf(this, c.id)) b->setChecked((d.*c.field & c.mask) == c.value);
    EnableRanges();
}

void CmdSDanDlg::EnableRanges()
{
    // Only bit 0 decides; the unit in bit 1 and the typed length are kept while disabled and
    // return when the range is switched on again.
    const SDanData& d = Data();
    for (int id : {SDANDLG_ID_LRANGE_REAL, SDANDLG_ID_LRANGE_PAPER, SDANDLG_ID_LRANGE})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(d.LRangeFlag & 1);
    for (int id : {SDANDLG_ID_RRANGE_REAL, SDANDLG_ID_RRANGE_PAPER, SDANDLG_ID_RRANGE})
        if (QWidget* w = GetDlgItem(id)) w->setEnabled(d.RRangeFlag & 1);
}

void CmdSDanDlg::RecalcSides()
{
    // Both sides start from row 0 because the distance mode, height mode and base height apply to
    // the whole section. The figure is left to the callers that change them.
    Data().ReCalcAllDataL(0);
    Data().ReCalcAllDataR(0);
    RedrawGrids();
}

void CmdSDanDlg::BoxDone(int id)
{
    const BoxDef* b = FindBox(id);
    VEdit* box = Box(id);
    if (!b || !box) return;
    const double v = box->GetDouble();
    SDanData& d = Data();
    // The field holds a factor relative to the paper scale while the box shows the n of 1/n, so
    // the number cannot be stored directly.
    if (IsScale(id)) {
        // A scale the factor cannot come from keeps the factor, and the box shows it again.
        if (!VSDanFactorFromScale(m_PaperScale, v, &(d.*b->field)))
            box->SetDouble(VSDanScaleFromFactor(m_PaperScale, d.*b->field));
    } else {
        d.*b->field = v;
    }
    // Of the boxes, only the base height enters into the rows' derived values here; the others
    // just redraw the figure.
    if (id == SDANDLG_ID_BASEH) RecalcSides();
    UpdateCalcFigure(-1);
}

BOOL CmdSDanDlg::OnCommand(UINT id)
{
    const int n = static_cast<int>(id);
    for (const ChoiceDef& c : kChoices) {
        if (c.id != n) continue;
        const QAbstractButton* b = ButtonOf(this, n);
        // A radio button writes its fixed value, while a check box is read for its new state.
        // Unchecking センター線 (mask 0x02) with HFlag1 at 0xFF gives (0xFF & 0xFD) | 0 = 0xFD.
        const BYTE value = !c.check ? c.value : b && b->isChecked() ? c.mask : 0;
        BYTE& field = Data().*c.field;
        field = static_cast<BYTE>((field & ~c.mask) | value);
        if (c.redo == SDAN_DERIVE) RecalcSides();
        if (c.redo == SDAN_RANGES) EnableRanges();
        // Drawn after the rows are derived again, so that the figure uses the new values.
        UpdateCalcFigure(-1);
        return TRUE;
    }
    if (n == SDANDLG_ID_CENTER_CALC) CalcCenterHeight();
    if (n == SDANDLG_ID_TITLE_PICK) SelectTitlePoint();
    return n == SDANDLG_ID_CENTER_CALC || n == SDANDLG_ID_TITLE_PICK ? TRUE : VMiscDlg::OnCommand(id);
}

void CmdSDanDlg::CalcCenterHeight()
{
    // Computed into a local, so a failure leaves both GH and its box as they were.
    double gh = 0.0;
    if (!VSDanCenterHeight(Data(), &gh)) {
        Data().CalcMessageBox("センター標高計算ができません。", MB_OK | MB_ICONERROR);
        return;
    }
    Data().GH = gh;
    if (VEdit* box = Box(SDANDLG_ID_GH)) box->SetDouble(gh);
    UpdateCalcFigure(-1);
}

void CmdSDanDlg::SetPlacement(const VPt& user)
{
    // Field and boxes are set together, in user coordinates, so the panel shows the position the
    // figure is drawn at.
    Data().PosX = user.x;
    Data().PosY = user.y;
    if (VEdit* box = Box(SDANDLG_ID_X)) box->SetDouble(user.x);
    if (VEdit* box = Box(SDANDLG_ID_Y)) box->SetDouble(user.y);
    UpdateCalcFigure(-1);
}

void CmdSDanDlg::SelectTitlePoint()
{
    VCadZahyo* table = Data().GetZahyo();
    VCadZahyoSelDlg sel;
    // Cancelling, or having no coordinate table, leaves the name alone.
    if (!table || !sel.SelDialog(GetDocMgr(), table, -1, 1, this) || sel.GetSelCnt() < 1) return;
    const int idx = table->PtNoToIdx(static_cast<unsigned int>(sel.GetSelPtNo(0)));
    // A point number the table does not know gives an empty name, and neither that nor an unnamed
    // point overwrites the title.
    const CString name = idx >= 0 ? table->GetName(idx) : CString();
    if (name.IsEmpty()) return;
    Data().Name = name;
    VSetDlgItemText(this, VCMDCALC_ID_NAME, name);
    UpdateCalcFigure(-1);
}

int CmdSDanDlg::NearestRow(const VPt& user, CmdCalcBaseList** grid)
{
    // The points of both sides are searched together, so the nearest one also decides which grid
    // is meant. Without a point the result is -1 and *grid is untouched.
    const std::vector<SDanGround> pts = Data().GroundPoints();
    const int i = VCmdCalcNearestRow(static_cast<int>(pts.size()), [&](int k) {
        const SDanGround& g = pts[static_cast<size_t>(k)];
        return std::hypot(g.at.x - user.x, g.at.y - user.y);
    });
    if (i < 0) return -1;
    const SDanGround* found = &pts[static_cast<size_t>(i)];
    *grid = found->left ? LeftList() : RightList();
    // The returned row is an index within one side only, so that side's grid has to become the
    // active one.
    SetActiveGrid(*grid);
    return found->row;
}

// The figure numbers the ground points left first, then right.
int CmdSDanDlg::FigureItem(int row) const
{
    // Numbers run to the last entered left row, unentered rows before it included. If that is row
    // 3, left row 4 has no item (-1) and right row 0 is item 4; with no entered left row, right
    // rows keep their own index.
    int lastLeft = -1;
    for (size_t i = 0; i < Data().LData.size(); ++i)
        if (Data().LData[i]->Flag & SDANREC_DATA) lastLeft = static_cast<int>(i);
    if (FocusedSide()) return row <= lastLeft ? row : -1;
    return lastLeft + 1 + row;
}

void CmdSDanDlg::OnRoundingChanged()
{
    // The new decimals must be in the boxes before ShowValues writes the numbers again; the grids
    // format their text when drawn, so redrawing is enough for them.
    SetLimits();
    ShowValues();
    VMiscDlg::OnRoundingChanged();
    RedrawGrids();
    UpdateCalcFigure(-1);
}

// Both grids share the height below the conditions, one above the other.
void CmdSDanDlg::resizeEvent(QResizeEvent* event)
{
    VMiscDlg::resizeEvent(event);
    VMiscList* l = LeftList();
    VMiscList* r = RightList();
    // A resize can arrive before the grids have been created.
    if (!l || !r) return;
    const QRect g = l->geometry();
    const int margin = g.left();
    const int w = std::max(0, width() - 2 * margin);
    // With height 600, grid top 400 and margin 10, each grid gets (600 - 400 - 10 - 2) / 2 = 94:
    // the right one starts at 496 and ends at 590, leaving the margin below. A panel that is too
    // short gives 0, not a negative height.
    const int h = std::max(0, (height() - g.top() - margin - 2) / 2);
    l->setGeometry(g.left(), g.top(), w, h);
    r->setGeometry(g.left(), g.top() + h + 2, w, h);
}
