#pragma once
// The settings the three print dialogs work on: the head they share (name, copies, colour, pages,
// renderer percentages), the output record of one drawing page, and the report print's settings
// with the overlay texts, which persist per user.

#include "CString.h"
#include "VCElmAttr.h"
#include "VTypes.h"

#include <cstdint>

struct VCadPage;

struct VCadPlotJkn {
    CString name;       // heads the dialog's title and the printed document's name
    int copies = 1;     // 1..20
    BYTE colorMode = 0; // 0 colour, 1 black
    BYTE pageMode = 1;  // 0 all pages, 1 the current page, 2 a range
    int curPage = 0;    // 0-based
    int fromPage = 0;
    int toPage = 0;
    BYTE colorPercent = 50;
    BYTE facePercent = 50;
};

// Output settings of one drawing page, lengths in millimetres.
struct VPrintPageRec {
    double originX = 0.0; // the output range starts at x = -originX of the page's paper
    double originY = 0.0;
    double width = 0.0;
    double height = 0.0;
    BYTE centre = 0;   // the range's centre on the printable area's centre
    double outX = 0.0; // where the range's lower-left corner goes on the printer's paper
    double outY = 0.0;
    BYTE autoScale = 0; // the largest scale that fits the printable area
    double scaleX = 1.0;
    double scaleY = 1.0;
    VCadPage* page = nullptr; // not owned
};

// Bits of VCadPlotListJkn::Flag.
constexpr BYTE VCADPLOT_LIST_PAGE = 0x01;  // page number printed
constexpr BYTE VCADPLOT_LIST_TOTAL = 0x02; // with the page count
constexpr BYTE VCADPLOT_LIST_DATE = 0x10;  // date printed

// The report print's settings: the head, then the overlay texts.
struct VCadPlotListJkn : VCadPlotJkn {
    VCadPlotListJkn();
    BYTE Flag = VCADPLOT_LIST_PAGE | VCADPLOT_LIST_TOTAL | VCADPLOT_LIST_DATE;
    std::int32_t PGPlus = 0;    // added to the page number
    std::int32_t AllPGPlus = 0; // added to the page count
    std::int32_t PGPos = 1;     // corner: 0 top left, 1 top right, 2 bottom left, 3 bottom right
    double PGDx = 10.0;
    double PGDy = 5.0;
    CString PGMStr;           // before the number
    CString PGNStr = "/";     // between number and count
    CString PGUStr = "ﾍﾟｰｼﾞ"; // after them
    std::int32_t DTPos = 0;
    double DTDx = 10.0;
    double DTDy = 5.0;
    CString DTStr;     // the printed date
    VCElmAttr LEAattr; // page number text
    double LEStrSize = 4.0;
    VCElmAttr SEAattr; // date text
    double SEStrSize = 4.0;
};

// Placement and scales of the report print, kept beside its settings.
struct VCadPlotListPlace {
    double Pos0x = 10.0; // top-left corner of each page from the paper's left edge
    double Pos0y = 5.0;  // and from its top edge
    double Sclx = 1.0;
    double Scly = 1.0;
};

// The per-user store of the report print (application ALVANECAD, section PRINTLISTPRM). Values
// that are missing keep what the block holds; stored values out of their range take the default.
void VCadPlotListJknRead(VCadPlotListJkn* jkn, VCadPlotListPlace* place);
void VCadPlotListJknWrite(const VCadPlotListJkn& jkn, const VCadPlotListPlace& place);
