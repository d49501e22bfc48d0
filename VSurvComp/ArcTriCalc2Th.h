#pragma once
// The figure of a circular arc and the right triangle under it: radius R, central angle th,
// chord g, arc length k, height h, bases a (centre to the foot) and b (foot to the arc's start),
// arc height L. Any two give the other six; the pairs without a closed form are solved for the
// angle by a grid search.

class ArcTriCalc2Th {
public:
    ArcTriCalc2Th();
    virtual ~ArcTriCalc2Th();
    virtual double Residual(const double* first, const double* second, const double* t);
    // 1 with the angle whose residual is least inside the bounds, when that residual is small enough
    // to be a solution; 0 otherwise.
    int Solve(const double& first, const double& second, double* angle);

    double lower;
    double upper;
};

// The solvers of the searched pairs: first and second are the two given values.
class ArcTriCalcKoGen2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcKoTei2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcKoTei2Th2 : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcKoTaka2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcGenKoh2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcTakaKoh2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcTei1Koh2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};
class ArcTriCalcTei2Koh2Th : public ArcTriCalc2Th {
public:
    double Residual(const double* first, const double* second, const double* t) override;
};

// Field ids of the calculator window; both angle fields count as 23067.
constexpr int ARCTRI_R = 23066;
constexpr int ARCTRI_TH = 23067;
constexpr int ARCTRI_G = 23068;
constexpr int ARCTRI_K = 23069;
constexpr int ARCTRI_H = 23070;
constexpr int ARCTRI_A = 23071;
constexpr int ARCTRI_B = 23072;
constexpr int ARCTRI_L = 23073;
constexpr int ARCTRI_DEG = 23074;

struct ArcTriCalcValues {
    double R = 0.0;
    double th = 0.0; // radians
    double g = 0.0;
    double k = 0.0;
    double h = 0.0;
    double a = 0.0;
    double b = 0.0;
    double L = 0.0;
};

// Case number 0..27 of the unordered pair of field ids, -1 when the pair is none.
int ArcTriCalcPairNo(int first, int second);
// Solves the pair and completes all eight values from R and th; 0 (values unchanged) when the pair
// has no solution.
int ArcTriCalcSolvePair(int first, int second, ArcTriCalcValues* v);
