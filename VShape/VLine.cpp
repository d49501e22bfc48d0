/*
 * Moves and stores a directed segment, and supplies the two-point record for callers outside the
 * class too. The transforms map each end point alone, so start stays start. Reading and writing go
 * through VTwoPtWrite and VTwoPtRead, whose overloads forward to helpers that share one byte
 * layout for file and span.
 */
#include "VLine.h"

#include "VShapeRecord.h"

int VLine::operator==(const VLine& o) const { return start == o.start && end == o.end ? 1 : 0; }
int VLine::operator!=(const VLine& o) const { return (*this == o) ? 0 : 1; }

VLine VLine::operator*(const VMatrix& m) const
{
    VLine r(*this);
    r.Matrix(m);
    return r;
}

VLine& VLine::operator*=(const VMatrix& m)
{
    Matrix(m);
    return *this;
}

void VLine::Matrix(const VMatrix& m)
{
    VConvMatrix c{m};
    c(start);
    c(end);
}

void VLine::MatrixUP(const VGMatrix& g)
{
    VConvUP c{g};
    c(start);
    c(end);
}

void VLine::MatrixPU(const VGMatrix& g)
{
    VConvPU c{g};
    c(start);
    c(end);
}

int VLine::Write(CFile* f) const { return VTwoPtWrite(f, start, end); }
int VLine::WriteSpan(VMemSpanOut* s) const { return VTwoPtWrite(s, start, end); }
int VLine::Read(CFile* f) { return VTwoPtRead(f, &start, &end); }
int VLine::ReadSpan(VMemSpan* s) { return VTwoPtRead(s, &start, &end); }

// Version byte and two point records, as one block.
constexpr UINT kTwoPtBytes = 1 + 2 * VPtRecordSize;

namespace {
void TwoPtToRecord(const VPt& a, const VPt& b, BYTE* r)
{
    // Byte 0 holds the version, a starts at byte 1 and b follows one point record later; TwoPtRead
    // relies on the same offsets.
    r[0] = 1;
    VPtToRecord(a, r + 1);
    VPtToRecord(b, r + 1 + VPtRecordSize);
}

int TwoPtWrite(CFile* f, const VPt& a, const VPt& b)
{
    BYTE r[kTwoPtBytes];
    TwoPtToRecord(a, b, r);
    return VFileWrite(f, r, sizeof r);
}

int TwoPtWrite(VMemSpanOut* s, const VPt& a, const VPt& b)
{
    // The record is built right in the claimed bytes, without a buffer of its own; a null claim
    // returns 0 with nothing encoded.
    BYTE* r = s->Claim(kTwoPtBytes);
    if (!r) return 0;
    TwoPtToRecord(a, b, r);
    return 1;
}
} // namespace

int VTwoPtWrite(CFile* f, const VPt& a, const VPt& b) { return TwoPtWrite(f, a, b); }
int VTwoPtWrite(VMemSpanOut* s, const VPt& a, const VPt& b) { return TwoPtWrite(s, a, b); }

namespace {
template <class F> int TwoPtRead(F* f, VPt* a, VPt* b)
{
    BYTE r[kTwoPtBytes];
    // The whole block is taken in before the version is checked, so a refusal here leaves both
    // points unchanged.
    if (!VFileRead(f, r, sizeof r) || r[0] != 1) return 0;
    return VPtFromRecord(r + 1, a) && VPtFromRecord(r + 1 + VPtRecordSize, b) ? 1 : 0;
}
} // namespace

int VTwoPtRead(CFile* f, VPt* a, VPt* b) { return TwoPtRead(f, a, b); }
int VTwoPtRead(VMemSpan* s, VPt* a, VPt* b) { return TwoPtRead(s, a, b); }
