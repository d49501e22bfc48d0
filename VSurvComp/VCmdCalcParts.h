#pragma once
// The results of a calculation in parts that go stale apart: bit k holds what the calculation's
// k-th computing button computes. A calculation of one 計算 keeps all its results in one part, so
// any edit makes all of them stale and 計算 makes all of them current.

using VCmdCalcParts = unsigned int;

constexpr VCmdCalcParts kVCmdCalcAllParts = ~0u;
