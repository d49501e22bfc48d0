#pragma once
// The plane rectangular zone as the dialogs that set one show it: the datum and zone choices and
// the own origin's three boxes (latitude, longitude, scale factor), each box with its history of
// typed values kept in the user's settings. The dialog keeps what a typed value does to it; this
// fills the controls, shows the values and remembers the histories.

#include "CString.h"
#include "VCadTextRec.h"
#include "VTypes.h"

class QWidget;
class VComboBox;
struct VDlgItem;

// The controls' ids on every such dialog.
enum : int {
    VCALCKEI_ID_ZONE = 6010,
    VCALCKEI_ID_B0 = 6011,
    VCALCKEI_ID_L0 = 6012,
    VCALCKEI_ID_SCALE = 6013,
    VCALCKEI_ID_DATUM = 6014,
};

class VCalcKeiBoxes {
public:
    // The histories of section (entries "B0Rec", "L0Rec" and "SRec"), written back on going.
    explicit VCalcKeiBoxes(const char* section);
    ~VCalcKeiBoxes();
    VCalcKeiBoxes(const VCalcKeiBoxes&) = delete;
    VCalcKeiBoxes& operator=(const VCalcKeiBoxes&) = delete;

    // An origin box is an editable drop-down; null for any other item.
    static QWidget* CreateBox(const VDlgItem& item, QWidget* parent);
    // The zone choice (原点指定, then 1系 to 19系; a zone past 19 shows as 原点指定), the datum
    // choice, and the number formats of the origin boxes, on dlg; no signal is sent.
    static void Init(QWidget* dlg, int zone, int datum);
    static VComboBox* Box(const QWidget* dlg, int id);
    // The zone chosen on dlg into zone, with the zone's origin and the scale factor 0.9999 (zone
    // 0 keeps the own origin); the datum chosen into datum. True when the choice changed it.
    static bool TakeZone(const QWidget* dlg, BYTE* zone, double* b0, double* l0, double* m0);
    static bool TakeDatum(const QWidget* dlg, BYTE* datum);

    // The history of the origin box id (VCALCKEI_ID_B0 to VCALCKEI_ID_SCALE).
    VCadTextRec& History(int id) { return m_History[id - VCALCKEI_ID_B0]; }
    // The box refilled from its history, with the angle (the latitude and longitude boxes) or
    // the scale factor shown.
    void Show(const QWidget* dlg, int id, const double& value) const;
    // All three shown, editable only with the own origin (zone 0).
    void ShowAll(const QWidget* dlg, const double& b0, const double& l0, const double& m0, int zone) const;

    static CString AngleText(const double& radians);
    static CString ScaleText(const double& m0);

private:
    CString m_Section;
    VCadTextRec m_History[3];
};
