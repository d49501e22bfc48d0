/*
 * Turns item numbers into switch bits of the condition block, moves the block to and from a file,
 * and builds point marks as small records of line, circle and polygon elements. Asking and setting
 * both find their bit through ItemBit, so an item number means the same bit in both directions.
 * The path versions of reading and writing only reject a null block and leave the bytes to the
 * CFile overloads of the same name.
 */
#include "VCmdCalcPrintElmJkn.h"

#include "VCElm.h"
#include "VCircle.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoly.h"
#include "VSurvCompFile.h"

#include <memory>

namespace {

// The switch byte and bit of an item; null for numbers without one.
BYTE* ItemBit(VCmdCalcPrintElmJkn* j, int item, BYTE* bit)
{
    *bit = 0x01;
    // The four point items share the byte pt.sw and differ by bit; the others use bit 0x01 of a
    // byte of their own. other.sw also carries VCMDCALCPRINT_MASTER, a bit that is reached only by
    // name and not through this table.
    switch (item) {
    case VCMDCALCPRINT_LINE1: return &j->line1.sw;
    case VCMDCALCPRINT_LINE2: return &j->line2.sw;
    case VCMDCALCPRINT_DIST: return &j->dist.sw;
    case VCMDCALCPRINT_DIRANG: return &j->dirAng.sw;
    case VCMDCALCPRINT_INNANG: return &j->innAng.sw;
    case VCMDCALCPRINT_AREA: return &j->area.sw;
    case VCMDCALCPRINT_OTHER: return &j->other.sw;
    case VCMDCALCPRINT_PLOT: *bit = VCMDCALCPRINT_PT_PLOT; return &j->pt.sw;
    case VCMDCALCPRINT_PTNAME: *bit = VCMDCALCPRINT_PT_NAME; return &j->pt.sw;
    case VCMDCALCPRINT_COORD: *bit = VCMDCALCPRINT_PT_COORD; return &j->pt.sw;
    case VCMDCALCPRINT_HEIGHT: *bit = VCMDCALCPRINT_PT_HEIGHT; return &j->pt.sw;
    default: return nullptr;
    }
}

void AddElm(VGdbTbl* parts, VShape* shape, const VCElmAttr& attr) { parts->AddData(VCElmClone(shape, &attr)); }

} // namespace

int VCmdIsCalcPrintElmJknSw(const VCmdCalcPrintElmJkn* jkn, int item)
{
    if (!jkn) return 0;
    // The master bit is tested before the item, so while it is set even a number without a switch
    // reads as on. The items' own bits are untouched, and clearing the master brings the earlier
    // choices back.
    if (jkn->other.sw & VCMDCALCPRINT_MASTER) return 1;
    BYTE bit = 0;
    // The cast lets ItemBit serve both callers; the byte is only read here.
    const BYTE* sw = ItemBit(const_cast<VCmdCalcPrintElmJkn*>(jkn), item, &bit);
    return sw && (*sw & bit) ? 1 : 0;
}

void VCmdSetCalcPrintElmJknSw(int item, int on, VCmdCalcPrintElmJkn* jkn)
{
    if (!jkn || item < 1 || item > VCMDCALCPRINT_ALL) return;
    if (item == VCMDCALCPRINT_ALLON) {
        if (on)
            jkn->other.sw |= VCMDCALCPRINT_MASTER;
        else
            jkn->other.sw &= static_cast<BYTE>(~VCMDCALCPRINT_MASTER);
        return;
    }
    if (item == VCMDCALCPRINT_ALL) {
        // The item numbers have gaps, so they are listed one by one; a new item must be added here
        // too. VCMDCALCPRINT_ALLON is left out, so setting all items does not change the master
        // switch.
        static const int kItems[] = {1, 2, 11, 12, 13, 14, 20, 21, 22, 23, 30};
        for (int i : kItems) VCmdSetCalcPrintElmJknSw(i, on, jkn);
        return;
    }
    BYTE bit = 0;
    BYTE* sw = ItemBit(jkn, item, &bit);
    if (!sw) return;
    // Only the item's own bit may change: switching off the point name must leave the plot,
    // coordinate and height bits of pt.sw as they are.
    if (on)
        *sw |= bit;
    else
        *sw &= static_cast<BYTE>(~bit);
}

int VCmdCalcPrintElmJknWrite(const VCmdCalcPrintElmJkn* jkn, const CString& path)
{
    if (!jkn) return 0;
    return VSurvCompWriteKeptFile(path, [jkn](CFile* f) { return VCmdCalcPrintElmJknWrite(jkn, f); });
}

int VCmdCalcPrintElmJknRead(VCmdCalcPrintElmJkn* jkn, const CString& path)
{
    if (!jkn) return 0;
    return VSurvCompReadFile(path, [jkn](CFile* f) { return VCmdCalcPrintElmJknRead(jkn, f); });
}

VGdbRec* VCmdCalcPrintCreatePlot(BYTE kind, const double& size, const VCElmAttr& attr, double x, double y)
{
    std::unique_ptr<VCPartsElm> rec(VCPartsElmClone());
    rec->SetFlag(0x600, 1);
    rec->SetTypeNo(VCMDCALCPRINT_PLOT_TYPE);
    // The size is the full width of a mark, centred on the point: size 2 at (10, 20) gives h = 1
    // and a square from (9, 19) to (11, 21).
    const double h = size / 2.0;
    auto closedPoly = [](std::initializer_list<VPt> pts) {
        auto poly = std::make_unique<VPoly>();
        for (const VPt& p : pts) poly->AddPt(p);
        poly->closed = 1;
        return poly.release();
    };
    switch (kind) {
    case 1: AddElm(rec.get(), new VCircle(x, y, h), attr); break;
    case 2:
        AddElm(rec.get(), closedPoly({{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}}), attr);
        break;
    case 3:
        AddElm(rec.get(), new VLine(x - h, y - h, x + h, y + h), attr);
        AddElm(rec.get(), new VLine(x + h, y - h, x - h, y + h), attr);
        break;
    case 4: AddElm(rec.get(), closedPoly({{x - h, y - h}, {x + h, y - h}, {x, y + h}}), attr); break;
    // This kind ignores size and draws a circle of fixed radius 0.001.
    case 5: AddElm(rec.get(), new VCircle(x, y, 0.001), attr); break;
    case 6:
        AddElm(rec.get(), new VLine(x - h, y, x + h, y), attr);
        AddElm(rec.get(), new VLine(x, y + h, x, y - h), attr);
        break;
    default: break;
    }
    // A kind without a case has added no element; the unique_ptr then frees the empty record on
    // return.
    if (!rec->TopData()) return nullptr;
    return rec.release();
}
