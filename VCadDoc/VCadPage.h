#pragma once
// One page of a drawing: its record tree, attribute tables, renderer, search engine, switch
// table and paper, all owned, and the current settings that new records of the page take. The
// members are public: commands read and set them directly.

#include "CString.h"
#include "VCElmAttr.h"
#include "VCadGrid.h"
#include "VRect.h"
#include "VStringPrm.h"
#include "VTypes.h"

#include <cstdint>
#include <memory>

class VCCdb;
class VCadDraw;
class VCadSrch;
class VCadSw;
class VGdbAttr;
class VPaper;

// Page flag value 2: the drawing reaches beyond the paper and the display area holds the extent.
constexpr std::int16_t VCADPAGE_FLAG_DISPAREA = 2;

// Face types given to new closed elements.
enum VCADFACETYPE : BYTE {
    VCADFACE_NONE = 0,
    VCADFACE_CLIP = 1,
    VCADFACE_FILL = 2,
    VCADFACE_GRAD = 3,
    VCADFACE_HATCH = 4,
};

struct VCadPage {
    VCadPage();
    VCadPage(const VCadPage&) = delete;
    VCadPage& operator=(const VCadPage&) = delete;
    // The database goes first, with its notices stopped; then switches, attributes, renderer,
    // search engine and paper.
    ~VCadPage();

    CString name;
    std::unique_ptr<VCCdb> cdb;
    std::unique_ptr<VGdbAttr> attr;
    std::unique_ptr<VCadDraw> draw;
    std::unique_ptr<VCadSrch> srch;
    std::unique_ptr<VCadSw> sw;
    std::unique_ptr<VPaper> paper;
    std::int32_t value = 0;
    // The rectangle the normal display shows when flags hold 2.
    VRect dispArea;
    VRect rect2;
    std::int16_t flags = 0;
    // Matrix slot of the page's paper-to-user coordinate system.
    std::int32_t paperMatNo = -1;
    std::int32_t curMatNo = -1;
    std::int32_t curLayerNo = -1;
    BYTE curFaceType = VCADFACE_NONE;
    VCElmAttr curAttr;
    VCElmFace curFace;
    VCElmFace curHatch;
    VStringPrm curStrPrm;
    VCadGridPrm gridPrm;
    VCadGridColPrm gridColPrm;

    // Connects the renderer and the search engine to the page's switch table and attributes,
    // each link only when both objects exist.
    void Link();
};
