/*
 * Keeps the header texts and the area unit of the compass closing traverses in step between the
 * combo boxes, the element and the histories. The constructor loads the histories, InitGrids fills
 * and connects the boxes, and each accepted text goes to the element first, then to its history,
 * then back into the box. The destructor writes the histories back.
 */
#include "TravDlg.h"

#include "VDocMgr.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

CString Entry(int k)
{
    // Read and Write share these keys, so k = 0 to 4 must keep mapping to Item0 to Item4.
    CString e;
    e.Format("Item%d", k);
    return e;
}

} // namespace

VTravHeaderDlg::VTravHeaderDlg(const VDlgTemplate& t, std::unique_ptr<VTravData> elm) : VTravDlg(t, std::move(elm))
{
    for (int k = 0; k < 6; ++k) {
        m_hist[k] = std::make_unique<VCadTextRec>(20);
        if (k < 5 && Desc().headerSection) m_hist[k]->Read(Desc().headerSection, Entry(k));
    }
}

VTravHeaderDlg::~VTravHeaderDlg()
{
    // The description is reached through the element, which the base class still holds while this
    // body runs.
    for (int k = 0; k < 5; ++k)
        if (Desc().headerSection) m_hist[k]->Write(Desc().headerSection, Entry(k));
}

void VTravHeaderDlg::FillHeaderBox(int k)
{
    auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
    if (!box) return;
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < m_hist[k]->GetNum(); ++i) box->addItem(VToQString(m_hist[k]->GetText(i)));
    // Set last, because adding the first item to an empty combo box makes that item the current
    // text.
    box->setEditText(VToQString(Elm().header[k]));
}

void VTravHeaderDlg::TakeHeaderText(int k)
{
    auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
    if (!box || k < 0 || k > 5) return;
    Elm().header[k] = VFromQString(box->currentText());
    // An emptied box clears the element's text but adds no blank entry to the history.
    if (!Elm().header[k].IsEmpty()) m_hist[k]->AddText(Elm().header[k]);
    FillHeaderBox(k);
}

void VTravHeaderDlg::OnAreaUnit(int index)
{
    // Any other index, such as -1 for no selection, leaves the unit as it was.
    if (index == 0) Elm().flags &= static_cast<BYTE>(~TRAV_FLAG_HA);
    if (index == 1) Elm().flags |= TRAV_FLAG_HA;
    ShowPrecision();
}

void VTravHeaderDlg::InitGrids()
{
    VTravDlg::InitGrids();
    for (int k = 0; k < 6; ++k) {
        // A text already held by the element joins the history before the box is filled, so it can
        // be picked again.
        if (!Elm().header[k].IsEmpty()) m_hist[k]->AddText(Elm().header[k]);
        FillHeaderBox(k);
        auto* box = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_HEADER0 + k);
        if (!box) continue;
        // The text counts once the box is left; picking an entry of the history counts at once.
        if (QLineEdit* edit = box->lineEdit())
            connect(edit, &QLineEdit::editingFinished, this, [this, k] { TakeHeaderText(k); });
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, k](int) { TakeHeaderText(k); });
    }
    if (auto* unit = VGetDlgItemAs<QComboBox>(this, TRAVDLG_ID_AREAUNIT)) {
        const QSignalBlocker block(unit);
        unit->clear();
        unit->addItem(VToQString("㎡"));
        unit->addItem(VToQString("ha"));
        unit->setCurrentIndex((Elm().flags & TRAV_FLAG_HA) ? 1 : 0);
        // Connected after the index is set, so showing the stored unit does not run OnAreaUnit.
        connect(unit, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { OnAreaUnit(i); });
    }
    ShowPrecision();
}

void VTravHeaderDlg::ShowPrecision()
{
    VTravDlg::ShowPrecision();
    // Guards the cast below: other summaries have no area to show.
    if (Desc().summary != VTRAV_SUMMARY_CLOSED) return;
    VSetDlgItemText(this, TRAVDLG_ID_AREA, static_cast<VTravCPData&>(Elm()).AreaText());
}
