#pragma once
// Several selected images merged into one new image over their common extent, drawn as the drawing
// shows them (6), or drawn again in passes that shrink each image about its centre so that where
// images overlap the centre of each one wins (24). The new image takes the first image's place.

#include "CSize.h"
#include "VCadDlgBase.h"

class VCadOpsEvent;
class VCBuff;
class VDocMgr;
class VGdbRec;
class VCImage;

#include <vector>

constexpr int GOUSEIDLG_COUNT = 21056;
constexpr int GOUSEIDLG_SCALE = 21052;

struct VImageGouseiPrm {
    int count = 30;
    double scale = 0.8;
};

class GouseiDlg : public VCadDlgBase {
    Q_OBJECT
public:
    GouseiDlg(VImageGouseiPrm* prm, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void OnOK() override;

private:
    VImageGouseiPrm* m_prm;
};

VCadOpsEvent* VImageGousei(VDocMgr* manager);
VCadOpsEvent* VImageGousei2(VDocMgr* manager);

// Walks the tree from rec in list order, appending every selected image it meets once; live
// children only.
void VImageCollectInOrder(VGdbRec* rec, VCBuff* selected, VCBuff* out);
// The composite's resolution for the images: the finest non-1-bit one (all of them when every one
// is 1 bit), scaled by how its pixels are drawn on the paper (through each record's matrix when a
// manager is given), at most 1200; allOneBit says which case held.
CSize VImageGouseiResolution(const std::vector<VCImage*>& images, VDocMgr* manager, bool* allOneBit);
// The next resolution to try after res; (0, 0) past the last.
CSize VImageGouseiLadder(const CSize& res);
