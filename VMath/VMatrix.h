#pragma once
// The 2D affine transform of the system: x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy.
// Every derived measure goes through the virtual ConvXY, so a derived matrix that changes the point
// conversion gets matching scales and angles.

class CFile;

class VMatrix {
public:
    double m11 = 1.0;
    double m12 = 0.0;
    double m21 = 0.0;
    double m22 = 1.0;
    double dx = 0.0;
    double dy = 0.0;

    VMatrix() = default;
    VMatrix(const VMatrix& o) = default;
    VMatrix& operator=(const VMatrix& o) = default;
    VMatrix(const double& a11, const double& a12, const double& a21, const double& a22, const double& tx,
            const double& ty);
    virtual ~VMatrix() = default;

    void SetMatrix(const double& a11, const double& a12, const double& a21, const double& a22, const double& tx,
                   const double& ty);
    void Init();

    // Each step applies after the current transformation.
    void Move(const double& tx, const double& ty);
    void Scale(const double& s);
    void Scale(const double& sx, const double& sy);
    void Turn(const double& a);
    void MirrorX(const double& x0);
    void MirrorY(const double& y0);

    // Applies this first and then b.
    VMatrix& operator*=(const VMatrix& b);
    VMatrix operator*(const VMatrix& b) const;
    // The inverse; a singular matrix gives a copy of itself.
    VMatrix operator~() const;

    virtual void ConvXY(double* x, double* y) const;
    double GetScaleX() const;
    double GetScaleY() const;
    double GetAngle() const;
    virtual double ConvDist(const double& d) const;
    virtual double ConvDistX(const double& d) const;
    virtual double ConvDistY(const double& d) const;
    virtual double ConvAngle(const double& a) const;
    virtual int Read(CFile* f);
    virtual int Write(CFile* f) const;

    static constexpr int kStreamTag = 1000;
};

int VMatrixIsSameXYScale(const VMatrix& m);

// The plain kind's conversion of a point, which VMatrix::ConvXY is: inline for callers that have
// found the matrix to be of the plain kind and map many points through it.
inline void VMatrixPlainConvXY(const VMatrix& m, double* x, double* y)
{
    const double ox = *x, oy = *y;
    *x = (oy * m.m12 + ox * m.m11) + m.dx;
    *y = (oy * m.m22 + ox * m.m21) + m.dy;
}
