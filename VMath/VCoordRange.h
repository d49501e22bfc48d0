#pragma once
// The plane coordinates the program takes: no more than 10,000 km of either axis from the origin,
// in metres. Typed coordinates past it are refused; a drawing that reaches past it is still kept
// and shown, and the command that brought it says so.

constexpr double VCOORD_LIMIT = 10000000.0;
