#pragma once
// The eyedropper: a picked element's layer, attributes, face and text settings become the current
// ones; with a selection each pick also paints them onto the selected figures.

#include "VSetupCmd.h"

#include <memory>

class QCursor;

class VCadSyringe : public VSetupCmd {
public:
    explicit VCadSyringe(VDocMgr* manager);
    ~VCadSyringe() override;

    void Begin() override;
    void End() override;
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override;
    void ButtonMouseMoveRun(UINT id) override;

private:
    void ShowCursor();
    std::unique_ptr<QCursor> m_cursor;
};
