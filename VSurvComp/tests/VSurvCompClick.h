#pragma once
// A left click on the real program's drawing at a survey position, for the calculations'
// end-to-end tests: the position is taken through the calculation's frame onto the paper and
// the view's device, the mouse moved in first as under a hand.

#include "VCMat.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VMatrix.h"
#include "VSurvCompElm.h"

#include <QTest>

namespace vcadtest {

inline void ClickAt(CVCadView* view, VSurvCompElm& e, const VPt& user, Qt::KeyboardModifiers keys)
{
    VPt p = user;
    if (const VCMat* mat = e.GetMat()) VMatrixUP(p, mat->GetVGMat());
    double x = p.x, y = p.y;
    view->PCMat().ConvXY(&x, &y);
    const QPoint at(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    WaitUntilUnder(view->viewport(), at);
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, at);
    Flush(view);
}

} // namespace vcadtest
