/*
 * Edits a grid block in place: the grid's numbers, five line looks and three optional pitches.
 * kLooks ties control ids to the looks in a fixed order, axis, normal and then the intervals, and
 * OnInitDialog, EnableEntry and Accept depend on that order. Colour pickers are push buttons that
 * carry their COLORREF in a property, reached through GetColour and SetColour. Boxes given a
 * pointer in OnInitDialog are not read again in Accept, which collects the divisions, colours,
 * styles and pitch check boxes. The always-shown flag is written on the click itself.
 */
#include "SetGridDlg.h"

#include "VChooser.h"
#include "VEdit.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>

namespace {

// The list index is stored as the style number, so a change of order would change the meaning of
// stored grids.
const char* const kStyles[] = {"実線", "破線", "点線", "１点鎖線", "２点鎖線"};

// The controls of one line look: width box, colour picker and style list.
struct LookIds {
    int width, colour, style;
};
// Rows 0 and 1 are the axis and normal looks; row e + 2 belongs to specified pitch e.
const LookIds kLooks[5] = {
    {19013, 19012, 19014}, {19016, 19015, 19017}, {19021, 19020, 19022}, {19026, 19025, 19027}, {19031, 19030, 19032}};
// The three specified-pitch rows shown: check box and pitch box (entries 4 and 5 are not shown).
const int kEntryCheck[3] = {19018, 19023, 19028};
const int kEntryPitch[3] = {19019, 19024, 19029};

constexpr DWORD kBox = VDS_TABSTOP | VDS_BORDER | VDS_RIGHT;
// Custom rows with VDS_SUNKEN are colour pickers; the others typed number boxes.
constexpr DWORD kColour = VDS_TABSTOP | VDS_SUNKEN;

// The ids must agree with kLooks, kEntryCheck and kEntryPitch, through which the code reaches
// these controls. In a look row the width stands at x 60, the colour at 90 and the style at 125.
const VDlgItem kItems[] = {
    {VDLG_NOID, VDlgKind::Static, 7, 8, 30, 8, "原点X", 0},
    {19002, VDlgKind::Custom, 40, 6, 45, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 90, 8, 8, 8, "Y", 0},
    {19003, VDlgKind::Custom, 100, 6, 45, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 24, 30, 8, "傾き", 0},
    {19004, VDlgKind::Custom, 40, 22, 45, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 40, 30, 8, "ﾋﾟｯﾁX", 0},
    {19005, VDlgKind::Custom, 40, 38, 45, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 90, 40, 8, 8, "Y", 0},
    {19008, VDlgKind::Custom, 100, 38, 45, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 7, 56, 60, 8, "スナップ分割数X", 0},
    {19009, VDlgKind::Custom, 70, 54, 25, 12, nullptr, kBox},
    {VDLG_NOID, VDlgKind::Static, 100, 56, 8, 8, "Y", 0},
    {19010, VDlgKind::Custom, 110, 54, 25, 12, nullptr, kBox},
    {SETGRID_ALWAYS, VDlgKind::CheckBox, 7, 72, 60, 10, "常時表示", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 86, 208, 122, "線種", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 100, 40, 8, "原点", 0},
    {19013, VDlgKind::Custom, 60, 98, 25, 12, nullptr, kBox},
    {19012, VDlgKind::Custom, 90, 98, 30, 12, nullptr, kColour},
    {19014, VDlgKind::ComboBox, 125, 98, 60, 80, nullptr, VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 10, 116, 40, 8, "ピッチ", 0},
    {19016, VDlgKind::Custom, 60, 114, 25, 12, nullptr, kBox},
    {19015, VDlgKind::Custom, 90, 114, 30, 12, nullptr, kColour},
    {19017, VDlgKind::ComboBox, 125, 114, 60, 80, nullptr, VDS_TABSTOP},
    // Each specified pitch: its check box with the pitch box under it, the look beside both.
    {19018, VDlgKind::CheckBox, 10, 130, 45, 10, "指定ﾋﾟｯﾁ", VDS_TABSTOP},
    {19019, VDlgKind::Custom, 10, 141, 45, 12, nullptr, kBox},
    {19021, VDlgKind::Custom, 60, 136, 25, 12, nullptr, kBox},
    {19020, VDlgKind::Custom, 90, 136, 30, 12, nullptr, kColour},
    {19022, VDlgKind::ComboBox, 125, 136, 60, 80, nullptr, VDS_TABSTOP},
    {19023, VDlgKind::CheckBox, 10, 156, 45, 10, "指定ﾋﾟｯﾁ", VDS_TABSTOP},
    {19024, VDlgKind::Custom, 10, 167, 45, 12, nullptr, kBox},
    {19026, VDlgKind::Custom, 60, 162, 25, 12, nullptr, kBox},
    {19025, VDlgKind::Custom, 90, 162, 30, 12, nullptr, kColour},
    {19027, VDlgKind::ComboBox, 125, 162, 60, 80, nullptr, VDS_TABSTOP},
    {19028, VDlgKind::CheckBox, 10, 182, 45, 10, "指定ﾋﾟｯﾁ", VDS_TABSTOP},
    {19029, VDlgKind::Custom, 10, 193, 45, 12, nullptr, kBox},
    {19031, VDlgKind::Custom, 60, 188, 25, 12, nullptr, kBox},
    {19030, VDlgKind::Custom, 90, 188, 30, 12, nullptr, kColour},
    {19032, VDlgKind::ComboBox, 125, 188, 60, 80, nullptr, VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 160, 5, 50, 14, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 160, 21, 50, 14, "キャンセル", VDS_TABSTOP},
    {19006, VDlgKind::Button, 160, 37, 50, 14, "原点１点", VDS_TABSTOP},
    {19007, VDlgKind::Button, 160, 53, 50, 14, "原点２点", VDS_TABSTOP},
};
const VDlgTemplate kTemplate = VMakeDlgTemplate(216, 211, "グリッド設定", "MS Shell Dlg", 8, 0, kItems);

// The property holds the value that is read back, and the style sheet makes it visible, so the two
// must be set together. A COLORREF has red in its low byte: 0x0000FF paints rgb(255,0,0).
void ShowColour(QPushButton* b, COLORREF c)
{
    b->setProperty("colour", static_cast<unsigned>(c));
    b->setStyleSheet(
        QStringLiteral("background-color: rgb(%1,%2,%3);").arg(GetRValue(c)).arg(GetGValue(c)).arg(GetBValue(c)));
}

} // namespace

SetGridDlg::SetGridDlg(SetGridBlock* block, int autoPos, CWnd* parent)
    : VSetupDlg(kTemplate, parent, autoPos), m_block(block)
{}

QWidget* SetGridDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // The sunken style is the one mark that separates a colour picker from a number box, which the
    // base class creates.
    if (!(item.style & VDS_SUNKEN)) return VSetupDlg::CreateCustomControl(item, parent);
    auto* b = new QPushButton(parent);
    // A copy for the click handler, which runs long after the item reference of this call has
    // ended.
    const int id = item.id;
    QObject::connect(b, &QPushButton::clicked, this, [this, id] { PickColour(id); });
    return b;
}

COLORREF SetGridDlg::GetColour(int id) const
{
    // A missing control gives 0, which is black, and so does a button whose property has not been
    // set.
    QWidget* w = GetDlgItem(id);
    return w ? static_cast<COLORREF>(w->property("colour").toUInt()) : 0;
}

void SetGridDlg::SetColour(int id, COLORREF c)
{
    if (auto* b = dynamic_cast<QPushButton*>(GetDlgItem(id))) ShowColour(b, c);
}

void SetGridDlg::PickColour(int id)
{
    // c is both the starting colour and the place for the result. When the chooser returns false
    // the button keeps its colour.
    COLORREF c = GetColour(id);
    if (VColorChooser(this, c, &c)) SetColour(id, c);
}

BOOL SetGridDlg::OnInitDialog()
{
    VSetupDlg::OnInitDialog();
    Tips({{IDOK, "グリッド設定をします"},
          {IDCANCEL, "キャンセルをします"},
          {19006, "基準点をカーソル処理にて指定します"},
          {19007, "基準点と方向角をカーソル処理にて指定します"}});
    VCadGridPrm& g = m_block->grid;
    VCadGridColPrm& c = m_block->look;
    // SetDouble gets the address of the block's field and not its value. Accept has no step for
    // these boxes, so a new one added here needs no line there, while one set by value does.
    const std::pair<int, double*> doubles[] = {{19002, &g.orgX},
                                               {19003, &g.orgY},
                                               {19005, &g.pitchX},
                                               {19008, &g.pitchY},
                                               {19019, &c.interval[0].interval},
                                               {19024, &c.interval[1].interval},
                                               {19029, &c.interval[2].interval}};
    for (const auto& [id, v] : doubles) {
        Edit(id)->SetInitDouble(-10000000000.0, 10000000000.0, 3, -1);
        Edit(id)->SetDouble(v);
    }
    Edit(19004)->SetInitAngle(4, -1);
    Edit(19004)->SetAngle(&g.angle);
    // The divisions are set by value, so Accept has to read them back. Its cast to BYTE relies on
    // the range of 1 to 100.
    Edit(19009)->SetInitInt(1, 100);
    Edit(19009)->SetInt(g.divX);
    Edit(19010)->SetInitInt(1, 100);
    Edit(19010)->SetInt(g.divY);
    // These three arrays follow the row order of kLooks. A change of order there has to be made
    // here and in Accept as well.
    std::int32_t* widths[5] = {&c.axis.width, &c.normal.width, &c.interval[0].width, &c.interval[1].width,
                               &c.interval[2].width};
    const COLORREF colours[5] = {c.axis.color, c.normal.color, c.interval[0].color, c.interval[1].color,
                                 c.interval[2].color};
    const std::int32_t styles[5] = {c.axis.style, c.normal.style, c.interval[0].style, c.interval[1].style,
                                    c.interval[2].style};
    for (int i = 0; i < 5; ++i) {
        Edit(kLooks[i].width)->SetInitInt(1, 10);
        Edit(kLooks[i].width)->SetInt(reinterpret_cast<int*>(widths[i]));
        SetColour(kLooks[i].colour, colours[i]);
        if (QComboBox* list = Combo(kLooks[i].style)) {
            for (const char* s : kStyles) list->addItem(VToQString(s));
            // A stored style outside 0 to 4 is shown as 実線, index 0, and Accept then stores that
            // 0.
            list->setCurrentIndex(styles[i] >= 0 && styles[i] < 5 ? styles[i] : 0);
        }
    }
    for (int e = 0; e < 3; ++e) {
        SetChecked(kEntryCheck[e], c.interval[e].on);
        // Has to follow SetChecked, because EnableEntry takes its state from the check box.
        EnableEntry(e);
    }
    SetChecked(SETGRID_ALWAYS, (g.flag2 & 0x02) ? 1 : 0);
    return TRUE;
}

void SetGridDlg::EnableEntry(int e)
{
    const bool on = IsChecked(kEntryCheck[e]) != 0;
    // The first two looks have no check box, hence the + 2: entry 1 switches 19026, 19025 and
    // 19027 together with pitch box 19024.
    for (int id : {kLooks[e + 2].width, kLooks[e + 2].colour, kLooks[e + 2].style, kEntryPitch[e]}) Enable(id, on);
}

bool SetGridDlg::Accept()
{
    VCadGridPrm& g = m_block->grid;
    VCadGridColPrm& c = m_block->look;
    g.divX = static_cast<BYTE>(Edit(19009)->GetInt());
    g.divY = static_cast<BYTE>(Edit(19010)->GetInt());
    // Axis and normal can share an array of pens; the intervals are reached by i - 2, so row 3
    // goes to interval[1].
    VCadGridPen* pens[2] = {&c.axis, &c.normal};
    // Colour and style are stored for unticked pitches too, so the look is kept for when the pitch
    // is switched on again. The widths are not touched here.
    for (int i = 0; i < 5; ++i) {
        const COLORREF colour = GetColour(kLooks[i].colour);
        const int style = Combo(kLooks[i].style) ? Combo(kLooks[i].style)->currentIndex() : 0;
        if (i < 2) {
            pens[i]->color = colour;
            pens[i]->style = style;
        } else {
            c.interval[i - 2].color = colour;
            c.interval[i - 2].style = style;
        }
    }
    for (int e = 0; e < 3; ++e) c.interval[e].on = static_cast<BYTE>(IsChecked(kEntryCheck[e]));
    return true;
}

BOOL SetGridDlg::OnCommand(UINT id)
{
    switch (id) {
    // The two pick buttons end the dialog with codes of their own, which RunSetGridDlg hands to
    // the caller.
    case 19006: EndWith(SETGRID_PICK1); return TRUE;
    case 19007: EndWith(SETGRID_PICK2); return TRUE;
    case SETGRID_ALWAYS:
        // Changes bit 0x02 and keeps the others: clearing it turns 0x07 into 0x05. The block is
        // changed right away, without waiting for OK.
        if (IsChecked(SETGRID_ALWAYS))
            m_block->grid.flag2 |= 0x02;
        else
            m_block->grid.flag2 &= static_cast<BYTE>(~0x02);
        return TRUE;
    case 19018: EnableEntry(0); return TRUE;
    case 19023: EnableEntry(1); return TRUE;
    case 19028: EnableEntry(2); return TRUE;
    default: return VSetupDlg::OnCommand(id);
    }
}

int RunSetGridDlg(SetGridBlock* block, int autoPos, CWnd* parent)
{
    SetGridDlg dlg(block, autoPos, parent);
    // GetResult tells OK from the two picks; a close other than IDOK gives SETGRID_CANCEL.
    return dlg.DoModal() == IDOK ? dlg.GetResult() : SETGRID_CANCEL;
}
