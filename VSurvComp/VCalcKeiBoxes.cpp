/*
 * Fills a dialog's zone, datum and origin controls and reads the choices back. CreateBox supplies
 * the origin boxes, Init sets up choices and formats, and Show and ShowAll put in the values,
 * while TakeZone and TakeDatum compare a choice with the caller's value and write it only when it
 * differs. The histories live in the object: read when it is made, written when it goes, so
 * entries added between are saved only then.
 */
#include "VCalcKeiBoxes.h"

#include "VCalcKeiPrm.h"
#include "VComboBox.h"
#include "VCoveRound.h"
#include "VDialogTemplate.h"
#include "VTextCodec.h"

#include <QSignalBlocker>

namespace {

// In the order of the ids from VCALCKEI_ID_B0 on: id 6012 less 6011 is index 1, "L0Rec". The ids,
// these entries and m_History have to keep the same order.
const char* const kEntries[3] = {"B0Rec", "L0Rec", "SRec"};

} // namespace

VCalcKeiBoxes::VCalcKeiBoxes(const char* section) : m_Section(section)
{
    for (int i = 0; i < 3; ++i) m_History[i].Read(m_Section, kEntries[i]);
}

VCalcKeiBoxes::~VCalcKeiBoxes()
{
    for (int i = 0; i < 3; ++i) m_History[i].Write(m_Section, kEntries[i]);
}

QWidget* VCalcKeiBoxes::CreateBox(const VDlgItem& item, QWidget* parent)
{
    // The zone (6010) and datum (6014) controls lie just outside the range and get null.
    if (item.id < VCALCKEI_ID_B0 || item.id > VCALCKEI_ID_SCALE) return nullptr;
    auto* box = new VComboBox(parent);
    box->setEditable(true);
    return box;
}

void VCalcKeiBoxes::Init(QWidget* dlg, int zone, int datum)
{
    if (auto* z = VGetDlgItemAs<QComboBox>(dlg, VCALCKEI_ID_ZONE)) {
        // Clearing, adding and selecting would each signal a changed index, which a dialog could
        // take for the user's choice.
        const QSignalBlocker block(z);
        z->clear();
        z->addItem(VToQString("原点指定"));
        // The item's index is the zone number itself (9系 at index 9), which TakeZone relies on
        // when it stores the index.
        for (int i = 1; i <= 19; ++i) {
            CString t;
            t.Format("%d系", i);
            z->addItem(VToQString(t));
        }
        z->setCurrentIndex(zone <= 19 ? zone : 0);
    }
    if (auto* d = VGetDlgItemAs<QComboBox>(dlg, VCALCKEI_ID_DATUM)) {
        const QSignalBlocker block(d);
        d->clear();
        d->addItem(VToQString("日本測地系"));
        d->addItem(VToQString("世界測地系"));
        d->setCurrentIndex(datum ? 1 : 0);
    }
    for (int id = VCALCKEI_ID_B0; id <= VCALCKEI_ID_SCALE; ++id) {
        VComboBox* box = Box(dlg, id);
        if (!box) continue;
        if (id == VCALCKEI_ID_SCALE)
            box->SetInitDouble(-1000000.0, 1000000.0, 1, 8);
        else
            box->SetInitAngle(4, 9);
    }
}

VComboBox* VCalcKeiBoxes::Box(const QWidget* dlg, int id) { return VGetDlgItemAs<VComboBox>(dlg, id); }

bool VCalcKeiBoxes::TakeZone(const QWidget* dlg, BYTE* zone, double* b0, double* l0, double* m0)
{
    const auto* box = VGetDlgItemAs<QComboBox>(dlg, VCALCKEI_ID_ZONE);
    const int sel = box ? box->currentIndex() : -1;
    // A missing box or one without a selection gives -1 and counts as no change, as does the zone
    // already set.
    if (sel < 0 || sel > 19 || sel == *zone) return false;
    *zone = static_cast<BYTE>(sel);
    VCalcKeiPrm prm;
    // Going from zone 0 to 9 overwrites the origin and scale; going back to 0 leaves zone 9's
    // numbers there as the start of the own origin.
    if (VCalcGetKeiPrm(*zone, &prm)) {
        *b0 = prm.B0;
        *l0 = prm.L0;
        *m0 = 0.9999;
    }
    return true;
}

bool VCalcKeiBoxes::TakeDatum(const QWidget* dlg, BYTE* datum)
{
    const auto* box = VGetDlgItemAs<QComboBox>(dlg, VCALCKEI_ID_DATUM);
    const int sel = box ? box->currentIndex() : -1;
    // Any datum other than 0 compares as 1, so choosing the second item over a stored 2 changes
    // nothing.
    if (sel < 0 || sel > 1 || sel == (*datum ? 1 : 0)) return false;
    *datum = static_cast<BYTE>(sel);
    return true;
}

void VCalcKeiBoxes::Show(const QWidget* dlg, int id, const double& value) const
{
    VComboBox* box = Box(dlg, id);
    if (!box || id < VCALCKEI_ID_B0 || id > VCALCKEI_ID_SCALE) return;
    const VCadTextRec& rec = m_History[id - VCALCKEI_ID_B0];
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < rec.GetNum(); ++i) box->addItem(VToQString(rec.GetText(i)));
    // Set last, because the first item added to an emptied combo box becomes current and puts its
    // own text in the edit field.
    box->setEditText(VToQString(id == VCALCKEI_ID_SCALE ? ScaleText(value) : AngleText(value)));
}

void VCalcKeiBoxes::ShowAll(const QWidget* dlg, const double& b0, const double& l0, const double& m0, int zone) const
{
    Show(dlg, VCALCKEI_ID_B0, b0);
    Show(dlg, VCALCKEI_ID_L0, l0);
    Show(dlg, VCALCKEI_ID_SCALE, m0);
    for (int id = VCALCKEI_ID_B0; id <= VCALCKEI_ID_SCALE; ++id)
        if (VComboBox* box = Box(dlg, id)) box->setEnabled(zone == 0);
}

CString VCalcKeiBoxes::AngleText(const double& radians)
{
    CString text;
    VCoveRoundAngleToText(radians, 4, 8, text);
    return text;
}

CString VCalcKeiBoxes::ScaleText(const double& m0)
{
    CString text;
    VCoveRoundDoubleToText(m0, -1000000.0, 1000000.0, 1, 8, text);
    return text;
}
