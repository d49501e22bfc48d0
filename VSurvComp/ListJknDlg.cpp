/*
 * Edits a report-condition block through a dialog whose items, ids and limits come from small
 * tables. Layers and attributes are held in m_Value as six groups of four; the button themes keep
 * pointers into that array, so loading and picking change the very values the buttons show.
 * SetData fills the array and the controls from a block, and GetData goes the other way: opening a
 * file uses the first, saving and OK the second. Tables and lookup functions are tied by position
 * alone, so a new group or number needs the same place in each.
 */
#include "ListJknDlg.h"

#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcPrintListJkn.h"
#include "VEdit.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>

#include <vector>

namespace {

constexpr int kAngleId = 4129;
constexpr int kOpenId = 3;
constexpr int kSaveId = 4;
const char* const kEntry = "ListJknDlg";
const char* const kFilter = "計算帳票条件 (*.lpj)|*.lpj||";
const char* const kOpenCaption = "計算帳票条件を開く";
const char* const kSaveCaption = "計算帳票条件を保存";
const VCmdCalcJknFile kFile{kEntry, "lpj", kFilter, true};

// The theme, the picker and the width fitting all take these kinds, and KindOf is the one place
// that assigns them to buttons.
constexpr unsigned char kLayer = 4, kPen = 0, kColour = 1, kLine = 2, kFont = 3;

// The four buttons of a group take consecutive ids from firstId: those of the third group run from
// 4118 to 4121. The size box has an id of its own outside that run.
struct Group {
    const char* caption;
    int firstId;
    int sizeId;       // 0: no size box
    const char* unit; // of the size box
};
// Title, item titles, item data (with a font), frame, inner and other lines (with a line style).
const Group kGroups[6] = {{"タイトル", 4107, 4115, "mm"},
                          {"アイテム(タイトル)", 4111, 4116, "％"},
                          {"アイテム(データ)", 4118, 4117, "％"},
                          {"枠線", 4122, 0, nullptr},
                          {"内線", 15015, 0, nullptr},
                          {"その他", 15019, 0, nullptr}};

struct Number {
    int id;
    double minimum, maximum;
};
// The row order is the index NumberOf uses. Row height and sizes start at 0.01, so zero is outside
// their range, while the four margins may be negative.
const Number kNumbers[ListJknDlg::kNumberNum] = {{4008, 0.01, 1000},  {4009, -1000, 1000}, {4010, -1000, 1000},
                                                 {4011, -1000, 1000}, {4012, -1000, 1000}, {4115, 0.01, 1000},
                                                 {4116, 0.01, 1000},  {4117, 0.01, 1000}};

// The bit is the one in sw that the box stands for; its state lives only in the control until
// GetData collects it.
struct Check {
    int id;
    BYTE bit;
    const char* caption;
    int x, y;
};
const Check kChecks[5] = {{4105, VCMDCALCLIST_SW_TITLE, "タイトル", 150, 192},
                          {4127, VCMDCALCLIST_SW_TITLEALL, "全ページ", 160, 204},
                          {4126, VCMDCALCLIST_SW_NAME, "名称", 220, 192},
                          {4128, VCMDCALCLIST_SW_NAMEALL, "全ページ", 230, 204},
                          {4106, VCMDCALCLIST_SW_LINE, "線分", 150, 220}};

// The position in this list is the number stored in angForm, so reordering the texts would change
// the meaning of stored blocks.
const char* const kAngleForms[4] = {"12.345678", "12°34′56.78″", "12-34-56.78", "12 34 56.78"};

void AddNumberRow(std::vector<VDlgItem>* v, int y, const char* label, int id)
{
    v->push_back({VDLG_NOID, VDlgKind::Static, 4, y + 3, 62, 8, label, VDS_RIGHT});
    v->push_back({id, VDlgKind::Custom, 68, y, 40, 13, nullptr, VDS_TABSTOP | VDS_BORDER});
    v->push_back({VDLG_NOID, VDlgKind::Static, 110, y + 3, 14, 8, "mm", 0});
}

// Groups are stacked 28 units apart: g = 5 starts at 4 + 5 * 28 = 144 and ends at 171, just above
// the first number row at 174. A seventh group would run into those fixed rows.
std::vector<VDlgItem> MakeItems()
{
    std::vector<VDlgItem> v;
    for (int g = 0; g < 6; ++g) {
        const int y = 4 + g * 28;
        v.push_back({VDLG_NOID, VDlgKind::GroupBox, 4, y, 290, 27, kGroups[g].caption, 0});
        const char* const captions[4] = {"レイヤ", "ペン", "色", g < 3 ? "ﾌｫﾝﾄ" : "線種"};
        for (int k = 0; k < 4; ++k)
            v.push_back(
                {kGroups[g].firstId + k, VDlgKind::Button, 10 + k * 38, y + 9, 36, 14, captions[k], VDS_TABSTOP});
        if (kGroups[g].sizeId) {
            v.push_back({VDLG_NOID, VDlgKind::Static, 210, y + 12, 20, 8, "ｻｲｽﾞ", 0});
            v.push_back({kGroups[g].sizeId, VDlgKind::Custom, 232, y + 9, 38, 13, nullptr, VDS_TABSTOP | VDS_BORDER});
            v.push_back({VDLG_NOID, VDlgKind::Static, 273, y + 12, 16, 8, kGroups[g].unit, 0});
        }
    }
    AddNumberRow(&v, 174, "行の高さ", 4008);
    AddNumberRow(&v, 190, "左上から離れ横:", 4009);
    AddNumberRow(&v, 204, "縦:", 4010);
    AddNumberRow(&v, 220, "右下から離れ横:", 4011);
    AddNumberRow(&v, 234, "縦:", 4012);
    v.push_back({VDLG_NOID, VDlgKind::Static, 150, 177, 56, 8, "角度表示方法", 0});
    v.push_back({kAngleId, VDlgKind::ComboBox, 208, 174, 86, 80, nullptr, VDS_TABSTOP | VDS_VSCROLL});
    for (const Check& c : kChecks) v.push_back({c.id, VDlgKind::CheckBox, c.x, c.y, 56, 10, c.caption, VDS_TABSTOP});
    v.push_back({IDOK, VDlgKind::Button, 300, 4, 52, 14, "OK", VDS_TABSTOP | VDS_DEFAULT});
    v.push_back({IDCANCEL, VDlgKind::Button, 300, 21, 52, 14, "キャンセル", VDS_TABSTOP});
    v.push_back({kOpenId, VDlgKind::Button, 300, 218, 52, 14, "開く", VDS_TABSTOP});
    v.push_back({kSaveId, VDlgKind::Button, 300, 235, 52, 14, "保存", VDS_TABSTOP});
    return v;
}

const VDlgTemplate& Template()
{
    // The template holds a bare pointer to the vector's data, so the vector has to be static as
    // well, and must not grow after this.
    static const std::vector<VDlgItem> items = MakeItems();
    static const VDlgTemplate t{356, 252, "計算帳票条件", "MS Shell Dlg",
                                8,   0,   items.data(),   static_cast<int>(items.size())};
    return t;
}

// Points into the block given to GroupOf and is valid only as long as that block is.
struct GroupRef {
    std::int32_t* layer;
    VCElmAttr* attr;
};

// The order is that of kGroups; any g above 4 ends at the last group.
GroupRef GroupOf(VCmdCalcPrintListJkn* j, int g)
{
    switch (g) {
    case 0: return {&j->titleLayer, &j->titleAttr};
    case 1: return {&j->itemTitleLayer, &j->itemTitleAttr};
    case 2: return {&j->itemDataLayer, &j->itemDataAttr};
    case 3: return {&j->frameLayer, &j->frameAttr};
    case 4: return {&j->innerLayer, &j->innerAttr};
    default: return {&j->otherLayer, &j->otherAttr};
    }
}

// The order is that of kNumbers: index 5 is box 4115 and titleSize. The index is not checked, so i
// must stay below kNumberNum.
double* NumberOf(VCmdCalcPrintListJkn* j, int i)
{
    double* const n[ListJknDlg::kNumberNum] = {&j->rowHeight,       &j->marginLeft,    &j->marginTop,
                                               &j->marginRight,     &j->marginBottom,  &j->titleSize,
                                               &j->itemTitleFactor, &j->itemDataFactor};
    return n[i];
}

// The fourth button depends on the group: index 11 is in group 11 / 4 = 2 and picks a font, index
// 15 is in group 3 and picks a line style.
unsigned char KindOf(int index)
{
    switch (index % 4) {
    case 0: return kLayer;
    case 1: return kPen;
    case 2: return kColour;
    default: return index / 4 < 3 ? kFont : kLine;
    }
}

void ValuesFrom(const VCmdCalcPrintListJkn& jkn, std::array<int, ListJknDlg::kAttrNum>* values)
{
    // GroupOf hands out writable pointers, so a const block has to be copied first.
    VCmdCalcPrintListJkn copy = jkn;
    for (int g = 0; g < 6; ++g) {
        const GroupRef r = GroupOf(&copy, g);
        (*values)[g * 4 + 0] = *r.layer;
        (*values)[g * 4 + 1] = r.attr->pen;
        (*values)[g * 4 + 2] = r.attr->color;
        (*values)[g * 4 + 3] = g < 3 ? r.attr->font : r.attr->line;
    }
}

} // namespace

// The block is read here already, so jkn must not be null.
ListJknDlg::ListJknDlg(VCmdCalcPrintListJkn* jkn, const VGdbAttr* attr, CWnd* parent)
    : VCadDlgBase(Template(), parent), m_pJkn(jkn), m_pAttr(attr)
{
    // Index 9 is group 2, button 1, hence id 4118 + 1 = 4119, the same sum MakeItems uses when it
    // creates the button.
    for (int i = 0; i < kAttrNum; ++i) m_AttrId[i] = kGroups[i / 4].firstId + i % 4;
    ValuesFrom(*jkn, &m_Value);
    // Each theme gets the address of its value, not the value, so m_Value may be overwritten in
    // place but must live as long as the themes.
    for (int i = 0; i < kAttrNum; ++i) m_Theme[i] = std::make_unique<VCadAttrButtonTheme>(attr, KindOf(i), &m_Value[i]);
}

ListJknDlg::~ListJknDlg() = default;

int ListJknDlg::NumberId(int index) { return kNumbers[index].id; }

// Gives null when the control is absent or is no VEdit, which is why the callers test the result.
VEdit* ListJknDlg::NumberBox(int index) const { return dynamic_cast<VEdit*>(GetDlgItem(kNumbers[index].id)); }

QWidget* ListJknDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    for (const Number& n : kNumbers)
        if (item.id == n.id) return new VEdit(parent);
    return nullptr;
}

BOOL ListJknDlg::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    m_ToolTip.AddTool(GetDlgItem(kOpenId), "ファイルを開きます。");
    m_ToolTip.AddTool(GetDlgItem(kSaveId), "ファイル保存をします。");
    for (int i = 0; i < kAttrNum; ++i) {
        if (auto* b = GetDlgButton(m_AttrId[i])) {
            // The template's caption is removed, leaving the face to the sample.
            b->setText(QString());
            m_Theme[i]->Attach(b);
        }
    }
    for (int i = 0; i < kNumberNum; ++i)
        if (VEdit* e = NumberBox(i)) e->SetInitDouble(kNumbers[i].minimum, kNumbers[i].maximum, 2, -1);
    // The entries must be there before SetData runs, because an empty combo box cannot take a
    // current index.
    if (auto* angle = dynamic_cast<QComboBox*>(GetDlgItem(kAngleId)))
        for (const char* f : kAngleForms) angle->addItem(VToQString(f));
    SetData(*m_pJkn);
    // The faces are widened, column by column from the right, to the longest entry they can show,
    // so that none runs under its arrow; the angle forms' box as its texts ask.
    for (int k = 3; k >= 0; --k) {
        // A column is the same button of all six groups: k = 3 gathers indices 3, 7 and 11 (fonts)
        // and 15, 19 and 23 (line styles).
        std::vector<VCmdCalcJknFace> column;
        for (int g = 0; g < 6; ++g) column.push_back({m_AttrId[g * 4 + k], KindOf(g * 4 + k)});
        VCmdCalcJknFitFaces(this, column, m_pAttr);
    }
    // The preferred width depends on the entries, so it is asked for only now that they are added.
    if (auto* angle = dynamic_cast<QComboBox*>(GetDlgItem(kAngleId)))
        VCmdCalcJknWiden(this, angle->geometry().right(), angle->sizeHint().width() - angle->width());
    return TRUE;
}

void ListJknDlg::SetData(const VCmdCalcPrintListJkn& jkn)
{
    VCmdCalcPrintListJkn copy = jkn;
    ValuesFrom(copy, &m_Value);
    // The themes see the new values through their pointers, but the buttons have to be told to
    // repaint.
    for (int id : m_AttrId)
        if (QWidget* b = GetDlgItem(id)) b->update();
    for (int i = 0; i < kNumberNum; ++i)
        if (VEdit* e = NumberBox(i)) e->SetDouble(*NumberOf(&copy, i));
    for (const Check& c : kChecks) SetButtonChecked(c.id, (jkn.sw & c.bit) != 0);
    // A form number of 4 or more selects nothing, and GetData then leaves the stored number as it
    // is.
    if (auto* angle = dynamic_cast<QComboBox*>(GetDlgItem(kAngleId)))
        angle->setCurrentIndex(jkn.angForm < 4 ? jkn.angForm : -1);
}

// Writes field by field into the block it is given, so whatever that block held elsewhere stays.
// OnOK passes the caller's block, OnSave a fresh one.
void ListJknDlg::GetData(VCmdCalcPrintListJkn* jkn)
{
    for (int g = 0; g < 6; ++g) {
        const GroupRef r = GroupOf(jkn, g);
        *r.layer = m_Value[g * 4 + 0];
        r.attr->pen = static_cast<BYTE>(m_Value[g * 4 + 1]);
        r.attr->color = static_cast<BYTE>(m_Value[g * 4 + 2]);
        if (g < 3) {
            r.attr->font = static_cast<std::uint16_t>(m_Value[g * 4 + 3]);
            // The dialog has one colour per group, so for the groups with a font the text colour
            // follows it.
            r.attr->textColor = r.attr->color;
        } else {
            r.attr->line = static_cast<BYTE>(m_Value[g * 4 + 3]);
        }
    }
    for (int i = 0; i < kNumberNum; ++i)
        if (VEdit* e = NumberBox(i)) *NumberOf(jkn, i) = e->GetDouble();
    // Only the bits listed in kChecks are set or cleared; other bits of sw survive. The inverted
    // mask is an int and is cut back to a byte: for a bit of 4 it becomes 251.
    for (const Check& c : kChecks) {
        if (IsButtonChecked(c.id))
            jkn->sw |= c.bit;
        else
            jkn->sw &= static_cast<BYTE>(~c.bit);
    }
    if (auto* angle = dynamic_cast<QComboBox*>(GetDlgItem(kAngleId)))
        if (angle->currentIndex() >= 0) jkn->angForm = static_cast<BYTE>(angle->currentIndex());
}

void ListJknDlg::OnAttrButton(int index)
{
    auto* button = GetDlgButton(m_AttrId[index]);
    // The picker works on the dialog's own value, so a choice reaches the block only through
    // GetData.
    VCmdCalcJknPickAttr(button, KindOf(index), m_pAttr, &m_Value[index]);
}

void ListJknDlg::OnOpen()
{
    CWnd self(this);
    VCmdCalcPrintListJkn read;
    // Reading goes into a local block that starts from the defaults, and the controls are touched
    // only if the run reports success.
    VCmdCalcPrintListJknInit(&read);
    if (VCmdCalcJknFileRun(&self, kFile, 1, kOpenCaption,
                           [&read](const CString& path) { return VCmdCalcPrintListJknRead(&read, path); }))
        SetData(read);
}

void ListJknDlg::OnSave()
{
    CWnd self(this);
    VCmdCalcPrintListJkn out;
    // The file gets what the dialog shows at this moment, confirmed or not; fields without a
    // control are written with their initial values, not those of m_pJkn.
    VCmdCalcPrintListJknInit(&out);
    GetData(&out);
    VCmdCalcJknFileRun(&self, kFile, 0, kSaveCaption,
                       [&out](const CString& path) { return VCmdCalcPrintListJknWrite(&out, path); });
}

BOOL ListJknDlg::OnCommand(UINT id)
{
    // The attribute ids form several separate runs, so they are searched in the table rather than
    // tested as a range.
    for (int i = 0; i < kAttrNum; ++i) {
        if (static_cast<int>(id) == m_AttrId[i]) {
            OnAttrButton(i);
            return TRUE;
        }
    }
    switch (static_cast<int>(id)) {
    case kOpenId: OnOpen(); return TRUE;
    case kSaveId: OnSave(); return TRUE;
    default: return VCadDlgBase::OnCommand(id);
    }
}

void ListJknDlg::OnOK()
{
    // Enter in another control moves on; only OK itself confirms.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    GetData(m_pJkn);
    EndDialog(IDOK);
}

int VCmdCalcPrintListJknDlg(VCmdCalcPrintListJkn* jkn, const VGdbAttr* attr, CWnd* parent)
{
    // Has to come before the dialog is built, as its constructor reads the block.
    if (!jkn) return 0;
    ListJknDlg dlg(jkn, attr, parent);
    return dlg.DoModal() == IDOK ? 1 : 0;
}
