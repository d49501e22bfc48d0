#pragma once
// A general triangle from typed values: sides a, b, c, the opposite interior angles A, B, C
// (radians) and the heights ha, hb, hc onto the sides. Two values give what follows from them
// alone; three give the whole triangle and, where the data allow two, the second one.

// Bits of the given mask and the result flags; the second solution's are its own.
constexpr int TRI_A_SIDE = 0x1, TRI_B_SIDE = 0x2, TRI_C_SIDE = 0x4;
constexpr int TRI_A_ANG = 0x8, TRI_B_ANG = 0x10, TRI_C_ANG = 0x20;
constexpr int TRI_HA = 0x40, TRI_HB = 0x80, TRI_HC = 0x100;
constexpr int TRI_SECOND_SHIFT = 12; // a2 0x1000 ... hc2 0x100000
constexpr int TRI_AREA = 0x200000;
constexpr int TRI_COMPLETE = 0x10000000;
constexpr int TRI_ATTEMPTED = 0x20000000;

// 0 on success or with nothing to compute, else the code of the failed test (1..10). An angle known
// only by its sine is tried acute and obtuse, and every triangle that reproduces the given values
// is a solution (the first two are kept); when none does (a negative side, say) the result is 7
// rather than a triangle other than the one asked for.
int SolveTriangle(double* a, double* b, double* c, double* A, double* B, double* C, double* ha, double* hb, double* hc,
                  double* a2, double* b2, double* c2, double* A2, double* B2, double* C2, double* ha2, double* hb2,
                  double* hc2, double* area, int given, int* flags);
