/*
 * Holds a reusable part: its points, its records and the matrices those records refer to by slot
 * number, and turns it into a placed record or a file. SetData collects records and registers
 * their matrices while the source tree can still resolve them. CreateParts then copies the
 * records, carries them through matrix, placement and target, and gathers them in one new parts
 * record. Write and Read use the same field order, so a change to one needs the same change in the
 * other. The preview image is written for VCadPartsGetHBITMAP; Read skips over it.
 */
#include "VCadParts.h"
#include "VImageBitmap.h"

#include "CFile.h"
#include "CGdiObject.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VFileIO.h"
#include "VGDist.h"
#include "VGdbTbl.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VSaveFile.h"

#include <QImage>

#include <cstring>

namespace {

// Nine letters with no terminating zero, hence the fixed length of 9 wherever it is written or
// compared.
const char kHeader[9] = {'V', 'C', 'A', 'D', 'P', 'A', 'R', 'T', 'S'};
// A point record: marker byte and two doubles.
constexpr ULONGLONG kPtBytes = 17;

int IsElmLike(const VGdbRec* rec)
{
    // The range test relies on the order of the VGDBID values. Records in this range are copied
    // whole when a part is placed; other tables are opened and their contents taken one by one.
    const int id = rec->GetID();
    return id >= VGDBID_PARTSELM && id <= VGDBID_MEMO ? 1 : 0;
}

// Reads the header word, the version and everything up to the image block.
int ReadHead(CFile* f, BYTE* version, std::int32_t* kind, CString* name, VPtBuff* pts)
{
    char word[9];
    if (!VFileRead(f, word, 9) || std::memcmp(word, kHeader, 9) != 0) return 0;
    // An unknown version is refused: reading it as empty would pass a damaged part for a good one.
    if (!VFileRead(f, version, 1) || *version < 1 || *version > VCadParts::kVersion) return 0;
    std::int32_t n = 0;
    if (!VFileRead(f, kind, 4) || !VFileReadCString(f, name) || !VFileRead(f, &n, 4)) return 0;
    // The count comes from the file, so it is checked before the loop uses it: 1000 points need
    // 17000 bytes still to come. A negative count is refused first, since the unsigned cast would
    // make it huge, and the product is formed in 64 bits.
    if (n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * kPtBytes)) return 0;
    for (std::int32_t i = 0; i < n; ++i) {
        VPt p;
        if (!VFileRead(f, &p)) return 0;
        // With no list given, the points are still read, to bring the file position to the image
        // block.
        if (pts) pts->Add(Clone(p));
    }
    return 1;
}

// The image block after the image-present word; empty bytes when there is none.
int ReadImage(CFile* f, bool keep, std::vector<BYTE>* bytes)
{
    std::int32_t present = 0;
    if (!VFileRead(f, &present, 4)) return 0;
    if (!present) return 1;
    std::int32_t size = 0;
    if (!VFileRead(f, &size, 4) || size < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(size))) return 0;
    // Skipping moves the position past the image bytes, so that the records that follow are read
    // from the right place.
    if (!keep) {
        try {
            f->Seek(size, CFile::current);
        } catch (const CException&) {
            return 0;
        }
        return 1;
    }
    bytes->resize(static_cast<size_t>(size));
    // An image of size 0 is accepted and leaves the bytes empty, which the caller sees the same
    // way as no image.
    return size == 0 || VFileRead(f, bytes->data(), static_cast<UINT>(size)) ? 1 : 0;
}

} // namespace

VCadParts::VCadParts() = default;

VCadParts::~VCadParts() { Empty(); }

void VCadParts::Empty()
{
    // A base matrix number of -1 means the points need no matrix. Read calls this first, so
    // nothing of an earlier part is mixed with the new one.
    m_kind = 0;
    m_name.Empty();
    m_baseMatNo = -1;
    m_pts.Clear(1);
    m_recs.Clear(1);
    m_mats.clear();
}

// ---------------------------------------------------------------- points

int VCadParts::GetPtNum() const { return m_pts.GetNum(); }
const VPt* VCadParts::Pt(int i) const { return m_pts.Get(i); }
VPt* VCadParts::pt(int i) { return m_pts.Get(i); }
int VCadParts::AddPt(const VPt& p) { return m_pts.Add(Clone(p)); }
int VCadParts::InsPt(int i, const VPt& p) { return m_pts.Ins(i, Clone(p)); }
int VCadParts::DelPt(int i) { return m_pts.Del(i, 1); }
void VCadParts::ClearPt() { m_pts.Clear(1); }

// ---------------------------------------------------------------- records

void VCadParts::RegisterMat(const VGdbRec* rec)
{
    // A record with number -1 has no matrix to register. Tables pass their children to
    // CreateUPMat, which leaves out dead ones and comes back here, so the whole tree below the
    // record is covered.
    if (rec->MatNo() != -1)
        if (const VCMat* mat = rec->GetMat()) AddUPMat(rec->MatNo(), mat->GetVGMat());
    if (IsVCTblGrp(rec)) {
        const auto* tbl = static_cast<const VGdbTbl*>(rec);
        for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) CreateUPMat(c);
    }
}

int VCadParts::SetData(VCBuff* recs, int clone)
{
    // No list is an empty success. With clone set, a record that cannot be copied is left out and
    // the rest go on; without it the source records themselves enter the list, which Empty later
    // clears with the delete argument set.
    if (!recs) return 1;
    for (int i = 0; i < recs->GetNum(); ++i) {
        VGdbRec* src = recs->Get(i);
        if (!src) continue;
        std::unique_ptr<VGdbRec> copy;
        VGdbRec* rec = src;
        if (clone) {
            copy.reset(VCExCopy(src));
            if (!copy) continue;
            rec = copy.get();
        }
        // The copy is released only once the list has taken it; if adding fails, the unique_ptr
        // still deletes it. Without clone it is empty and the release does nothing.
        if (!m_recs.Add(rec, 0)) return 0;
        copy.release();
        // The source knows its root and so its matrices; a detached copy does not.
        if (src->IsOKRec()) RegisterMat(src);
    }
    return 1;
}

void VCadParts::CreateUPMat(const VGdbRec* rec)
{
    if (rec && rec->IsOKRec()) RegisterMat(rec);
}

int VCadParts::GetDataNum() const { return m_recs.GetNum(); }
const VGdbRec* VCadParts::Data(int i) const { return m_recs.Get(i); }
VGdbRec* VCadParts::data(int i) { return m_recs.Get(i); }
// Unlike SetData this registers no matrix; the caller adds it through CreateUPMat or AddUPMat, or
// the record is placed as if it had none.
int VCadParts::AddData(VGdbRec* rec) { return m_recs.Add(rec, 0); }
int VCadParts::DelData(int i, int del) { return m_recs.Del(i, del); }
void VCadParts::ClearData(int del) { m_recs.Clear(del); }

// ---------------------------------------------------------------- matrices

int VCadParts::UPMatNum() const { return static_cast<int>(m_mats.size()); }

const VGMatrix* VCadParts::UPMat(int i) const
{
    return i >= 0 && i < UPMatNum() ? &m_mats[static_cast<size_t>(i)].mat : nullptr;
}

VGMatrix* VCadParts::upMat(int i) { return i >= 0 && i < UPMatNum() ? &m_mats[static_cast<size_t>(i)].mat : nullptr; }

int VCadParts::AddUPMat(int matNo, const VGMatrix& m)
{
    // A number already present gets its matrix replaced, so a slot shared by many records is
    // stored once.
    const int i = MatnoToIdx(matNo);
    if (i >= 0) {
        m_mats[static_cast<size_t>(i)].mat = m;
        return 1;
    }
    MatEntry e;
    e.no = matNo;
    e.mat = m;
    m_mats.push_back(e);
    return 1;
}

int VCadParts::DelUPMat(int i)
{
    if (i < 0 || i >= UPMatNum()) return 0;
    // Entries behind the removed one move down, so indices obtained earlier from MatnoToIdx no
    // longer hold.
    m_mats.erase(m_mats.begin() + i);
    return 1;
}

void VCadParts::ClearUPMat() { m_mats.clear(); }

int VCadParts::IdxToMatno(int i) const { return i >= 0 && i < UPMatNum() ? m_mats[static_cast<size_t>(i)].no : -1; }

int VCadParts::MatnoToIdx(int matNo) const
{
    for (size_t i = 0; i < m_mats.size(); ++i)
        if (m_mats[i].no == matNo) return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------- placing

void VCadParts::vGdbRecMatrix(VGdbRec* copy, const VMatrix& m, const VGMatrix* pu) const
{
    // The copy still carries the slot number of its source, which selects the matrix kept in this
    // part; an unknown number passes null. Tables are not moved themselves, only the elements
    // below them.
    if (IsVCElmGrp(copy)) {
        const int i = MatnoToIdx(copy->MatNo());
        VCExMovePtr(copy, i >= 0 ? UPMat(i) : nullptr, &m, pu);
        return;
    }
    if (!IsVCTblGrp(copy)) return;
    auto* tbl = static_cast<VGdbTbl*>(copy);
    for (VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) vGdbRecMatrix(c, m, pu);
}

void VCadParts::vGdbRecSetBuff(const VGdbRec* container, const VMatrix& m, const VGMatrix* pu, VCBuff* out) const
{
    const auto* tbl = static_cast<const VGdbTbl*>(container);
    for (const VGdbRec* c = tbl->TopData(); c; c = tbl->NextData(c)) {
        if (!c->VUndoRec::IsOKRec()) continue;
        // This test comes before the table test, so an element-like record that is also a table
        // stays in one piece. Plain groups are dissolved: their contents go straight into out.
        if (IsElmLike(c)) {
            std::unique_ptr<VGdbRec> copy(VCExCopy(c));
            if (!copy) continue;
            vGdbRecMatrix(copy.get(), m, pu);
            if (out->Add(copy.get(), 0)) copy.release();
        } else if (IsVCTblGrp(c)) {
            vGdbRecSetBuff(c, m, pu, out);
        }
    }
}

VGdbTbl* VCadParts::CreateParts(const VMatrix* placement, const VGMatrix* target) const
{
    VMatrix m;
    const int base = MatnoToIdx(m_baseMatNo);
    // Point 0 becomes the origin and the direction to point 1 the x axis. With points (10, 5) and
    // (10, 8) the move gives (0, 0) and (0, 3), and turning by -90 degrees puts the second at (3,
    // 0). Without points the records keep their position, and with one point there is no turn.
    if (const VPt* p = Pt(0)) {
        VPt p0 = *p;
        if (base >= 0) VMatrixUP(p0, *UPMat(base));
        m.Move(-p0.x, -p0.y);
        if (const VPt* q = Pt(1)) {
            VPt p1 = *q;
            if (base >= 0) VMatrixUP(p1, *UPMat(base));
            m.Turn(-VGGetAngle(p0, p1));
        }
    }
    // The placement comes after the move and turn, so it acts on a part already standing at the
    // origin.
    if (placement) m *= *placement;
    // The inverse leads from paper coordinates back into the target's system; without a target the
    // copies stay in paper coordinates.
    const VGMatrix inverse = target ? ~*target : VGMatrix();
    const VGMatrix* pu = target ? &inverse : nullptr;

    VCBuff list;
    for (int i = 0; i < m_recs.GetNum(); ++i) {
        const VGdbRec* rec = m_recs.Get(i);
        if (!rec || !rec->IsOKRec()) continue;
        if (IsElmLike(rec)) {
            std::unique_ptr<VGdbRec> copy(VCExCopy(rec));
            if (!copy) continue;
            vGdbRecMatrix(copy.get(), m, pu);
            if (list.Add(copy.get(), 0)) copy.release();
        } else if (IsVCTblGrp(rec)) {
            vGdbRecSetBuff(rec, m, pu, &list);
        }
    }
    if (!list.GetNum()) return nullptr;
    std::unique_ptr<VGdbTbl> parts(VCPartsClone());
    if (!parts || !parts->AddData(&list)) {
        // The copies still belong to the list when the parts record does not take them, so they
        // are deleted here. On success the caller owns the returned record.
        list.Clear(1);
        return nullptr;
    }
    return parts.release();
}

// ---------------------------------------------------------------- file

void VCadParts::SortByDispNo()
{
    const auto dispNo = [](const VGdbRec* r) {
        const auto* e = dynamic_cast<const VCElm*>(r);
        return e && e->ElmAttr() ? e->ElmAttr()->dispNo : 0;
    };
    const int n = m_recs.GetNum();
    for (int i = 0; i < n; ++i) {
        // Only plain elements change places, and only among the slots they hold; other records
        // stay where they are. Display numbers 3, group, 1 become 1, group, 3.
        if (!m_recs.Get(i) || m_recs.Get(i)->GetID() != VGDBID_ELM) continue;
        for (int k = i + 1; k < n; ++k) {
            VGdbRec* rk = m_recs.Get(k);
            // Fetched again on each turn because an exchange puts another record into slot i.
            VGdbRec* ri = m_recs.Get(i);
            if (!rk || rk->GetID() != VGDBID_ELM || dispNo(rk) >= dispNo(ri)) continue;
            m_recs.Put(i, rk);
            m_recs.Put(k, ri);
        }
    }
}

int VCadParts::Write(CFile* f, VGdbAttr* attr)
{
    if (!f) return 0;
    std::vector<BYTE> jpeg;
    // Without attributes, or when no thumbnail can be made, the part is still written, with the
    // image-present word 0 and no size after it.
    const int image = attr && MakeThumbnail(attr, &jpeg) ? 1 : 0;
    const BYTE version = kVersion;
    const std::int32_t n = GetPtNum();
    if (!VFileWrite(f, kHeader, 9) || !VFileWrite(f, &version, 1) || !VFileWrite(f, &m_kind, 4) ||
        !VFileWriteCString(f, m_name) || !VFileWrite(f, &n, 4))
        return 0;
    for (int i = 0; i < n; ++i)
        if (!VFileWrite(f, *m_pts.Get(i))) return 0;
    const std::int32_t present = image;
    if (!VFileWrite(f, &present, 4)) return 0;
    if (image) {
        const auto size = static_cast<std::int32_t>(jpeg.size());
        if (!VFileWrite(f, &size, 4)) return 0;
        // Written in pieces of at most 1024 bytes: an image of 2500 bytes goes out as 1024, 1024
        // and 452.
        for (size_t at = 0; at < jpeg.size(); at += 1024) {
            const UINT piece = static_cast<UINT>(std::min<size_t>(1024, jpeg.size() - at));
            if (!VFileWrite(f, jpeg.data() + at, piece)) return 0;
        }
    }
    if (m_recs.Write(f, nullptr) != 1) return 0;
    const std::int32_t count = UPMatNum();
    if (!VFileWrite(f, &m_baseMatNo, 4) || !VFileWrite(f, &count, 4)) return 0;
    for (const MatEntry& e : m_mats)
        if (!VFileWrite(f, &e.no, 4) || e.mat.Write(f) != 1) return 0;
    return 1;
}

int VCadParts::Write(const CString& path, VGdbAttr* attr)
{
    VSaveFile out;
    if (!out.Open(path.GetString(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) return 0;
    // The file is committed only after every field has been written; a failure on the way or in
    // the commit itself ends in Abort and 0.
    if (Write(&out, attr) && out.Commit()) return 1;
    out.Abort();
    return 0;
}

int VCadParts::Read(CFile* f)
{
    Empty();
    if (!f) return 0;
    // A parts file's images share one decode budget, as a drawing's do.
    VImageDecodeBudget budget;
    BYTE version = 0;
    if (!ReadHead(f, &version, &m_kind, &m_name, &m_pts)) return 0;
    if (!ReadImage(f, false, nullptr)) return 0;
    if (m_recs.Read(f, nullptr) != 1) return 0;
    std::int32_t count = 0;
    // Each matrix entry starts with a 4-byte number, so count times 4 is the least the file must
    // still hold; a larger count is refused before the loop.
    if (!VFileRead(f, &m_baseMatNo, 4) || !VFileRead(f, &count, 4) || count < 0 ||
        !VFileCanRead(f, static_cast<ULONGLONG>(count) * 4))
        return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        MatEntry e;
        if (!VFileRead(f, &e.no, 4) || e.mat.Read(f) != 1) return 0;
        m_mats.push_back(e);
    }
    return 1;
}

int VCadParts::Read(const CString& path)
{
    CFile in;
    if (!in.Open(path.GetString(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return 0;
    const int ok = Read(&in);
    in.Close();
    return ok;
}

std::unique_ptr<CBitmap> VCadPartsGetHBITMAP(const CString& path)
{
    CFile in;
    if (!in.Open(path.GetString(), CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) return nullptr;
    BYTE version = 0;
    std::int32_t kind = 0;
    CString name;
    std::vector<BYTE> bytes;
    // The image is decoded from memory: no temporary file is ever written.
    if (!ReadHead(&in, &version, &kind, &name, nullptr) || !ReadImage(&in, true, &bytes) || bytes.empty())
        return nullptr;
    QImage img;
    if (!img.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "JPG") || img.isNull()) return nullptr;
    // The bitmap is created at the image's size first, and the decoded picture is then converted
    // to the pixel format that bitmap already has.
    auto bmp = std::make_unique<CBitmap>();
    if (!bmp->CreateBitmap(img.width(), img.height()) || !bmp->GetImage()) return nullptr;
    *bmp->GetImage() = img.convertToFormat(bmp->GetImage()->format());
    return bmp;
}
