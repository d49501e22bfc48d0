#pragma once
// Geoid heights (the geoid above the ellipsoid, metres) interpolated in a grid read from a geoid
// model file: 20° N to 50° N in steps of 1′, 120° E to 150° E in steps of 1.5′.

#include "CString.h"

#include <memory>

class CFile;

class VCalcBLtoGeoidH {
public:
    VCalcBLtoGeoidH();
    virtual ~VCalcBLtoGeoidH();
    VCalcBLtoGeoidH(const VCalcBLtoGeoidH&) = delete;
    VCalcBLtoGeoidH& operator=(const VCalcBLtoGeoidH&) = delete;

    // Loads the model file over the grid; 0 when it cannot be opened or read.
    int Init(const CString& path);
    // B and L in radians. 1 with the height; 0 (height 0) outside the grid or next to a cell without data.
    int GetCalcBLtoGeoidH(const double& B, const double& L, double* height);

    static constexpr int kRows = 1802;    // model rows 0..1800 plus the margin row 0
    static constexpr int kColumns = 1202; // model columns 0..1200 plus the margin column 0
    static constexpr float kNoData = 999.0f;

protected:
    // Interpolation in degrees about the grid origin (lon0, lat0).
    int BILINEAR(double lon, double lat, double lon0, double lat0, float* out);
    int readFile(CFile* file);

private:
    std::unique_ptr<float[]> m_grid;
};

// Writes to target a reduced copy of the model file with only the lines the reader uses.
// 0 when the source cannot be read or the copy cannot be written.
int VCalcBLtoGeoidHSmatFile(const CString& source, const CString& target);
