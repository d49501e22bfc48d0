/*
 * Feeds eight stored pixel offsets, an x and y for each of the four corners, into the trapezoid
 * warp that the preview base class asks for through Compute. The constructor reads the offsets and
 * the preview switch from the registry and the destructor writes them back. The dialog edits
 * m_data directly, so Compute sees its current values.
 */
#include "VCadOpsImageChg4Hosei.h"

#include "VImageBitmap.h"
#include "VImgCorrect.h"
#include "VImgRegValue.h"

#include <algorithm>

namespace {

const char* const kEntry = "VCadOpsImageChg4Hosei";
const char* const kNames[8] = {"Chg4HoseiX1", "Chg4HoseiY1", "Chg4HoseiX2", "Chg4HoseiY2",
                               "Chg4HoseiX3", "Chg4HoseiY3", "Chg4HoseiX4", "Chg4HoseiY4"};

} // namespace

VCadOpsImageChg4Hosei::VCadOpsImageChg4Hosei(VDocMgr* manager) : VImgPreviewCmd(manager, "台形歪み補正", "台形歪み補正")
{
    m_data.man = manager;
    // A stored offset beyond what the dialog can show is taken at its limit.
    for (int i = 0; i < 8; ++i) *m_data.Offset(i) = std::clamp(VImgGetRegInt(kEntry, kNames[i], 0), -500, 500);
    m_data.IsDispSw = VImgGetRegInt(kEntry, "IsDispSw", 1) ? 1 : 0;
}

// The window is destroyed before its object is released, and both go before m_data, which the
// dialog points to.
VCadOpsImageChg4Hosei::~VCadOpsImageChg4Hosei()
{
    if (m_dlg) m_dlg->DestroyWindow();
    m_dlg.reset();
    for (int i = 0; i < 8; ++i) VImgSetRegInt(kEntry, kNames[i], *m_data.Offset(i));
    VImgSetRegInt(kEntry, "IsDispSw", m_data.IsDispSw);
}

std::unique_ptr<VImageBitmap> VCadOpsImageChg4Hosei::Compute(const cv::Mat& src, int bitsPixel)
{
    const int offsets[8] = {m_data.Chg4HoseiX1, m_data.Chg4HoseiY1, m_data.Chg4HoseiX2, m_data.Chg4HoseiY2,
                            m_data.Chg4HoseiX3, m_data.Chg4HoseiY3, m_data.Chg4HoseiX4, m_data.Chg4HoseiY4};
    // Passing the source's own columns and rows keeps the pixel size unchanged.
    return VImgWarpTrapezoid(src, offsets, src.cols, src.rows, bitsPixel);
}

void VCadOpsImageChg4Hosei::ShowDialog() { ShowModeless(m_dlg, &m_data); }

void VCadOpsImageChg4Hosei::HideDialog()
{
    if (m_dlg) m_dlg->hide();
}
