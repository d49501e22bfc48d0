/*
 * Ties DXF group codes to the members of POLYLINE, VERTEX and LWPOLYLINE in one field table per
 * record type, so that Read and Write work from the same list. A Write puts out the start of the
 * entity and then its table. A POLYLINE goes on with its contained records and a closing SEQEND,
 * while a VERTEX asks its container whether it is 2D or 3D and whose handle to name as owner.
 * LWPOLYLINE keeps its points in parallel arrays, which Read turns into world coordinates once all
 * pairs are in.
 */
#include "VDxfPoly.h"

#include "VDxfField.h"
#include "VDxfOcs.h"
#include "VDxfWriteContext.h"

#include <algorithm>
#include <cmath>

namespace {

const VDxfFields<VDxfPoly>& PolyFields()
{
    using F = VDxfField<VDxfPoly>;
    static const VDxfFields<VDxfPoly> fields{
        F::Handle(5, &VDxfPoly::Handle).Never(),
        F::Enti(&VDxfPoly::Enti),
        // A polyline whose vertices stand at different heights is a 3D polyline to other readers.
        F::Fixed(100, [](const VDxfPoly& p) { return (p.Flags & 8) ? "AcDb3dPolyline" : "AcDb2dPolyline"; }),
        F::Fixed(66, "1"),
        F::Real(10, &VDxfPoly::ElevationX),
        F::Real(20, &VDxfPoly::ElevationY),
        F::Real(30, &VDxfPoly::ElevationZ),
        F::Int(70, &VDxfPoly::Flags),
        F::Real(40, &VDxfPoly::StartWidth).NonZero(),
        F::Real(41, &VDxfPoly::EndWidth).NonZero(),
        F::Int(75, &VDxfPoly::CurveType),
        F::Real(39, &VDxfPoly::Thickness).Never(),
        F::Real(210, &VDxfPoly::ExtrusionX).Never(),
        F::Real(220, &VDxfPoly::ExtrusionY).Never(),
        F::Real(230, &VDxfPoly::ExtrusionZ).Never(),
    };
    return fields;
}

// Bit 8 of the container's Flags means 3D: Flags 9 gives true, Flags 1 gives false. A vertex with
// no container, or in one of another kind, counts as 2D. GetID has to be checked before the cast,
// since other containers have no such Flags.
bool InPoly3d(const VDxfVertex& v)
{
    const VDxfTbl* owner = v.GetParent(-1);
    return owner && owner->GetID() == VDXF_POLYLINE && (static_cast<const VDxfPoly*>(owner)->Flags & 8);
}

const VDxfFields<VDxfVertex>& VertexFields()
{
    using F = VDxfField<VDxfVertex>;
    // Handle and Enti stay out of the table's output because Write puts out the handle and layer
    // "0" itself; otherwise codes 5 and 8 would stand twice in the record.
    static const VDxfFields<VDxfVertex> fields{
        F::Handle(5, &VDxfVertex::Handle).Never(),
        F::Enti(&VDxfVertex::Enti).Never(),
        F::Fixed(100, "AcDbVertex"),
        F::Fixed(100, [](const VDxfVertex& v) { return InPoly3d(v) ? "AcDb3dPolylineVertex" : "AcDb2dVertex"; }),
        F::Real(10, &VDxfVertex::X),
        F::Real(20, &VDxfVertex::Y),
        F::Real(30, &VDxfVertex::Z),
        F::Fixed(70, "32").If(InPoly3d),
        F::Real(42, &VDxfVertex::Bulge).If([](const VDxfVertex& v) {
            // A bulge belongs to 2D arcs only. One of 1e-9 counts as a straight segment and is
            // left out; 0.5 and -0.5 are both written.
            return !InPoly3d(v) && std::fabs(v.Bulge) >= 1e-8;
        }),
    };
    return fields;
}

const VDxfFields<VDxfLWPoly>& LWPolyFields()
{
    using F = VDxfField<VDxfLWPoly>;
    static const VDxfFields<VDxfLWPoly> fields{
        F::Handle(5, &VDxfLWPoly::Handle).Never(),
        F::Fixed(100, "AcDbPolyline"),
        F::Enti(&VDxfLWPoly::Enti),
        F::Count(90, "頂点", [](const VDxfLWPoly& p) { return p.PtCnt(); }),
        F::Int(70, &VDxfLWPoly::Flags),
        F::Real(43, &VDxfLWPoly::ConstantWidth),
        F::Custom({10, 20, 42}, VDxfReadVertexXYF<VDxfLWPoly>,
                  [](CFile* file, const VDxfLWPoly& p) {
                      // PtCnt follows XArray both here and for the count under 90, so the two
                      // agree. Each 42 has to follow the 10 and 20 of its own vertex, which is how
                      // a reader knows where the bulge belongs.
                      for (int i = 0; i < p.PtCnt(); ++i) {
                          VDxfWriteReal(file, 10, p.X(i));
                          VDxfWriteReal(file, 20, p.Y(i));
                          if (std::fabs(p.F(i)) >= 1e-8) VDxfWriteReal(file, 42, p.F(i));
                      }
                  }),
        F::Custom(
            {40, 41}, [](VDxfLWPoly& p, VDxfPairReader& r) { p.VertexWidth = std::max(p.VertexWidth, r.Real()); },
            nullptr),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfPoly::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfPoly::Read(const char* buf, unsigned len, unsigned pos) { return PolyFields().Read(*this, buf, len, pos); }

int VDxfPoly::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "POLYLINE", Enti.PaperSpace);
    PolyFields().Write(file, *this);
    // The vertices go out in list order, between the POLYLINE and the SEQEND that ends their
    // sequence. With no vertices the SEQEND follows at once.
    for (VDxfRec* rec = TopData(); rec; rec = NextData(rec)) rec->Write(file);
    VDxfWritePair(file, 0, "SEQEND");
    VDxfWriteHandle(file, 5, VDxfSeqEndOf(*this, SeqEndHandle));
    if (VDxfWriting()) VDxfWriteHandle(file, 330, Handle);
    VDxfWritePair(file, 100, "AcDbEntity");
    VDxfWritePair(file, 8, "0");
    return 1;
}

VDxfRec* VDxfVertex::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfVertex::Read(const char* buf, unsigned len, unsigned pos)
{
    return VertexFields().Read(*this, buf, len, pos);
}

int VDxfVertex::Write(CFile* file) const
{
    VDxfWritePair(file, 0, "VERTEX");
    VDxfWriteHandle(file, 5, Handle);
    // A vertex outside a container is written without an owner pair.
    if (const VDxfTbl* owner = GetParent(-1)) VDxfWriteHandle(file, 330, owner->Handle);
    VDxfWritePair(file, 100, "AcDbEntity");
    VDxfWritePair(file, 8, "0");
    VertexFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfLWPoly::Clone() const { return VDxfCloneOf(*this); }

// The arrays share one index, so they are released together. Flags and the widths keep their
// values.
void VDxfLWPoly::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(FArray);
}

unsigned VDxfLWPoly::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    double elevation = 0.0;
    const unsigned end = LWPolyFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        // The elevation serves only the conversion below and is not kept in the record.
        if (r.Code() == 38) {
            elevation = r.Real();
            return true;
        }
        return ocs.Take(r);
    });
    // Conversion waits for the end of the read because it needs the extrusion as well as the
    // points. The smaller size keeps the loop inside both arrays when a last X came without its Y.
    // Each point starts from the elevation afresh, and the resulting z is dropped.
    if (!ocs.IsWorld()) {
        const size_t n = std::min(XArray.size(), YArray.size());
        for (size_t i = 0; i < n; ++i) {
            double z = elevation;
            ocs.ToWorld(XArray[i], YArray[i], z);
        }
        // Mirroring reverses the turn of an arc, so the sign of its bulge changes too. By DXF's
        // axis rule an extrusion of (0, 0, -1) takes the point (3, 2) to (-3, 2), and a bulge of
        // 0.5 becomes -0.5.
        if (ocs.Mirrors())
            for (double& f : FArray) f = -f;
    }
    return end;
}

int VDxfLWPoly::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LWPOLYLINE", Enti.PaperSpace);
    LWPolyFields().Write(file, *this);
    return 1;
}
