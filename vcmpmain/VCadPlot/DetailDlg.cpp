/*
 * Edits print attributes on a working copy of plain ints. The base constructor reads the fields
 * into that copy, the button samples and the picker work on it, and OnOK writes it back before it
 * takes the number boxes. The derived dialogs supply a template and a table tying button ids to
 * fields, and DetailLDlg adds two edit boxes for text sizes. The fields are held by pointer, so
 * the caller's block has to outlive the dialog.
 */
#include "DetailDlg.h"

#include "VCadDraw.h"
#include "VCadPlotJkn.h"
#include "VCmdCalcJknDlgUtil.h"
#include "VCmdCalcPrintOut.h"
#include "VEdit.h"

#include <QAbstractButton>

namespace {

// Ids of the two number boxes, shared by the template, CreateCustomControl, OnInitDialog and
// TakeNumbers.
constexpr int kPageSize = 15031;
constexpr int kDateSize = 15030;

int Read(const VPrintDetailBase::Attr& a)
{
    switch (a.kind) {
    case 0: return a.field->pen;
    // Mode 1 shows textColor; modes 0 and 2 show color. The mode has no effect on the other kinds.
    case 1: return a.text == 1 ? a.field->textColor : a.field->color;
    case 2: return a.field->line;
    default: return a.field->font;
    }
}

void Write(const VPrintDetailBase::Attr& a, int v)
{
    // The casts keep the low bits: 300 would be stored as 44 in a byte field, while a font has 16
    // bits.
    switch (a.kind) {
    case 0: a.field->pen = static_cast<BYTE>(v); break;
    case 1:
        a.field->color = static_cast<BYTE>(v);
        // The two colour bytes of a text may differ on entry. With color 3 and textColor 7 in mode
        // 1 the button shows 7, and OK stores 7 in both even if nothing was picked.
        if (a.text) a.field->textColor = static_cast<BYTE>(v);
        break;
    case 2: a.field->line = static_cast<BYTE>(v); break;
    default: a.field->font = static_cast<std::uint16_t>(v); break;
    }
}

// The button ids must agree with the table in DetailDlg's constructor. A button missing from that
// table keeps its caption, and its click goes to the base class.
const VDlgItem kItems3002[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 4, 4, 190, 34, "図枠線", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 14, 56, 8, "ペン", VDS_CENTER},
    {15014, VDlgKind::Button, 10, 22, 56, 12, "ペン", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 70, 14, 56, 8, "色", VDS_CENTER},
    {15012, VDlgKind::Button, 70, 22, 56, 12, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 130, 14, 58, 8, "線種", VDS_CENTER},
    {15013, VDlgKind::Button, 130, 22, 58, 12, "線種", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 42, 190, 34, "図枠文字", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 52, 56, 8, "ペン", VDS_CENTER},
    {15018, VDlgKind::Button, 10, 60, 56, 12, "ペン", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 70, 52, 56, 8, "色", VDS_CENTER},
    {15015, VDlgKind::Button, 70, 60, 56, 12, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 130, 52, 58, 8, "フォント", VDS_CENTER},
    {15016, VDlgKind::Button, 130, 60, 58, 12, "フォント", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 80, 190, 34, "方位", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 90, 56, 8, "ペン", VDS_CENTER},
    {15021, VDlgKind::Button, 10, 98, 56, 12, "ペン", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 70, 90, 56, 8, "色", VDS_CENTER},
    {15019, VDlgKind::Button, 70, 98, 56, 12, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 130, 90, 58, 8, "線種", VDS_CENTER},
    {15020, VDlgKind::Button, 130, 98, 58, 12, "線種", VDS_TABSTOP},
    {IDOK, VDlgKind::Button, 202, 6, 52, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 202, 26, 52, 16, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate3002 = VMakeDlgTemplate(259, 121, "詳細", "ＭＳ ゴシック", 10, 0, kItems3002);

// Several ids also occur in the other template but stand for different fields here, as
// DetailLDlg's own table decides. The two Custom items get their widgets from CreateCustomControl.
const VDlgItem kItems3004[] = {
    {VDLG_NOID, VDlgKind::GroupBox, 4, 4, 282, 34, "ページ", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 14, 56, 8, "ペン", VDS_CENTER},
    {15014, VDlgKind::Button, 10, 22, 56, 12, "ペン", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 70, 14, 56, 8, "色", VDS_CENTER},
    {15012, VDlgKind::Button, 70, 22, 56, 12, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 130, 14, 58, 8, "フォント", VDS_CENTER},
    {15029, VDlgKind::Button, 130, 22, 58, 12, "フォント", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 194, 14, 50, 8, "文字サイズ", VDS_CENTER},
    {kPageSize, VDlgKind::Custom, 194, 22, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER},
    {VDLG_NOID, VDlgKind::Static, 248, 24, 14, 8, "mm", 0},
    {VDLG_NOID, VDlgKind::GroupBox, 4, 42, 282, 34, "日付", 0},
    {VDLG_NOID, VDlgKind::Static, 10, 52, 56, 8, "ペン", VDS_CENTER},
    {15018, VDlgKind::Button, 10, 60, 56, 12, "ペン", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 70, 52, 56, 8, "色", VDS_CENTER},
    {15015, VDlgKind::Button, 70, 60, 56, 12, "色", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 130, 52, 58, 8, "フォント", VDS_CENTER},
    {15016, VDlgKind::Button, 130, 60, 58, 12, "フォント", VDS_TABSTOP},
    {VDLG_NOID, VDlgKind::Static, 194, 52, 50, 8, "文字サイズ", VDS_CENTER},
    {kDateSize, VDlgKind::Custom, 194, 60, 50, 12, nullptr, VDS_TABSTOP | VDS_BORDER},
    {VDLG_NOID, VDlgKind::Static, 248, 62, 14, 8, "mm", 0},
    {IDOK, VDlgKind::Button, 294, 6, 52, 16, "OK", VDS_TABSTOP | VDS_DEFAULT},
    {IDCANCEL, VDlgKind::Button, 294, 26, 52, 16, "キャンセル", VDS_TABSTOP},
};
const VDlgTemplate kTemplate3004 = VMakeDlgTemplate(351, 83, "詳細", "ＭＳ ゴシック", 10, 0, kItems3004);

} // namespace

VPrintDetailBase::VPrintDetailBase(const VDlgTemplate& t, const VGdbAttr* tables, std::vector<Attr> attrs, CWnd* parent)
    : VCadDlgBase(t, parent), m_pTables(tables), m_Attrs(std::move(attrs))
{
    // Sized in full before the loop, because the themes are given the addresses of these elements;
    // growing the vector later could move them and leave the themes with dangling pointers.
    m_Value.resize(m_Attrs.size());
    for (size_t i = 0; i < m_Attrs.size(); ++i) {
        m_Value[i] = Read(m_Attrs[i]);
        m_Theme.push_back(std::make_unique<VCadAttrButtonTheme>(tables, m_Attrs[i].kind, &m_Value[i]));
    }
}

VPrintDetailBase::~VPrintDetailBase() = default;

int VPrintDetailBase::Value(int id) const
{
    for (size_t i = 0; i < m_Attrs.size(); ++i)
        if (m_Attrs[i].id == id) return m_Value[i];
    // An id without an attribute gives -1.
    return -1;
}

// Changes the working copy alone: the field waits for OK, and the button is not repainted here. An
// unknown id is ignored.
void VPrintDetailBase::SetValue(int id, int value)
{
    for (size_t i = 0; i < m_Attrs.size(); ++i)
        if (m_Attrs[i].id == id) m_Value[i] = value;
}

BOOL VPrintDetailBase::OnInitDialog()
{
    VCadDlgBase::OnInitDialog();
    for (size_t i = 0; i < m_Attrs.size(); ++i)
        if (auto* b = GetDlgButton(m_Attrs[i].id)) {
            // Only the sample shows.
            b->setText(QString());
            // The theme at index i reads the value at index i, so the three vectors must keep the
            // same order.
            m_Theme[i]->Attach(b);
        }
    return TRUE;
}

BOOL VPrintDetailBase::OnCommand(UINT id)
{
    for (size_t i = 0; i < m_Attrs.size(); ++i) {
        if (m_Attrs[i].id != static_cast<int>(id)) continue;
        // The picker is given the address of the working value, so a choice can still be dropped
        // with Cancel. Ids without an attribute, such as that of Cancel, go on to the base class.
        VCmdCalcJknPickAttr(GetDlgButton(m_Attrs[i].id), m_Attrs[i].kind, m_pTables, &m_Value[i]);
        return TRUE;
    }
    return VCadDlgBase::OnCommand(id);
}

void VPrintDetailBase::OnOK()
{
    // Enter in a number box moves the focus on; only OK itself stores.
    if (focusWidget() != GetDlgItem(IDOK)) {
        focusNextChild();
        return;
    }
    // All fields are filled before EndDialog, so the caller finds them complete when the dialog
    // reports IDOK.
    for (size_t i = 0; i < m_Attrs.size(); ++i) Write(m_Attrs[i], m_Value[i]);
    TakeNumbers();
    EndDialog(IDOK);
}

// A row holds button id, kind, field and text mode. The SEAattr rows alone use mode 1, so their
// colour goes into both bytes, while LEAattr and HEAattr keep their textColor. The parameter block
// is dereferenced at once and must not be null.
DetailDlg::DetailDlg(VCadPlotCalcPrm* prm, CWnd* parent)
    : VPrintDetailBase(kTemplate3002, prm->draw.GetVGdbAttr(),
                       {{15014, 0, &prm->LEAattr, 0},
                        {15012, 1, &prm->LEAattr, 0},
                        {15013, 2, &prm->LEAattr, 0},
                        {15018, 0, &prm->SEAattr, 1},
                        {15015, 1, &prm->SEAattr, 1},
                        {15016, 3, &prm->SEAattr, 1},
                        {15021, 0, &prm->HEAattr, 0},
                        {15019, 1, &prm->HEAattr, 0},
                        {15020, 2, &prm->HEAattr, 0}},
                       parent),
      m_pPrm(prm)
{}

// A null draw is accepted and passes null tables on, but jkn must be valid. The LEAattr colour is
// shown from color (mode 2) and the SEAattr colour from textColor (mode 1); OK writes both bytes
// in either case.
DetailLDlg::DetailLDlg(VCadPlotListJkn* jkn, VCadDraw* draw, CWnd* parent)
    : VPrintDetailBase(kTemplate3004, draw ? draw->GetVGdbAttr() : nullptr,
                       {{15014, 0, &jkn->LEAattr, 1},
                        {15012, 1, &jkn->LEAattr, 2},
                        {15029, 3, &jkn->LEAattr, 1},
                        {15018, 0, &jkn->SEAattr, 1},
                        {15015, 1, &jkn->SEAattr, 1},
                        {15016, 3, &jkn->SEAattr, 1}},
                       parent),
      m_pJkn(jkn), m_pDraw(draw)
{}

QWidget* DetailLDlg::CreateCustomControl(const VDlgItem& item, QWidget* parent)
{
    // The edit box is created as a child of the given parent, which by Qt's rules deletes it.
    // Other items get null.
    if (item.id == kPageSize || item.id == kDateSize) return new VEdit(parent);
    return nullptr;
}

BOOL DetailLDlg::OnInitDialog()
{
    VPrintDetailBase::OnInitDialog();
    // Box 15031 is filled from LEStrSize and box 15030 from SEStrSize. TakeNumbers uses the same
    // pairing on the way back; changing one without the other would swap the sizes.
    for (int id : {kPageSize, kDateSize})
        if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(id))) {
            e->SetInitDouble(0.01, 10000.0, 2, -1);
            e->SetDouble(id == kPageSize ? m_pJkn->LEStrSize : m_pJkn->SEStrSize);
        }
    return TRUE;
}

void DetailLDlg::TakeNumbers()
{
    // Reached from OnOK alone, so Cancel keeps the old sizes. If a box is absent or of another
    // class, the cast gives null and its field stays as it was.
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kPageSize))) m_pJkn->LEStrSize = e->GetDouble();
    if (auto* e = dynamic_cast<VEdit*>(GetDlgItem(kDateSize))) m_pJkn->SEStrSize = e->GetDouble();
}
