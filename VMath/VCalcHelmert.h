#pragma once
// Weighted four-parameter Helmert (similarity) fit over point pairs: centroids, rotation angle,
// scale ("距離比率") and root-mean-square residuals; the applied scale can be held fixed.

#include "VCalcPairList.h"

struct VCalcHelmertRec {
    double x; // source
    double y;
    double x2; // target
    double y2;
    double weight;
};

class VCalcHelmert {
public:
    int m_IsFixRatio = 0; // apply m_FixRatio in place of the fitted scale
    double m_FixRatio = 1;
    double m_A = 0; // s·cos θ of the free fit
    double m_B = 0; // s·sin θ of the free fit
    double m_RmsX = 0;
    double m_RmsY = 0;
    double m_SrcCentX = 0; // weighted centroids
    double m_SrcCentY = 0;
    double m_DstCentX = 0;
    double m_DstCentY = 0;
    double m_Angle = 0; // θ, in (−π/2, 3π/2]
    double m_Ratio = 0; // s
    double m_Q = 0;     // applied sine part
    double m_P = 0;     // applied cosine part

    VCalcHelmert() = default;
    virtual ~VCalcHelmert() = default;
    VCalcHelmert(const VCalcHelmert&) = delete;
    VCalcHelmert& operator=(const VCalcHelmert&) = delete;

    int Init(int capacity);
    int ClearRec();
    int GetRecNum() const;
    int AddRec(const double& x, const double& y, const double& x2, const double& y2, const double& weight);
    int AddRec(const VCalcHelmertRec& r);
    const VCalcHelmertRec* GetRec(int i) const;
    VCalcHelmertRec* Rec(int i);
    int DelRec(int i);
    // 1 when fitted. 0 for no pairs, a negative or non-finite weight or coordinate, weights that add
    // up to nothing, or no residual weight; nothing is stored in the first three cases.
    int CalcPrm();
    int CalcHelmert(const double& x, const double& y, double* x2, double* y2);

private:
    VCalcPairList<VCalcHelmertRec> m_list;
};
