/*
 * Stores and loads the calculation rows, field by field in a fixed order. One field list per row
 * shape serves both directions, so what is written and what is read cannot drift apart. Counted
 * lists put a 4-byte row count in front and go through the single-row functions; the first field
 * that fails ends the whole call with 0.
 */
#include "MiscRec.h"

#include "VFileFields.h"
#include "VFileIO.h"

namespace {

template <class R, class Op> int ValueFields(R& r, Op op)
{
    // The values follow in index order, so the order of the HENSINK_ and HENSINM_ enums is the
    // stored order, and moving an entry changes the file layout.
    if (!op.Str(r.name)) return 0;
    for (double& v : r.v)
        if (!op.Dbl(v)) return 0;
    return op.Byte(r.flags);
}

template <class R, class Op> int KouhoFields(R& r, Op op)
{
    return op.Int(r.number) && op.Str(r.name) && op.Dbl(r.x) && op.Dbl(r.y) && op.Dbl(r.dist) && op.Byte(r.flags);
}

template <class R, class Op> int SuijunFields(R& r, Op op)
{
    return op.Str(r.name) && op.Dbl(r.angle) && op.Dbl(r.dist) && op.Dbl(r.height) && op.Dbl(r.backsight) &&
           op.Dbl(r.foresight) && op.Dbl(r.elevation) && op.Byte(r.flags);
}

// The writer walks const fields through the same list as the reader.
template <class R> R& Mut(const R& r) { return const_cast<R&>(r); }

template <class R, class Walk> int ReadWith(CFile* f, R* r, Walk walk)
{
    R read;
    // Fields land in a local row first, so a read that fails halfway leaves the caller's row as it
    // was.
    if (!r || !walk(read, VFileFieldReader{f})) return 0;
    *r = read;
    return 1;
}

} // namespace

// The two eccentric row types differ only in their value count (12 and 6); equal counts would make
// them one type and these overloads would collide.
int MiscWriteRow(CFile* f, const HensinKRec& r) { return ValueFields(Mut(r), VFileFieldWriter{f}) ? 1 : 0; }
int MiscWriteRow(CFile* f, const HensinMRec& r) { return ValueFields(Mut(r), VFileFieldWriter{f}) ? 1 : 0; }
int MiscWriteRow(CFile* f, const KouhoRec& r) { return KouhoFields(Mut(r), VFileFieldWriter{f}) ? 1 : 0; }
int MiscWriteRow(CFile* f, const SuijunRec& r) { return SuijunFields(Mut(r), VFileFieldWriter{f}) ? 1 : 0; }

int MiscReadRow(CFile* f, HensinKRec* r)
{
    return ReadWith(f, r, [](HensinKRec& x, VFileFieldReader op) { return ValueFields(x, op); });
}
int MiscReadRow(CFile* f, HensinMRec* r)
{
    return ReadWith(f, r, [](HensinMRec& x, VFileFieldReader op) { return ValueFields(x, op); });
}
int MiscReadRow(CFile* f, KouhoRec* r)
{
    return ReadWith(f, r, [](KouhoRec& x, VFileFieldReader op) { return KouhoFields(x, op); });
}
int MiscReadRow(CFile* f, SuijunRec* r)
{
    return ReadWith(f, r, [](SuijunRec& x, VFileFieldReader op) { return SuijunFields(x, op); });
}

template <class R> int MiscWriteRows(CFile* f, const std::vector<R>& rows)
{
    const auto n = static_cast<std::int32_t>(rows.size());
    if (!VFileWrite(f, &n, 4)) return 0;
    for (const R& r : rows)
        if (!MiscWriteRow(f, r)) return 0;
    return 1;
}

template <class R> int MiscReadRows(CFile* f, unsigned minBytes, std::vector<R>* rows)
{
    std::int32_t n = 0;
    if (!VFileRead(f, &n, 4)) return 0;
    // A negative count is read as an empty list.
    if (n < 0) n = 0;
    // Checked before the vector is sized, so a damaged count cannot ask for a huge allocation. The
    // product is taken in 64 bits because a large count would overflow 32. minBytes must not
    // exceed a row's real size, or good lists are refused.
    if (!VFileCanRead(f, static_cast<ULONGLONG>(n) * minBytes)) return 0;
    std::vector<R> read(static_cast<size_t>(n));
    for (R& r : read)
        if (!MiscReadRow(f, &r)) return 0;
    *rows = std::move(read);
    return 1;
}

// The template bodies are visible only here, so a further row type kept in a counted list needs
// its own pair of lines to link.
template int MiscWriteRows(CFile*, const std::vector<HensinKRec>&);
template int MiscWriteRows(CFile*, const std::vector<HensinMRec>&);
template int MiscWriteRows(CFile*, const std::vector<SuijunRec>&);
template int MiscReadRows(CFile*, unsigned, std::vector<HensinKRec>*);
template int MiscReadRows(CFile*, unsigned, std::vector<HensinMRec>*);
template int MiscReadRows(CFile*, unsigned, std::vector<SuijunRec>*);
