#pragma once
// Least-squares six-parameter affine fit over point pairs: x′ = a·x + b·y + x0, y′ = c·x + d·y + y0.

#include "VCalcPairList.h"

struct VCalcAffineRec {
    double x; // source
    double y;
    double x2; // target
    double y2;
};

class VCalcAffine {
public:
    double a = 0;
    double b = 0;
    double c = 0;
    double d = 0;
    double x0 = 0;
    double y0 = 0;

    VCalcAffine() = default;
    virtual ~VCalcAffine() = default;
    VCalcAffine(const VCalcAffine&) = delete;
    VCalcAffine& operator=(const VCalcAffine&) = delete;

    int Init(int capacity);
    int ClearRec();
    int GetRecNum() const;
    int AddRec(const double& x, const double& y, const double& x2, const double& y2);
    int AddRec(const VCalcAffineRec& r);
    const VCalcAffineRec* GetRec(int i) const;
    VCalcAffineRec* Rec(int i);
    int DelRec(int i);
    // 1 when fitted; 0 when the pairs do not determine the six parameters (some may then be set).
    int CalcPrm();
    int CalcAffine(const double& x, const double& y, double* x2, double* y2);

private:
    VCalcPairList<VCalcAffineRec> m_list;
};
