/*
 * Builds the resection's figure from its three rows.
 */
#include "MiscData.h"

#include "VGeom.h"

VCalcFig KouhoData::FigureParts(bool)
{
    VCalcFig fig;
    for (int i = 0; i < KOUHO_ROWS; ++i)
        if (rows[i].IsSet()) fig.Point(rows[i].name, VPt{rows[i].x, rows[i].y}, i);
    // Without a position for P a leg has no far end, so the points are drawn alone.
    const KouhoRec& p = rows[KOUHO_P];
    if (!p.IsSet()) return fig;
    const VPt at{p.x, p.y};
    for (int k : {KOUHO_A, KOUHO_B}) {
        const KouhoRec& r = rows[k];
        const VPt from{r.x, r.y};
        fig.Leg(from, at, r.dist, VGetAngle(r.x, r.y, p.x, p.y), KOUHO_P);
    }
    return fig;
}
