#pragma once
// Coloured point clouds as images seen from above: every point a small filled square of its
// colour at a fixed number of pixels per unit, the cloud's area cut into tiles of about the chosen
// image size, each tile an image record on its ground rectangle, all placed in one undo job. The
// first record keeps the point file and the height filter, which the 3D output reads back.

#include "CFileOpenDlg.h"
#include "CString.h"
#include "VTypes.h"

class VDocMgr;

// The tile side in pixels of a size choice (0 to 3).
int VPointCloudTileSide(int sizeType);

// How the cloud's bounds map to pixels and tiles.
struct VPointCloudGrid {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    double scale = 1;
    int width = 0, height = 0; // the whole image in pixels
    int nx = 1, ny = 1;        // tiles across and down
    int tileW = 0, tileH = 0;  // a tile in pixels

    int Count() const { return nx * ny; }
    // The tile index (column + nx * row) of a point and its pixel within that tile.
    int TileOf(const double& x, const double& y, int* u, int* v) const;
    // The tile's rectangle on the ground: its first corner and its size.
    void Ground(int tile, double* x, double* y, double* w, double* h) const;
};

// 0 when the image of the bounds at that scale is too large to address.
int VPointCloudMakeGrid(const double& minX, const double& minY, const double& maxX, const double& maxY,
                        const double& scale, int tileSide, VPointCloudGrid* grid);
// The colour a point is drawn in: black and white exchanged, so that both show on the paper.
COLORREF VPointCloudColor(BYTE r, BYTE g, BYTE b);
// Whether the height filter keeps a point at height z.
bool VPointCloudKeeps(const VPointCloudPrm& prm, const double& z);

// The images of the point file placed in one undo job "画像配置", with the messages of the outcome;
// the number of records placed.
int VImagePointCloudPlace(VDocMgr* manager, const CString& path, const VPointCloudPrm& prm);
// The command: the file and its settings asked for, then placed.
void VImagePointCloudToImage(VDocMgr* manager);
