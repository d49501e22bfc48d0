#pragma once
// A dialog whose controls follow its size by anchors and whose size and position are kept by name
// in the user's settings. An anchor is a point of the dialog as fractions of its width and height:
// when the dialog grows by (dx, dy), a control's top-left corner moves by its first anchor times
// (dx, dy) and its bottom-right corner by its second. The size the dialog is created with is its
// smallest.

#include "VCadDialog.h"

#include <QPointF>

using VCadResizePoint = QPointF;
inline const VCadResizePoint VSZ_TOP_LEFT(0.0, 0.0);
inline const VCadResizePoint VSZ_TOP_CENTER(0.5, 0.0);
inline const VCadResizePoint VSZ_TOP_RIGHT(1.0, 0.0);
inline const VCadResizePoint VSZ_MIDDLE_LEFT(0.0, 0.5);
inline const VCadResizePoint VSZ_MIDDLE_CENTER(0.5, 0.5);
inline const VCadResizePoint VSZ_MIDDLE_RIGHT(1.0, 0.5);
inline const VCadResizePoint VSZ_BOTTOM_LEFT(0.0, 1.0);
inline const VCadResizePoint VSZ_BOTTOM_CENTER(0.5, 1.0);
inline const VCadResizePoint VSZ_BOTTOM_RIGHT(1.0, 1.0);

class VCadResizeDialog : public VCadDialog {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCadResizeDialog)
public:
    VCadResizeDialog(UINT templateId, CWnd* parent);
    VCadResizeDialog(const VDlgTemplate& t, CWnd* parent);
    // The dialog keeps the table it is given, so a temporary one would be read after it is gone.
    VCadResizeDialog(VDlgTemplate&&, CWnd*) = delete;
    ~VCadResizeDialog() override;

    // Anchors the control (by id, or a window made by the dialog); FALSE when there is no such control.
    BOOL SetResize(int id, const VCadResizePoint& topLeft, const VCadResizePoint& bottomRight);
    BOOL SetResize(QWidget* control, const VCadResizePoint& topLeft, const VCadResizePoint& bottomRight);
    // Size and position stored under name; a missing or unusable value leaves the dialog as it is.
    BOOL LoadPlacement(const CString& name);
    BOOL SavePlacement(const CString& name);
    // Loads now and saves under the same name when the dialog is destroyed.
    void AutoLoadPlacement(const CString& name);

protected:
    // Takes the size the dialog was built with as its smallest and as the base of the anchors.
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Data;
    std::unique_ptr<Data> m_r;

    void Layout();
};

// The settings section of the placements kept by name.
constexpr const char* VCADRESIZE_PLACEMENT_SECTION = "WNDPLACEMENT";
