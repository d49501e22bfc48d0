#pragma once
// An element's printed list laid out at a scale: a chosen one, or one that fits the widest form
// into the paper.

struct VCmdCalcPrintListJkn;
class VSurvCompElm;

// While it lives, the element's form column widths are scaled by the across factor and the print
// settings' row height and title size by the down one; the settings get their own sizes back when
// it goes (the widths are laid out afresh for each print). A factor that is not a positive finite
// number counts as 1, so a blank or broken scale prints at full size.
class VCalcListScale {
public:
    VCalcListScale(VSurvCompElm* elm, VCmdCalcPrintListJkn* jkn, double across, double down);
    ~VCalcListScale();
    VCalcListScale(const VCalcListScale&) = delete;
    VCalcListScale& operator=(const VCalcListScale&) = delete;

    // The across factor used, for sizes the element keeps beside its forms.
    double Across() const { return m_Across; }

    // f when it is a positive finite number, else 1.
    static double Factor(double f);
    // The factor that brings the widest form to width; 1 with no form to measure.
    static double Fit(const VSurvCompElm& elm, double width);

private:
    VCmdCalcPrintListJkn* m_Jkn;
    double m_RowHeight = 0.0;
    double m_TitleSize = 0.0;
    double m_Across = 1.0;
};
