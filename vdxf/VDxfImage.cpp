/*
 * Reads and writes raster images and their definitions, each through one static table of fields
 * that serves both directions. An image and its definition are tied only by a handle value,
 * DefHandle on one side and Handle on the other, and nothing here checks that the two match.
 */
#include "VDxfImage.h"

#include "VDxfField.h"

namespace {

const VDxfFields<VDxfImageInfo>& ImageInfoFields()
{
    using F = VDxfField<VDxfImageInfo>;
    using I = VDxfImageInfo;
    // The handle is read by this table but not written by it, because Write already gives it to
    // the entity head.
    static const VDxfFields<I> fields{
        F::Handle(5, &I::Handle).Never(), F::Fixed(100, "AcDbImageDef"), F::Fixed(90, "0"),
        F::Text(1, &I::FileName),         F::Int(10, &I::SizeU),         F::Int(20, &I::SizeV),
        F::Real(11, &I::PixelSizeU),      F::Real(21, &I::PixelSizeV),   F::Int(280, &I::Loaded),
        F::Int(281, &I::Units),
    };
    return fields;
}

const VDxfFields<VDxfImage>& ImageFields()
{
    using F = VDxfField<VDxfImage>;
    using I = VDxfImage;
    // The point run of 3 covers groups 10 to 12, 20 to 22 and 30 to 32, so 12 is the X of the
    // V-vector. Groups 13 and 23 are the size in pixels and 14 and 24 the clipping boundary; a
    // longer run would claim them too.
    static const VDxfFields<I> fields{
        F::Handle(5, &I::Handle).Never(),
        F::Fixed(100, "AcDbImage"),
        F::Enti(&I::Enti),
        F::Fixed(90, "0"),
        F::Custom(
            VDxfPointRunCodes(3), [](I& i, VDxfPairReader& r) { VDxfReadPointRun(r, i.CoordX, i.CoordY, i.CoordZ, 3); },
            [](CFile* f, const I& i) { VDxfWritePointRun(f, i.CoordX, i.CoordY, i.CoordZ, 3); }),
        F::Int(13, &I::SizeU),
        F::Int(23, &I::SizeV),
        F::Handle(340, &I::DefHandle),
        F::Int(70, &I::Display),
        F::Int(280, &I::Clipping),
        F::Int(281, &I::Brightness),
        F::Int(282, &I::Contrast),
        F::Int(283, &I::Fade),
        F::Int(71, &I::ClipType),
        F::Count(91, nullptr, [](const I& i) { return i.PtCnt(); }),
        F::Custom(
            // DXF gives the boundary's Y under 24; files of our older writer used 15.
            {14, 24, 15},
            [](I& i, VDxfPairReader& r) {
                if (r.Code() == 14)
                    i.AddX(r.Real());
                else
                    i.AddY(r.Real());
            },
            [](CFile* file, const I& i) {
                // Goes by PtCnt like the 91 count, so the two agree.
                for (int k = 0; k < i.PtCnt(); ++k) {
                    VDxfWriteReal(file, 14, i.X(k));
                    VDxfWriteReal(file, 24, i.Y(k));
                }
            }),
    };
    return fields;
}

} // namespace

VDxfRec* VDxfImageInfo::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfImageInfo::Read(const char* buf, unsigned len, unsigned pos)
{
    return ImageInfoFields().Read(*this, buf, len, pos);
}

int VDxfImageInfo::Write(CFile* file) const
{
    // A definition has no VDxfEnti, hence no paper space flag to pass as VDxfImage::Write does.
    VDxfWriteEntityHead(file, "IMAGEDEF", Handle);
    ImageInfoFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfImage::Clone() const { return VDxfCloneOf(*this); }

// Empties the boundary only; Clipping and ClipType keep their values.
void VDxfImage::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
}

unsigned VDxfImage::Read(const char* buf, unsigned len, unsigned pos)
{
    return ImageFields().Read(*this, buf, len, pos);
}

int VDxfImage::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "IMAGE", Enti.PaperSpace);
    ImageFields().Write(file, *this);
    return 1;
}
