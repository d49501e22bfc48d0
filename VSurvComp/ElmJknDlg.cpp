/*
 * Edits ten groups of drawing attributes, their text and mark sizes, the mark kind and a set of
 * drawing switches in one VCmdCalcPrintElmJkn block, and loads or saves such a block as an .epj
 * file. The controls come from tables turned into a template on first use. Attribute values are
 * worked on in the flat array m_Value, four slots per group, while sizes, mark kind and switches
 * stay in their controls until they are read. SetData fills both from a block and GetData writes
 * both into one. The caller's block is written only when OK confirms, so picking or opening a file
 * can still be cancelled.
 */
#include "ElmJknDlg.h"

#include "VCAttrDraw.h"
#include "VCadButtonTheme.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VEdit.h"
#include "VFilePath.h"
#include "VGdbAttr.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>

#include <vector>

namespace {

// Attribute button ids run on from here as group * 4 + column, the same index that m_Value uses:
// the font button of group 3 is 15011 + 15 = 15026.
constexpr int kFirstAttrId = 15011;
constexpr int kKindId = 4002;
constexpr int kOpenId = 3;
constexpr int kSaveId = 4;
const char* const kEntry = "ElmJknDlg";
const char* const kFilter = "計算図条件 (*.epj)|*.epj||";
const char* const kOpenCaption = "計算図条件を開く";
const char* const kSaveCaption = "計算図条件を保存";
const VCmdCalcJknFile kFile{kEntry, "epj", kFilter, true};

// Picker kinds, as the attribute button themes number them.
constexpr unsigned char kLayer = 4, kPen = 0, kColour = 1, kLine = 2, kFont = 3;

// A row's position in kGroups is the group number g used throughout. GroupOf maps the same numbers
// to the block's members, so the two must keep one order, and the line style groups must stay the
// first three.
struct Group {
    const char* caption;
    int sizeId; // 0: the group has no size
};
// Lines 1 and 2, point marks, point names, distances, direction angles, inner angles, areas,
// other texts, coordinate and height labels; the first three carry a line style, the rest a font.
const Group kGroups[10] = {
    {"図形１", 0},        {"図形２", 0},
    {"ﾌﾟﾛｯﾄﾏｰｸ", 4003},   {"測点名", 4006},
    {"距離", 4007},       {"角度(方向角など)", 4008},
    {"角度(内角)", 4010}, {"面積", 4011},
    {"その他", 4009},     {"座標(標高など)", 4021},
};
// In the order of SizeOf, which is also that of kGroups from group 2 on, not in numeric order:
// index 5 is 4011 and the area size, index 6 is 4009 and the size of the other texts.
const int kSizeIds[ElmJknDlg::kSizeNum] = {4003, 4006, 4007, 4008, 4010, 4011, 4009, 4021};

// Ties a check box to the block's switch that it shows and sets; x, y and cx place it in the
// template.
struct Check {
    int id;
    int item;
    const char* caption;
    int x, y, cx;
};
const Check kChecks[11] = {
    {4004, VCMDCALCPRINT_LINE1, "図形１", 10, 300, 40},
    {4005, VCMDCALCPRINT_LINE2, "図形2", 52, 300, 40},
    {4012, VCMDCALCPRINT_PLOT, "ﾌﾟﾛｯﾄﾏｰｸ", 94, 300, 50},
    {4013, VCMDCALCPRINT_PTNAME, "測点名", 146, 300, 44},
    {4019, VCMDCALCPRINT_COORD, "座標", 192, 300, 36},
    {4020, VCMDCALCPRINT_HEIGHT, "標高", 230, 300, 36},
    {4014, VCMDCALCPRINT_DIST, "距離", 10, 314, 36},
    {4015, VCMDCALCPRINT_DIRANG, "角度(方向角など)", 48, 314, 78},
    {4016, VCMDCALCPRINT_INNANG, "角度(内角)", 128, 314, 58},
    {4017, VCMDCALCPRINT_AREA, "面積", 188, 314, 36},
    {4018, VCMDCALCPRINT_OTHER, "その他", 226, 314, 40},
};

// The position in this list is the kind value stored in the block, so entries cannot be reordered
// without changing what stored blocks mean.
const char* const kKinds[7] = {"0:なし", "1:○", "2:□", "3:×", "4:△", "5:点", "6:十"};

// Groups are 27 high at a pitch of 28: the last one starts at 4 + 9 * 28 = 256 and ends at 283,
// just above the switch frame at 288. Another group would need that frame and the template height
// moved.
std::vector<VDlgItem> MakeItems()
{
    std::vector<VDlgItem> v;
    for (int g = 0; g < 10; ++g) {
        const int y = 4 + g * 28;
        v.push_back({VDLG_NOID, VDlgKind::GroupBox, 4, y, 290, 27, kGroups[g].caption, 0});
        const char* const captions[4] = {"レイヤ", "ペン", "色", g < 3 ? "線種" : "ﾌｫﾝﾄ"};
        // For group 4 and column 3 this gives id 15011 + 19 = 15030 at x 124, y 125.
        for (int k = 0; k < 4; ++k)
            v.push_back(
                {kFirstAttrId + g * 4 + k, VDlgKind::Button, 10 + k * 38, y + 9, 36, 14, captions[k], VDS_TABSTOP});
        if (g == 2) v.push_back({kKindId, VDlgKind::ComboBox, 164, y + 9, 42, 90, nullptr, VDS_TABSTOP | VDS_VSCROLL});
        if (kGroups[g].sizeId) {
            v.push_back({VDLG_NOID, VDlgKind::Static, 210, y + 12, 20, 8, "ｻｲｽﾞ", 0});
            v.push_back({kGroups[g].sizeId, VDlgKind::Custom, 232, y + 9, 38, 13, nullptr, VDS_TABSTOP | VDS_BORDER});
            v.push_back({VDLG_NOID, VDlgKind::Static, 273, y + 12, 16, 8, "mm", 0});
        }
    }
    v.push_back({VDLG_NOID, VDlgKind::GroupBox, 4, 288, 290, 40, "図化ＳＷ", 0});
    for (const Check& c : kChecks) v.push_back({c.id, VDlgKind::CheckBox, c.x, c.y, c.cx, 10, c.caption, VDS_TABSTOP});
    v.push_back({IDOK, VDlgKind::Button, 300, 4, 52, 14, "OK", VDS_TABSTOP | VDS_DEFAULT});
    v.push_back({IDCANCEL, VDlgKind::Button, 300, 21, 52, 14, "キャンセル", VDS_TABSTOP});
    v.push_back({kOpenId, VDlgKind::Button, 300, 297, 52, 14, "開く", VDS_TABSTOP});
    v.push_back({kSaveId, VDlgKind::Button, 300, 314, 52, 14, "保存", VDS_TABSTOP});
    return v;
}

// Built once and kept for the whole run, because the template holds a bare pointer to the vector's
// data. The vector must not be changed after that.
const std::vector<VDlgItem>& Items()
{
    static const std::vector<VDlgItem> items = MakeItems();
    return items;
}

const VDlgTemplate& Template()
{
    static const VDlgTemplate t{356, 332, "計算図条件",   "MS Shell Dlg",
                                8,   0,   Items().data(), static_cast<int>(Items().size())};
    return t;
}

// The layer and attributes of group g of the block.
struct GroupRef {
    std::int32_t* layer;
    VCElmAttr* attr;
};

// The pointers lead into j itself, so writing through them changes the block, and they are valid
// only as long as it is. Any number above 8 gives the coordinate group.
GroupRef GroupOf(VCmdCalcPrintElmJkn* j, int g)
{
    switch (g) {
    case 0: return {&j->line1.layer, &j->line1.attr};
    case 1: return {&j->line2.layer, &j->line2.attr};
    case 2: return {&j->plot.layer, &j->plot.attr};
    case 3: return {&j->pt.layer, &j->pt.attr};
    case 4: return {&j->dist.layer, &j->dist.attr};
    case 5: return {&j->dirAng.layer, &j->dirAng.attr};
    case 6: return {&j->innAng.layer, &j->innAng.attr};
    case 7: return {&j->area.layer, &j->area.attr};
    case 8: return {&j->other.layer, &j->other.attr};
    default: return {&j->coord.layer, &j->coord.attr};
    }
}

// The order must match kSizeIds, since one index selects both the edit box and the value; the
// index is not checked.
double* SizeOf(VCmdCalcPrintElmJkn* j, int i)
{
    double* const sizes[ElmJknDlg::kSizeNum] = {&j->plot.size,   &j->pt.size,   &j->dist.size,  &j->dirAng.size,
                                                &j->innAng.size, &j->area.size, &j->other.size, &j->coord.size};
    return sizes[i];
}

void ValuesFrom(const VCmdCalcPrintElmJkn& jkn, std::array<int, ElmJknDlg::kAttrNum>* values)
{
    // GroupOf takes a non-const block, so the values are read from a copy.
    VCmdCalcPrintElmJkn copy = jkn;
    for (int g = 0; g < 10; ++g) {
        const GroupRef r = GroupOf(&copy, g);
        (*values)[g * 4 + 0] = *r.layer;
        (*values)[g * 4 + 1] = r.attr->pen;
        (*values)[g * 4 + 2] = r.attr->color;
        (*values)[g * 4 + 3] = g < 3 ? r.attr->line : r.attr->font;
    }
}

// Splits a flat index into group and column. The fourth column depends on the group: index 11
// (group 2) is a line style, index 15 (group 3) a font.
unsigned char KindOf(int index)
{
    const int g = index / 4;
    switch (index % 4) {
    case 0: return kLayer;
    case 1: return kPen;
    case 2: return kColour;
    default: return g < 3 ? kLine : kFont;
    }
}

} // namespace

// The block is only remembered here, so it must outlive the dialog. Each theme is given the
// address of its slot in m_Value, which therefore has to be changed in place and never moved.
ElmJknDlg::ElmJknDlg(VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr, CWnd* parent)
    : VCadDlgBase(Template(), parent), m_pJkn(jkn), m_pAttr(attr)
{
    ValuesFrom(*jkn, &m_Value);
    for (int i = 0; i < kAttrNum; ++i) m_Theme[i] = std::make_unique<VCadAttrButtonTheme>(attr, KindOf(i), &m_Value[i]);
}

ElmJknDlg::~ElmJknDlg() = default;

int ElmJknDlg::AttrId(int index) { return kFirstAttrId + index; }
int ElmJknDlg::SizeId(int index) { return kSizeIds[index]; }

// Null when the control is missing or is not a VEdit; callers skip the box then.
VEdit* ElmJknDlg::SizeBox(int index) const { return dynamic_cast<VEdit*>(GetDlgItem(kSizeIds[index])); }

// Only the size boxes are custom items in this template, so any other id yields null.
QWidget* ElmJknDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    for (int id : kSizeIds)
        if (item.id == id) return new VEdit(parent);
    return nullptr;
}

// The base call comes first, since everything after it looks up controls. The mark kinds must be
// in the combo box before SetData, which could not select an entry in an empty one.
BOOL ElmJknDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    if (!m_Caption.IsEmpty()) VSetWindowText(this, m_Caption);
    m_ToolTip.AddTool(GetDlgItem(kOpenId), "ファイルを開きます。");
    m_ToolTip.AddTool(GetDlgItem(kSaveId), "ファイル保存をします。");
    for (int i = 0; i < kAttrNum; ++i) {
        if (auto* b = GetDlgButton(AttrId(i))) {
            // The template's caption is cleared because the attached theme shows the attribute's
            // current value on the button.
            b->setText(QString());
            m_Theme[i]->Attach(b);
        }
    }
    for (int i = 0; i < kSizeNum; ++i)
        if (VEdit* e = SizeBox(i)) e->SetInitDouble(0.01, 100.0, 2, -1);
    if (auto* kind = dynamic_cast<QComboBox*>(GetDlgItem(kKindId)))
        for (const char* k : kKinds) kind->addItem(VToQString(k));
    SetData(*m_pJkn);
    FitDropDowns();
    return TRUE;
}

void ElmJknDlg::FitDropDowns()
{
    // Column by column from the right, so that each edge is still where the template put it.
    for (int k = 3; k >= 0; --k) {
        std::vector<VCmdCalcJknFace> column;
        for (int g = 0; g < 10; ++g) column.push_back({AttrId(g * 4 + k), KindOf(g * 4 + k)});
        VCmdCalcJknFitFaces(this, column, m_pAttr);
    }
    // The difference is zero or negative when the box is already wide enough for its entries.
    if (auto* kind = dynamic_cast<QComboBox*>(GetDlgItem(kKindId)))
        VCmdCalcJknWiden(this, kind->geometry().right(), kind->sizeHint().width() - kind->width());
}

// Serves both the first display and an opened file. The buttons only need a repaint after m_Value
// is refilled, as their themes refer to its slots.
void ElmJknDlg::SetData(const VCmdCalcPrintElmJkn& jkn)
{
    VCmdCalcPrintElmJkn copy = jkn;
    ValuesFrom(copy, &m_Value);
    for (int i = 0; i < kAttrNum; ++i)
        if (QWidget* b = GetDlgItem(AttrId(i))) b->update();
    for (int i = 0; i < kSizeNum; ++i)
        if (VEdit* e = SizeBox(i)) e->SetDouble(*SizeOf(&copy, i));
    // A kind outside the list, such as 9, leaves the box without a selection; GetData then leaves
    // the kind of its target block alone.
    if (auto* kind = dynamic_cast<QComboBox*>(GetDlgItem(kKindId)))
        kind->setCurrentIndex(jkn.plot.kind < 7 ? jkn.plot.kind : -1);
    for (const Check& c : kChecks) SetButtonChecked(c.id, VCmdIsCalcPrintElmJknSw(&jkn, c.item) != 0);
}

// Overwrites only what the dialog edits; everything else in the block stays, so the target must
// already hold valid contents.
void ElmJknDlg::GetData(VCmdCalcPrintElmJkn* jkn)
{
    for (int g = 0; g < 10; ++g) {
        const GroupRef r = GroupOf(jkn, g);
        *r.layer = m_Value[g * 4 + 0];
        r.attr->pen = static_cast<BYTE>(m_Value[g * 4 + 1]);
        r.attr->color = static_cast<BYTE>(m_Value[g * 4 + 2]);
        if (g < 3) {
            r.attr->line = static_cast<BYTE>(m_Value[g * 4 + 3]);
        } else {
            r.attr->font = static_cast<std::uint16_t>(m_Value[g * 4 + 3]);
            // A text group has a single colour button, so its value serves as the text colour too.
            r.attr->textColor = r.attr->color;
        }
    }
    // The marks' labels are the point names, so they take the names' colour.
    jkn->plot.attr.textColor = jkn->pt.attr.color;
    for (int i = 0; i < kSizeNum; ++i)
        if (VEdit* e = SizeBox(i)) *SizeOf(jkn, i) = e->GetDouble();
    if (auto* kind = dynamic_cast<QComboBox*>(GetDlgItem(kKindId)))
        if (kind->currentIndex() >= 0) jkn->plot.kind = static_cast<BYTE>(kind->currentIndex());
    for (const Check& c : kChecks) VCmdSetCalcPrintElmJknSw(c.item, IsButtonChecked(c.id) ? 1 : 0, jkn);
}

// The pick goes into the working slot, not into the caller's block.
void ElmJknDlg::OnAttrButton(int index)
{
    auto* button = GetDlgButton(AttrId(index));
    VCmdCalcJknPickAttr(button, KindOf(index), m_pAttr, &m_Value[index]);
}

void ElmJknDlg::OnOpen()
{
    CWnd self(this);
    VCmdCalcPrintElmJkn read;
    VCmdCalcPrintElmJknInit(&read);
    // A damaged file fills nothing: the dialog keeps what the user sees.
    if (VCmdCalcJknFileRun(&self, kFile, 1, kOpenCaption,
                           [&read](const CString& path) { return VCmdCalcPrintElmJknRead(&read, path); }))
        SetData(read);
}

// Saves what the dialog shows now, confirmed or not. The new block is initialised first because
// GetData does not fill every case, for instance a mark kind with no selection.
void ElmJknDlg::OnSave()
{
    CWnd self(this);
    VCmdCalcPrintElmJkn out;
    VCmdCalcPrintElmJknInit(&out);
    GetData(&out);
    VCmdCalcJknFileRun(&self, kFile, 0, kSaveCaption,
                       [&out](const CString& path) { return VCmdCalcPrintElmJknWrite(&out, path); });
}

BOOL ElmJknDlg::OnCommand(UINT id)
{
    const int n = static_cast<int>(id);
    // Maps an id back to its index: 15028 gives 17, the pen of group 4. Ids outside the range go
    // on to the switch below.
    if (n >= kFirstAttrId && n < kFirstAttrId + kAttrNum) {
        OnAttrButton(n - kFirstAttrId);
        return TRUE;
    }
    switch (n) {
    case kOpenId: OnOpen(); return TRUE;
    case kSaveId: OnSave(); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

void ElmJknDlg::OnOK()
{
    // Enter in another control moves on; only OK itself confirms.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    // Values are taken while the controls still exist, before the dialog ends.
    GetData(m_pJkn);
    EndDialog(IDOK);
}

// Returns 1 when the user confirmed and jkn was updated, 0 on cancel or a null jkn; in both of
// those cases nothing is written.
int VCmdCalcPrintElmJknDlg(VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr, CWnd* parent)
{
    if (!jkn) return 0;
    ElmJknDlg dlg(jkn, attr, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}

int VCmdCalcPrintElmJknDlg2(VCmdCalcPrintElmJknDlg2Prm* prm, VCmdCalcPrintElmJkn* jkn, const VGdbAttr* attr,
                            CWnd* parent)
{
    if (!jkn) return 0;
    ElmJknDlg dlg(jkn, attr, parent);
    // Has to be set before DoModal, as OnInitDialog applies it; without prm, or with an empty
    // caption, the template's title stays.
    if (prm) dlg.m_Caption = prm->caption;
    return dlg.DoModal() == IDOK ? 1 : 0;
}
