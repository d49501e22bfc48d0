/*
 * Scales the form columns and print settings on construction and restores the settings on
 * destruction, so the object has to live until the list is printed.
 */
#include "VCalcListScale.h"

#include "VCmdCalcPrintJkn.h"
#include "VSurvCompElm.h"

#include <cmath>

VCalcListScale::VCalcListScale(VSurvCompElm* elm, VCmdCalcPrintListJkn* jkn, double across, double down)
    : m_Jkn(jkn), m_Across(Factor(across))
{
    const double d = Factor(down);
    if (elm)
        for (int f = 0; f < elm->GetListFormNum(); ++f)
            for (int k = 0; k < elm->GetListFormColNum(f); ++k)
                if (double* w = elm->ListFormColSize(f, k)) *w *= m_Across;
    if (!m_Jkn) return;
    // Saved before the scaling, since dividing by the factor later might not give back the exact
    // sizes.
    m_RowHeight = m_Jkn->rowHeight;
    m_TitleSize = m_Jkn->titleSize;
    m_Jkn->rowHeight *= d;
    m_Jkn->titleSize *= d;
}

VCalcListScale::~VCalcListScale()
{
    if (!m_Jkn) return;
    m_Jkn->rowHeight = m_RowHeight;
    m_Jkn->titleSize = m_TitleSize;
}

double VCalcListScale::Factor(double f) { return f > 0.0 && std::isfinite(f) ? f : 1.0; }

double VCalcListScale::Fit(const VSurvCompElm& elm, double width)
{
    const double widest = elm.GetListFormMaxWidth();
    // A widest form of 400 on a width of 300 gives 0.75; a narrower form gives more than 1 and is
    // enlarged.
    return widest > 0.0 ? width / widest : 1.0;
}
