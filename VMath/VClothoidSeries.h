#pragma once
// The clothoid in its own frame (origin where the curvature is 0, +x along the tangent there,
// bending toward +y) at tangent angle tau = L^2 / (2 A^2), as fractions of the arc length L:
// x = L * fx, y = L * fy. Accurate to rounding for every tau >= 0; a negative or non-finite tau
// gives NaN.
void VClothoidUnitXY(double tau, double* fx, double* fy);
