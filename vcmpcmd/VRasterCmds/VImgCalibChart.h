#pragma once
// The chessboard chart the calibration photographs, printed on A4 portrait through the drawing
// print.

#include "CString.h"

#include <memory>

class CWnd;
struct VCadPage;

// A page of its own holding the chart's filled squares in one group "用紙".
std::unique_ptr<VCadPage> VImgMakeChartPage(const CString& title);
// Prints the chart; the page goes when the print dialog closes.
void VImagePrintChart(const CString& title, CWnd* parent);
