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
#include "VShapeRecord.h"
#include "VSpline.h"
#include "VString.h"

#include <memory>

VShape* VShapeCreate(int id)
{
    switch (id) {
    case VShapeIDPoint: return new VPoint;
    case VShapeIDLine: return new VLine;
    case VShapeIDCircle: return new VCircle;
    case VShapeIDCir3Pt: return new VCir3Pt;
    case VShapeIDArc: return new VArc;
    case VShapeIDArcAng: return new VArcAng;
    case VShapeIDRect: return new VRect;
    case VShapeIDRectAng: return new VRectAng;
    case VShapeIDPoly: return new VPoly;
    case VShapeIDSpline: return new VSpline;
    case VShapeIDBezier: return new VBezier;
    case VShapeIDEllipse: return new VEllipse;
    case VShapeIDEllipseArc: return new VEllipseArc;
    case VShapeIDClothoid: return new VClothoid;
    case VShapeIDString: return new VString;
    case VShapeIDFrame: return new VFrame;
    case VShapeIDItem: return new VItem;
    case VShapeIDMix: return new VMix;
    default: return nullptr;
    }
}

int VShapeFileWrite(const VShape* elm, CFile* file)
{
    const BYTE version = 1;
    const std::int32_t id = elm->GetID();
    if (!VRecPut(file, version) || !VRecPut(file, id)) return 0;
    return elm->Write(file);
}

VShape* VShapeFileRead(CFile* file)
{
    BYTE version = 0;
    if (!VRecGet(file, &version) || version != 1) return nullptr;
    std::int32_t id = 0;
    if (!VRecGet(file, &id) || id < 1 || id > 18) return nullptr;
    std::unique_ptr<VShape> elm(VShapeCreate(id));
    if (!elm || !elm->Read(file)) return nullptr;
    return elm.release();
}
