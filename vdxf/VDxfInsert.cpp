/*
 * Reads and writes block inserts, dimensions and leaders through one table of fields for each. Two
 * of the readers do more than fill the record: the insert is moved from its own plane to world
 * coordinates once all its pairs are in, and the leader is refused when its vertex count is wrong.
 * An insert also writes the attributes it holds, closed by a SEQEND.
 */
#include "VDxfInsert.h"

#include "VDxfField.h"
#include "VDxfOcs.h"
#include "VDxfWriteContext.h"

namespace {

const VDxfFields<VDxfInsert>& InsertFields()
{
    using F = VDxfField<VDxfInsert>;
    using I = VDxfInsert;
    // Group 66 has two rows. The first writes it only when the insert holds attributes, and the
    // last only reads it. An insert read with 66 set but holding no attributes is thus written
    // without it, and no reader waits for a SEQEND.
    static const VDxfFields<I> fields{
        F::Handle(5, &I::Handle).Never(),
        F::Fixed(100, "AcDbBlockReference"),
        F::Fixed(66, "1").If([](const I& i) { return i.Attribs.Count > 0; }),
        F::Enti(&I::Enti),
        F::Name(2, &I::BlockName),
        F::Real(10, &I::X),
        F::Real(20, &I::Y),
        F::Real(30, &I::Z),
        F::Real(41, &I::ScaleX),
        F::Real(42, &I::ScaleY),
        F::Real(43, &I::ScaleZ),
        F::Real(50, &I::Rotation),
        F::Int(70, &I::ColCount),
        F::Int(71, &I::RowCount),
        F::Real(44, &I::ColSpacing),
        F::Real(45, &I::RowSpacing),
        // What a file says; the writer says it by the attributes the insert holds.
        F::Int(66, &I::AttribsFollow).Never(),
    };
    return fields;
}

const VDxfFields<VDxfDim>& DimFields()
{
    using F = VDxfField<VDxfDim>;
    using D = VDxfDim;
    // The run of 7 takes groups 10 to 16, 20 to 26 and 30 to 36, so 25 is the Y of point 5.
    static const VDxfFields<D> fields{
        F::Handle(5, &D::Handle).Never(),
        F::Fixed(100, "AcDbDimension"),
        F::Enti(&D::Enti),
        F::Name(2, &D::BlockName),
        F::Int(70, &D::DimType),
        F::Name(3, &D::StyleName),
        F::Custom(
            VDxfPointRunCodes(7), [](D& d, VDxfPairReader& r) { VDxfReadPointRun(r, d.PtX, d.PtY, d.PtZ, 7); },
            [](CFile* f, const D& d) { VDxfWritePointRun(f, d.PtX, d.PtY, d.PtZ, 7); }),
        F::Int(71, &D::Attachment),
        F::Text(1, &D::Text),
        F::Real(52, &D::Oblique),
        F::Real(53, &D::TextRotation),
        F::Real(40, &D::LeaderLength),
        F::Real(50, &D::Rotation),
        F::Real(51, &D::HorizDirection),
    };
    return fields;
}

const VDxfFields<VDxfLeader>& LeaderFields()
{
    using F = VDxfField<VDxfLeader>;
    using L = VDxfLeader;
    static const VDxfFields<L> fields{
        F::Handle(5, &L::Handle).Never(),
        F::Fixed(100, "AcDbLeader"),
        F::Enti(&L::Enti),
        F::Name(3, &L::StyleName),
        F::Count(76, "引出線の頂点", [](const L& l) { return l.PtCnt(); }),
        F::Int(71, &L::ArrowFlag),
        F::Int(72, &L::PathType),
        F::Fixed(73, "0"),
        F::Fixed(74, "0"),
        F::Custom(
            {10, 20, 30},
            [](L& l, VDxfPairReader& r) {
                switch (r.Code()) {
                case 10: l.AddX(r.Real()); break;
                case 20: l.AddY(r.Real()); break;
                default: l.AddZ(r.Real()); break;
                }
            },
            [](CFile* file, const L& l) {
                for (int i = 0; i < l.PtCnt(); ++i) {
                    VDxfWriteReal(file, 10, l.X(i));
                    VDxfWriteReal(file, 20, l.Y(i));
                    VDxfWriteReal(file, 30, l.Z(i));
                }
            }),
        F::Handle(340, &L::AnnotHandle),
    };
    return fields;
}

} // namespace

// Gives the list its owner. The copy constructor runs this first and then assigns, and the list's
// assignment leaves Owner alone, so the list of a copy names the copy and not the source.
VDxfInsert::VDxfInsert() : Attribs(this) {}

VDxfRec* VDxfInsert::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfInsert::Read(const char* buf, unsigned len, unsigned pos)
{
    VDxfOcs ocs;
    const unsigned end =
        InsertFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) { return ocs.Take(r); });
    // Waits for the whole record, because the extrusion comes after the point and angle it applies
    // to.
    if (!ocs.IsWorld()) {
        ocs.ToWorld(X, Y, Z);
        Rotation = ocs.AngleToWorld(Rotation);
        // A mirrored plane is the same placement with the block flipped across its X axis.
        if (ocs.Mirrors()) {
            // With the extrusion (0, 0, -1), a point (10, 5, 0) lies at (-10, 5, 0) in the world
            // and a rotation of 30 becomes 150. The block's Y axis would then point the wrong way,
            // so the Y scale changes sign, and the row spacing with it as rows run along Y.
            // Columns run along X and keep their spacing.
            ScaleY = -ScaleY;
            ScaleZ = -ScaleZ;
            RowSpacing = -RowSpacing;
        }
    }
    return end;
}

int VDxfInsert::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "INSERT", Enti.PaperSpace);
    InsertFields().Write(file, *this);
    // The same test as for group 66, so a SEQEND is written exactly when 66 announced one.
    if (Attribs.Count > 0) {
        for (VDxfRec* a = Attribs.TopData(); a; a = Attribs.NextData(a)) a->Write(file);
        VDxfWritePair(file, 0, "SEQEND");
        VDxfWriteHandle(file, 5, VDxfSeqEndOf(*this, SeqEndHandle));
        // The SEQEND names the insert as its owner, but only while a whole document is being
        // written.
        if (VDxfWriting()) VDxfWriteHandle(file, 330, Handle);
        VDxfWritePair(file, 100, "AcDbEntity");
        VDxfWritePair(file, 8, Enti.Layer.IsEmpty() ? CString("0") : Enti.Layer);
    }
    return 1;
}

VDxfRec* VDxfDim::Clone() const { return VDxfCloneOf(*this); }

unsigned VDxfDim::Read(const char* buf, unsigned len, unsigned pos) { return DimFields().Read(*this, buf, len, pos); }

int VDxfDim::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "DIMENSION", Enti.PaperSpace);
    DimFields().Write(file, *this);
    return 1;
}

VDxfRec* VDxfLeader::Clone() const { return VDxfCloneOf(*this); }

int VDxfLeader::AddX(const double& x) { return VDxfAppend(XArray, x); }
int VDxfLeader::AddY(const double& y) { return VDxfAppend(YArray, y); }
int VDxfLeader::AddZ(const double& z) { return VDxfAppend(ZArray, z); }
double VDxfLeader::X(int i) const { return VDxfAt(XArray, i); }
double VDxfLeader::Y(int i) const { return VDxfAt(YArray, i); }
double VDxfLeader::Z(int i) const { return VDxfAt(ZArray, i); }

void VDxfLeader::ClearPt()
{
    VDxfRelease(XArray);
    VDxfRelease(YArray);
    VDxfRelease(ZArray);
}

unsigned VDxfLeader::Read(const char* buf, unsigned len, unsigned pos)
{
    // The vertices met are held to the count the leader states: either number alone would draw
    // another leader than the one written.
    long long stated = -1, found = 0;
    unsigned at = 0;
    const unsigned end = LeaderFields().Read(*this, buf, len, pos, [&](const VDxfPairReader& r) {
        if (r.Code() == 76) {
            stated = r.Int();
            at = static_cast<unsigned>(r.Value().ptr - buf);
        } else if (r.Code() == 10) {
            ++found;
        }
        // False leaves the pair to the table, which still has to store the vertex.
        return false;
    });
    // A read that failed keeps its own result, and a leader without a 76 pair is accepted as it
    // is. A stated 3 with two 10 pairs met is reported at the place of the count, and the 0
    // returned marks the failure.
    if (end == 0 || stated < 0 || stated == found) return end;
    VDxfSetCountMismatch(at, "引出線の頂点", stated, found);
    return 0;
}

int VDxfLeader::Write(CFile* file) const
{
    VDxfWriteEntityHead(file, *this, "LEADER", Enti.PaperSpace);
    // The table takes group 76 from PtCnt, so a leader written here passes the count check in
    // Read.
    LeaderFields().Write(file, *this);
    return 1;
}
