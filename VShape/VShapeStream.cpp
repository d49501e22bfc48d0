#include "VShapeStream.h"

#include "VArc.h"
#include "VBezier.h"
#include "VCircle.h"
#include "VClothoid.h"
#include "VEllipse.h"
#include "VFrame.h"
#include "VItem.h"
#include "VLine.h"
#include "VMix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VRectAng.h"
#include "VShapeKinds.h"
#include "VShapeRecord.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>

namespace {

template <class Kind> VShape* Make() { return new Kind; }

// Indexed by VShapeID: the empty shape a stored record of that kind is read into.
constexpr VShape* (*kMake[])() = {
    nullptr,       Make<VPoint>,   Make<VLine>, Make<VCircle>, Make<VCir3Pt>,   Make<VArc>,     Make<VArcAng>,
    Make<VRect>,   Make<VRectAng>, Make<VPoly>, Make<VSpline>, Make<VBezier>,   Make<VEllipse>, Make<VEllipseArc>,
    Make<VString>, Make<VFrame>,   Make<VItem>, Make<VMix>,    Make<VClothoid>,
};

} // namespace

VShape* VShapeCreate(int id)
{
    const auto make = VShapeKindRow(kMake, id);
    return make ? make() : nullptr;
}

namespace {
int WriteFrom(const VShape* elm, CFile* file) { return elm->Write(file); }
int WriteFrom(const VShape* elm, VMemSpanOut* s) { return elm->WriteSpan(s); }

template <class F> int ShapeWrite(const VShape* elm, F* file)
{
    const BYTE version = 1;
    const std::int32_t id = elm->GetID();
    if (!VRecPut(file, version) || !VRecPut(file, id)) return 0;
    return WriteFrom(elm, file);
}
} // namespace

int VShapeFileWrite(const VShape* elm, CFile* file) { return ShapeWrite(elm, file); }

int VShapeFileWrite(const VShape* elm, VMemSpanOut* s) { return ShapeWrite(elm, s); }

namespace {
int ReadInto(VShape* elm, CFile* file) { return elm->Read(file); }
int ReadInto(VShape* elm, VMemSpan* s) { return elm->ReadSpan(s); }

template <class F> VShape* ShapeRead(F* file)
{
    BYTE version = 0;
    if (!VRecGet(file, &version) || version != 1) return nullptr;
    std::int32_t id = 0;
    if (!VRecGet(file, &id) || id < 1 || id > 18) return nullptr;
    std::unique_ptr<VShape> elm(VShapeCreate(id));
    if (!elm || !ReadInto(elm.get(), file)) return nullptr;
    return elm.release();
}
} // namespace

VShape* VShapeFileRead(CFile* file) { return ShapeRead(file); }

VShape* VShapeFileRead(VMemSpan* s) { return ShapeRead(s); }
