/*
 * Builds the HTML page of a traverse and passes it to HtmlEnd with the image and the file.
 * OutputHtml writes from top to bottom into one VCmdCalcOutputHtml: the title, a precision table
 * if the traverse has one, the known points, then the observation rows that hold input. The small
 * helpers fix colours and borders so that the tables look alike. Cells go by position, so a row
 * must supply a cell or a placeholder for each header column, or its later values slide under the
 * wrong titles.
 */
#include "TravData.h"

#include "VCmdCalcOutputHtml.h"

namespace {

// The report's cell styles.
void Header(VCmdCalcOutputHtml& h, const CString& text, const CString& width)
{
    h.AddTableHeader(text, "center", width, "#00cccc", "#000000", "bottom", 1);
}

void Cell(VCmdCalcOutputHtml& h, const CString& text, const char* align)
{
    h.AddTableRow(text, align, CString(), "#ffffff", "#000000", "middle", 0);
}

void Table(VCmdCalcOutputHtml& h, const CString& width)
{
    h.StartTable(width, "1", "2", "2", "#ffffcc", CString());
    h.StartTBODY();
}

void EndTable(VCmdCalcOutputHtml& h)
{
    h.EndTBODY();
    h.EndTable();
}

CString Number(int v)
{
    CString s;
    s.Format("%d", v);
    return s;
}

}  // namespace

int VTravData::OutputHtml(CFile* file, const CString& image)
{
    // Without a file nothing is built and the result is 0.
    if (!file) return 0;
    const VTravDesc& d = Desc();
    const CString title = name.IsEmpty() ? CString(d.calcName) : name;
    VCmdCalcOutputHtml h;
    h.SetHEAD(title);
    h.StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    h.AddText(title, CString(), "center", "#000000", 2);

    if (d.hasPrecision) {
        const CString w6 = VCOutputHtmlWidth(6);
        const int n6 = static_cast<int>(VCOutputHtmlGetWidth(6));
        // The table is as wide as its columns together: twice the width for 6 when the turn
        // direction is shown, otherwise once.
        Table(h, Number(d.hasTurn ? 2 * n6 : n6));
        h.StartTableHeader();
        Header(h, "観測精度", w6);
        if (d.hasTurn) Header(h, "観測方向", w6);
        h.EndTableHeader();
        h.StartTableRow();
        Cell(h, "1/" + VTravPrecisionText(GetDocMgr(), precision, IsCalc()), "right");
        if (d.hasTurn) Cell(h, (flags & TRAV_FLAG_CCW) ? "左回り" : "右回り", "center");
        h.EndTableRow();
        EndTable(h);
        h.AddSpace(1);
    }

    const CString w3 = VCOutputHtmlWidth(3);
    const CString w4 = VCOutputHtmlWidth(4);
    const CString w5 = VCOutputHtmlWidth(5);
    Table(h, "95%");
    h.StartTableHeader();
    Header(h, CString(), VCOutputHtmlWidth(2));
    Header(h, "測点名", CString());
    Header(h, "X座標", w3);
    Header(h, "Y座標", w3);
    Header(h, "方向角", w5);
    h.EndTableHeader();
    for (int k = 0; k < d.knownNum; ++k) {
        const TravPtRec& p = known[k];
        const VTravKnownDesc& kd = d.known[k];
        // Both flags are needed, so a point with just one coordinate counts as having none.
        const bool xy = (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y);
        h.StartTableRow();
        Cell(h, kd.label, "left");
        Cell(h, p.name, "left");
        // An orientation point without coordinates is given by its angle, and two placeholders
        // hold the X and Y columns.
        if (kd.role == VTRAV_ROLE_ORIENT && !xy) {
            h.AddTableNotRow();
            h.AddTableNotRow();
            Cell(h, AText(p.angle), "right");
        } else {
            Cell(h, ZText(p.x), "right");
            Cell(h, ZText(p.y), "right");
            // With coordinates present, the descriptor decides for the orientation point whether
            // its angle is shown as well; other roles follow their own hasAngle.
            const bool angle = kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle;
            if (angle)
                Cell(h, AText(p.angle), "right");
            else
                h.AddTableNotRow();
        }
        h.EndTableRow();
    }
    EndTable(h);
    h.AddSpace(1);

    Table(h, "95%");
    h.StartTableHeader();
    Header(h, "№", VCOutputHtmlWidth(1));
    if (d.sideShots) {
        Header(h, "開放点", CString());
        Header(h, "放射点", CString());
    } else {
        Header(h, "測点名", CString());
    }
    Header(h, "水平角", w5);
    Header(h, "距離", w4);
    Header(h, "X座標", w3);
    Header(h, "Y座標", w3);
    Header(h, "方向角", w5);
    h.EndTableHeader();
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        // Rows without input are dropped, but the number stays the list position: input in rows 0
        // and 2 prints as 1 and 3.
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        h.StartTableRow();
        Cell(h, Number(i + 1), "right");
        if (d.sideShots) {
            // The name goes under one of the two titles and an empty cell under the other, which
            // keeps the angle in its column.
            const bool side = (r.flags & TRAVOBS_SIDE) != 0;
            Cell(h, side ? CString() : r.name, "left");
            Cell(h, side ? r.name : CString(), "left");
        } else {
            Cell(h, r.name, "left");
        }
        Cell(h, AText(r.hAngle), "right");
        Cell(h, DText(r.dist), "right");
        if (r.flags & TRAVOBS_CALC) {
            Cell(h, ZText(r.x), "right");
            Cell(h, ZText(r.y), "right");
            Cell(h, AText(r.dirAngle), "right");
        } else {
            // Three fillers stand for X, Y and direction, since a row not marked computed has no
            // results to show.
            for (int c = 0; c < 3; ++c) h.AddTableSpaceRow();
        }
        h.EndTableRow();
    }
    EndTable(h);
    return HtmlEnd(&h, image, file);
}
