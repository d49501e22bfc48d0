// The named attribute sets the dimension commands draw with, as VCadReadAttr takes them from the
// settings: the first byte's bits say which of the five values are stored, and the values follow
// in their order (face type, element attributes, fill face, hatch face, text parameters), the last
// one cut short where the input ends. What is taken becomes the current attributes; a dimension is
// built and drawn with them, and the set stored again reads back to the same attributes.

#include "VCCdb.h"
#include "VCElmAttr.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSaveAttr.h"
#include "VCadStrMeas.h"
#include "VDocMgr.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VStringPrm.h"
#include "VSysReg.h"

#include <cstring>
#include <memory>

namespace {

struct Doc {
    VCadDoc doc;
    VCadPage* page = nullptr;
    VDocMgr man;
    Doc()
    {
        auto p = std::make_unique<VCadPage>();
        p->cdb = std::make_unique<VCCdb>();
        p->attr = std::make_unique<VGdbAttr>();
        p->draw = std::make_unique<VCadDraw>();
        p->Link();
        page = p.get();
        doc.AddPage(p.release());
        doc.curPage = 0;
        man.SetCadData(&doc);
    }
};

Doc& TheDoc()
{
    static Doc* d = new Doc;
    return *d;
}

const char* const kNames[5] = {"FaceType", "EAttr", "FAttr2", "HAttr2", "SPrm"};
const DWORD kSizes[5] = {1, sizeof(VCElmAttr), sizeof(VCElmFace), sizeof(VCElmFace), sizeof(VStringPrm)};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitApp();
    TheDoc();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitApp();
    if (size < 1) return 0;
    Doc& d = TheDoc();
    VSysDelUserReg(VCadAttrSetApp(), "", "FuzzSet");
    std::size_t at = 1;
    for (int i = 0; i < 5; ++i) {
        if (!(data[0] & (1u << i))) continue;
        const DWORD n = static_cast<DWORD>(std::min<std::size_t>(kSizes[i], size - at));
        VSysSetUserReg(VCadAttrSetApp(), "FuzzSet", kNames[i], data + at, n);
        at += n;
    }
    VCadReadAttr("FuzzSet", &d.man);

    VString text;
    text.text = "12.345";
    text.prm = *d.man.GetSPrm(-1);
    VCadStrMeasPrm prm;
    prm.kind = static_cast<BYTE>(data[0] >> 5);
    const VPt pts[4] = {{0, 0}, {40, 10}, {20, 30}, {45, 35}};
    const int face = d.man.GetFaceType(-1);
    std::unique_ptr<VCParts> parts(VCadStrCreateMeas(&text, -1, d.man.GetNowLayerNo(), d.man.GetEAttr(-1),
                                                     face == 3 ? d.man.GetFAttr(-1) : nullptr, &prm, 4, pts, nullptr));
    if (parts) vfuzz::DrawTree(*d.page->draw, parts.get());

    // What is in force now is stored and read back unchanged.
    const VCElmAttr attr = *d.man.GetEAttr(-1);
    const VStringPrm sprm = *d.man.GetSPrm(-1);
    if (!VCadSaveAttr("FuzzSet2", &d.man)) return 0;
    if (!VCadReadAttr("FuzzSet2", &d.man)) vfuzz::Disagree("a stored attribute set does not read back whole");
    if (std::memcmp(&attr, d.man.GetEAttr(-1), sizeof attr) != 0 ||
        std::memcmp(&sprm, d.man.GetSPrm(-1), sizeof sprm) != 0)
        vfuzz::Disagree("a stored attribute set reads back other attributes");
    return 0;
}
