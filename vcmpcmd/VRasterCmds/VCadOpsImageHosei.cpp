/*
 * Supplies the preview base with a lens correction driven by m_prm: the constructor fills it from
 * the registry, the dialog is handed its address, Compute reads it, and the destructor stores it
 * again.
 */
#include "VCadOpsImageHosei.h"

#include "VImageBitmap.h"
#include "VImgCorrect.h"
#include "VImgRegValue.h"

#include <algorithm>

namespace {

const char* const kEntry = "VCadOpsImageHosei";

} // namespace

VCadOpsImageHosei::VCadOpsImageHosei(VDocMgr* manager) : VImgPreviewCmd(manager, "画像レンズ歪補正", "画像レンズ歪補正")
{
    m_prm.man = manager;
    // Stored values beyond the dialog's range are taken at its limit; the rotation always starts at 0.
    m_prm.hHosei = std::clamp(VImgGetRegDouble(kEntry, "HHosei", 0.0), -100.0, 100.0);
    m_prm.scale = std::clamp(VImgGetRegDouble(kEntry, "Scale", 0.0), -100.0, 100.0);
    m_prm.isDispSw = VImgGetRegInt(kEntry, "IsDispSw", 1) ? 1 : 0;
}

VCadOpsImageHosei::~VCadOpsImageHosei()
{
    // The dialog was given the address of m_prm, so it goes before the values are stored and the
    // member dies.
    if (m_dlg) m_dlg->DestroyWindow();
    m_dlg.reset();
    VImgSetRegDouble(kEntry, "HHosei", m_prm.hHosei);
    VImgSetRegDouble(kEntry, "Scale", m_prm.scale);
    VImgSetRegInt(kEntry, "IsDispSw", m_prm.isDispSw);
}

std::unique_ptr<VImageBitmap> VCadOpsImageHosei::Compute(const cv::Mat& src, int bitsPixel)
{
    return VImageHoseiLens(src, m_prm.hHosei, m_prm.scale, m_prm.rotate, bitsPixel);
}

void VCadOpsImageHosei::ShowDialog() { ShowModeless(m_dlg, &m_prm); }

void VCadOpsImageHosei::HideDialog()
{
    // Hidden only; m_dlg keeps the window until the destructor.
    if (m_dlg) m_dlg->hide();
}
