#pragma once
// The printing library's entries: the printer setup, and the three modal prints with a live
// preview (the pages of a drawing, the figure of a calculation, the report of a calculation).
// Every entry returns when its dialog closes; what the caller passes stays the caller's.

#include "CString.h"

class CWnd;
struct VCadPage;
struct VCadPlotCalcListPrm;
struct VCadPlotCalcPrm;

// The printer setup: 0 when cancelled (the printer unchanged), else 1.
int VCadSetPrint(CWnd* parent);
// The drawing print over pages[0 .. count-1], opened on the page current; always 1.
int VCadPlotOut(const CString& name, int count, VCadPage** pages, int current, CWnd* parent);
// The figure print of the block; always 1.
int VCadPlotCalcOut(const CString& name, VCadPlotCalcPrm* prm, CWnd* parent);
// The report print of prm->elm; always 1.
int VCadPlotCalcListOut(const CString& name, VCadPlotCalcListPrm* prm, CWnd* parent);

// Plugs the figure and report prints into the calculation framework, so that every
// calculation's 印刷 reaches them. Called once at start-up.
void VCadPlotInstall();
