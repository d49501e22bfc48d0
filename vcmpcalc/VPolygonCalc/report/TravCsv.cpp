/*
 * Writes a traverse as CSV text: a title, optional precision and turn lines, the known points,
 * then the observation rows. The traverse's description decides which lines and columns appear, so
 * the same code serves closed, connecting and open traverses. The first failed write ends the
 * export with 0, and what was written before it stays in the file.
 */
#include "TravData.h"

#include "VFileIO.h"
#include "VSurvCompCsv.h"

#include <vector>

namespace {

int WriteFields(CFile* file, const std::vector<CString>& fields)
{
    CString line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) line += ',';
        line += VCsvField(fields[i]);
    }
    line += "\r\n";
    return VFileWrite(file, line.GetString(), static_cast<UINT>(line.GetLength()));
}

}  // namespace

// Names come from survey files, so a name holding a comma or a quote is quoted rather than
// splitting its line.
int VTravData::OutputCSV(CFile* file)
{
    if (!file) return 0;
    const VTravDesc& d = Desc();
    const CString title = name.IsEmpty() ? CString(d.calcName) : name;
    if (!WriteCsvText(file, VCsvField(title) + "\r\n\r\n")) return 0;
    if (d.hasPrecision && !WriteCsvText(file, "観測精度," + VCsvField("1/" + VTravPrecisionText(GetDocMgr(), precision, IsCalc())) + "\r\n\r\n"))
        return 0;
    if (d.hasTurn && !WriteCsvText(file, CString("観測方向,") + ((flags & TRAV_FLAG_CCW) ? "左回り" : "右回り") + "\r\n\r\n"))
        return 0;
    if (!WriteCsvText(file, ",測点名,X座標,Y座標,方向角\r\n")) return 0;
    for (int k = 0; k < d.knownNum; ++k) {
        const TravPtRec& p = known[k];
        const VTravKnownDesc& kd = d.known[k];
        std::vector<CString> f = {kd.label, p.name};
        const bool xy = (p.flags & (TRAVPT_X | TRAVPT_Y)) == (TRAVPT_X | TRAVPT_Y);
        // Both bits must be set: with just X given (0x01 against 0x03) the coordinates stay blank
        // and the direction still lands under 方向角.
        if (kd.role == VTRAV_ROLE_ORIENT && !xy) {
            f.insert(f.end(), {CString(), CString(), AText(p.angle)});
        } else {
            f.push_back(ZText(p.x));
            f.push_back(ZText(p.y));
            const bool angle = kd.role == VTRAV_ROLE_ORIENT ? d.orientAngleWithXY : kd.hasAngle;
            if (angle) f.push_back(AText(p.angle));
        }
        if (!WriteFields(file, f)) return 0;
    }
    if (!WriteCsvText(file, "\r\n")) return 0;
    if (!WriteCsvText(file, d.sideShots ? "開放点,放射点,水平角,距離,X座標,Y座標,方向角\r\n"
                                        : "測点名,水平角,距離,X座標,Y座標,方向角\r\n"))
        return 0;
    for (int i = 0; i < GetNum(); ++i) {
        const TravObsRec& r = *Rec(i);
        // A row with no typed angle or distance is skipped, even if it has a name.
        if (!(r.flags & TRAVOBS_INPUT)) continue;
        std::vector<CString> f;
        if (d.sideShots) {
            const bool side = (r.flags & TRAVOBS_SIDE) != 0;
            // The name fills one of two columns and the other stays empty, which keeps 水平角 third.
            f.push_back(side ? CString() : r.name);
            f.push_back(side ? r.name : CString());
        } else {
            f.push_back(r.name);
        }
        f.push_back(AText(r.hAngle));
        f.push_back(DText(r.dist));
        // Without valid results the line ends after the distance, so old coordinates are not
        // exported.
        if (r.flags & TRAVOBS_CALC) {
            f.push_back(ZText(r.x));
            f.push_back(ZText(r.y));
            f.push_back(AText(r.dirAngle));
        }
        if (!WriteFields(file, f)) return 0;
    }
    return 1;
}
