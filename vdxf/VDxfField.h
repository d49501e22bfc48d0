#pragma once
// The group pairs of a record stated once. A table lists a record's rows in the order the
// writer puts them out, each row a group code and the member it holds; the reader takes every
// pair to the row of its code, so reading and writing can never disagree. A row may be written
// only (subclass markers, fixed values, counts), read only (values kept but not written) or
// written under a condition. Repeated groups (vertices, knots, dashes) are rows of their own
// that call the record's functions, at their place in the written order.
//
// A pair whose code no row takes is left alone, and a later pair of the same code replaces what
// an earlier one gave: unknown and repeated codes read as they always have.

#include "VDxfEnti.h"
#include "VDxfPair.h"

#include "CString.h"
#include "VTypes.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

class CFile;

enum class VDxfFieldKind : unsigned char {
    Real,
    Int,
    // A text read as text; Name reads it as a name (of a layer, style, line type or block).
    Text,
    Name,
    // Every pair appended to the text read so far.
    AppendText,
    Handle,
    // An int written snapped to the nearest standard lineweight.
    LineWeight,
    // Written only: a fixed text, or one the record gives.
    Fixed,
    // Written only: a number the record gives (a count of what follows); read, when the row
    // names what it counts, as a count checked against the rest of the text.
    Count,
    // The attributes of an entity (67, 8, 6, 62, 420, 48, 370), at their place among the rows; their
    // codes go to them unless a row of the record's own takes the code.
    Enti,
    // Read and written by functions of the record: repeated groups.
    Custom,
    // An int of which only the low byte is kept, as flags are read.
    Byte,
};

enum class VDxfWhen : unsigned char { Always, Never, NotEmpty, Unless, NonZero, Significant, If };

template <class T> struct VDxfField {
    using Test = bool (*)(const T&);
    using TextOf = const char* (*)(const T&);
    using CountOf = int (*)(const T&);
    using ReadFn = void (*)(T&, VDxfPairReader&);
    using WriteFn = void (*)(CFile*, const T&);

    int code = 0;
    VDxfFieldKind kind = VDxfFieldKind::Fixed;
    VDxfWhen when = VDxfWhen::Always;
    int unless = 0;
    // False: written only, the reader takes the code elsewhere.
    bool reads = true;
    Test test = nullptr;
    double T::*real = nullptr;
    int T::*integer = nullptr;
    CString T::*text = nullptr;
    DWORD T::*handle = nullptr;
    VDxfEnti T::*enti = nullptr;
    const char* fixed = nullptr;
    TextOf fixedOf = nullptr;
    CountOf countOf = nullptr;
    ReadFn read = nullptr;
    WriteFn write = nullptr;
    // The codes a Custom row reads; the first also for every other kind.
    std::vector<int> codes;

    static VDxfField Real(int code, double T::*m)
    {
        return Make(code, VDxfFieldKind::Real, [&](VDxfField& f) { f.real = m; });
    }
    static VDxfField Int(int code, int T::*m)
    {
        return Make(code, VDxfFieldKind::Int, [&](VDxfField& f) { f.integer = m; });
    }
    static VDxfField Byte(int code, int T::*m)
    {
        return Make(code, VDxfFieldKind::Byte, [&](VDxfField& f) { f.integer = m; });
    }
    static VDxfField Text(int code, CString T::*m)
    {
        return Make(code, VDxfFieldKind::Text, [&](VDxfField& f) { f.text = m; });
    }
    static VDxfField Name(int code, CString T::*m)
    {
        return Make(code, VDxfFieldKind::Name, [&](VDxfField& f) { f.text = m; });
    }
    static VDxfField AppendText(int code, CString T::*m)
    {
        return Make(code, VDxfFieldKind::AppendText, [&](VDxfField& f) { f.text = m; });
    }
    static VDxfField Handle(int code, DWORD T::*m)
    {
        return Make(code, VDxfFieldKind::Handle, [&](VDxfField& f) { f.handle = m; });
    }
    static VDxfField LineWeight(int code, int T::*m)
    {
        return Make(code, VDxfFieldKind::LineWeight, [&](VDxfField& f) { f.integer = m; });
    }
    static VDxfField Fixed(int code, const char* value)
    {
        return Make(code, VDxfFieldKind::Fixed, [&](VDxfField& f) { f.fixed = value; });
    }
    static VDxfField Fixed(int code, TextOf value)
    {
        return Make(code, VDxfFieldKind::Fixed, [&](VDxfField& f) { f.fixedOf = value; });
    }
    // what: the name of what is counted, for the message when a file's count is beyond reason;
    // null leaves the pair unread.
    static VDxfField Count(int code, const char* what, CountOf value)
    {
        return Make(code, VDxfFieldKind::Count, [&](VDxfField& f) {
            f.fixed = what;
            f.countOf = value;
        });
    }
    static VDxfField Enti(VDxfEnti T::*m)
    {
        return Make(0, VDxfFieldKind::Enti, [&](VDxfField& f) { f.enti = m; });
    }
    // Either function may be null: a group read and not written, or written and not read.
    static VDxfField Custom(std::vector<int> codes, ReadFn read, WriteFn write)
    {
        VDxfField f = Make(codes.empty() ? 0 : codes.front(), VDxfFieldKind::Custom, [&](VDxfField& g) {
            g.read = read;
            g.write = write;
        });
        f.codes = std::move(codes);
        return f;
    }

    VDxfField Unread() const
    {
        VDxfField f = *this;
        f.reads = false;
        return f;
    }

    // Written under a condition; a row read only is never written.
    VDxfField Never() const { return With(VDxfWhen::Never); }
    VDxfField NotEmpty() const { return With(VDxfWhen::NotEmpty); }
    VDxfField Unless(int value) const
    {
        VDxfField f = With(VDxfWhen::Unless);
        f.unless = value;
        return f;
    }
    // NonZero: any value but 0.0; Significant: a value of at least 1e-8 either way.
    VDxfField NonZero() const { return With(VDxfWhen::NonZero); }
    VDxfField Significant() const { return With(VDxfWhen::Significant); }
    VDxfField If(Test t) const
    {
        VDxfField f = With(VDxfWhen::If);
        f.test = t;
        return f;
    }

    bool Writes(const T& rec) const
    {
        switch (when) {
        case VDxfWhen::Always: return true;
        case VDxfWhen::Never: return false;
        case VDxfWhen::NotEmpty: return !(rec.*text).IsEmpty();
        case VDxfWhen::Unless: return rec.*integer != unless;
        case VDxfWhen::NonZero: return rec.*real != 0.0;
        case VDxfWhen::Significant: return std::fabs(rec.*real) >= 1e-8;
        case VDxfWhen::If: return test(rec);
        }
        return true;
    }

private:
    template <class Set> static VDxfField Make(int code, VDxfFieldKind kind, Set set)
    {
        VDxfField f;
        f.code = code;
        f.kind = kind;
        set(f);
        return f;
    }
    VDxfField With(VDxfWhen w) const
    {
        VDxfField f = *this;
        f.when = w;
        return f;
    }
};

// The table of the entity attributes, which every entity's Enti row reads and writes.
template <class T> class VDxfFields;
const VDxfFields<VDxfEnti>& VDxfEntiFields();

template <class T> class VDxfFields {
public:
    using Row = VDxfField<T>;

    VDxfFields(std::initializer_list<Row> rows) : VDxfFields(std::vector<Row>(rows)) {}
    explicit VDxfFields(std::vector<Row> rows) : m_rows(std::move(rows))
    {
        // The first row that reads a code takes it; the attributes take the codes left over.
        for (size_t i = 0; i < m_rows.size() && i < 255; ++i) {
            const Row& f = m_rows[i];
            if (!f.reads) continue;
            switch (f.kind) {
            case VDxfFieldKind::Fixed: break;
            case VDxfFieldKind::Count:
                if (f.fixed) Claim(f.code, i);
                break;
            case VDxfFieldKind::Custom:
                if (f.read)
                    for (int c : f.codes) Claim(c, i);
                break;
            case VDxfFieldKind::Enti: m_enti = static_cast<int>(i); break;
            default: Claim(f.code, i); break;
            }
        }
        if (m_enti >= 0) {
            m_entiFields = &VDxfEntiFields();
            for (const auto& f : m_entiFields->Rows()) Claim(f.code, static_cast<size_t>(m_enti));
        }
    }

    const std::vector<Row>& Rows() const { return m_rows; }

    // Takes the pair into rec when a row reads its code; false for any other code.
    bool Take(T& rec, VDxfPairReader& r) const
    {
        const Row* f = RowOf(r.Code());
        if (!f) return false;
        switch (f->kind) {
        case VDxfFieldKind::Custom: f->read(rec, r); return true;
        case VDxfFieldKind::Count: r.Count(f->fixed); return true;
        case VDxfFieldKind::Enti: return m_entiFields->Take(rec.*(f->enti), r.Code(), r.Value());
        default: return Store(*f, rec, r.Value());
        }
    }
    // The same for a pair outside a reader; rows of repeated groups and counts do not take it.
    bool Take(T& rec, int code, const VDxfSpan& value) const
    {
        const Row* f = RowOf(code);
        if (!f || f->kind == VDxfFieldKind::Custom || f->kind == VDxfFieldKind::Count) return false;
        if (f->kind == VDxfFieldKind::Enti) return m_entiFields->Take(rec.*(f->enti), code, value);
        return Store(*f, rec, value);
    }

    // Reads the pairs of one record from pos up to the next group 0; first, when given, sees
    // each pair before the rows and keeps the ones it answers true for.
    unsigned Read(T& rec, const char* buf, unsigned len, unsigned pos) const
    {
        VDxfPairReader r(buf, len, pos);
        while (r.Next()) Take(rec, r);
        return r.Pos();
    }
    template <class First> unsigned Read(T& rec, const char* buf, unsigned len, unsigned pos, First first) const
    {
        VDxfPairReader r(buf, len, pos);
        while (r.Next())
            if (!first(r)) Take(rec, r);
        return r.Pos();
    }

    void Write(CFile* file, const T& rec) const
    {
        for (const Row& f : m_rows) {
            if (!f.Writes(rec)) continue;
            switch (f.kind) {
            case VDxfFieldKind::Real: VDxfWriteReal(file, f.code, rec.*(f.real)); break;
            case VDxfFieldKind::Int:
            case VDxfFieldKind::Byte: VDxfWriteInt(file, f.code, rec.*(f.integer)); break;
            case VDxfFieldKind::LineWeight: VDxfWriteInt(file, f.code, VDxfStdLineWeight(rec.*(f.integer))); break;
            case VDxfFieldKind::Text:
            case VDxfFieldKind::Name:
            case VDxfFieldKind::AppendText: VDxfWritePair(file, f.code, rec.*(f.text)); break;
            case VDxfFieldKind::Handle: VDxfWriteHandle(file, f.code, rec.*(f.handle)); break;
            case VDxfFieldKind::Fixed: VDxfWritePair(file, f.code, f.fixedOf ? f.fixedOf(rec) : f.fixed); break;
            case VDxfFieldKind::Count: VDxfWriteInt(file, f.code, f.countOf(rec)); break;
            case VDxfFieldKind::Enti: m_entiFields->Write(file, rec.*(f.enti)); break;
            case VDxfFieldKind::Custom:
                if (f.write) f.write(file, rec);
                break;
            }
        }
    }

private:
    // Every group code of DXF is below this.
    static constexpr int kCodes = 1072;

    void Claim(int code, size_t row)
    {
        if (code >= 0 && code < kCodes && m_index[code] == 0) m_index[code] = static_cast<unsigned char>(row + 1);
    }
    const Row* RowOf(int code) const
    {
        if (code < 0 || code >= kCodes || m_index[code] == 0) return nullptr;
        return &m_rows[m_index[code] - 1u];
    }
    static bool Store(const Row& f, T& rec, const VDxfSpan& v)
    {
        switch (f.kind) {
        case VDxfFieldKind::Real: rec.*(f.real) = VDxfParseReal(v); return true;
        case VDxfFieldKind::Int:
        case VDxfFieldKind::LineWeight: rec.*(f.integer) = VDxfParseInt(v); return true;
        case VDxfFieldKind::Byte: rec.*(f.integer) = VDxfParseInt(v) & 0xFF; return true;
        case VDxfFieldKind::Text: rec.*(f.text) = v.ToString(); return true;
        case VDxfFieldKind::Name: rec.*(f.text) = v.ToName(); return true;
        case VDxfFieldKind::AppendText: rec.*(f.text) += v.ToString(); return true;
        case VDxfFieldKind::Handle: VDxfParseHandle(v, rec.*(f.handle)); return true;
        default: return false;
        }
    }

    std::vector<Row> m_rows;
    int m_enti = -1;
    const VDxfFields<VDxfEnti>* m_entiFields = nullptr;
    unsigned char m_index[kCodes] = {};
};

// A vertex pair of a run with bulges, read in file order: 10 and 20 append, 42 is the bulge of
// the vertex read last; one before any vertex is dropped.
template <class T> void VDxfReadVertexXYF(T& p, VDxfPairReader& r)
{
    if (r.Code() == 10)
        p.AddX(r.Real());
    else if (r.Code() == 20)
        p.AddY(r.Real());
    else
        p.SetF(p.PtCnt() - 1, r.Real());
}

// A fixed run of points k = 0 .. n - 1 held in three arrays under the codes 10 + k, 20 + k and
// 30 + k (corners, definition points): the pair taken into its array, and the run written.
inline void VDxfReadPointRun(const VDxfPairReader& r, double* x, double* y, double* z, int n)
{
    const int c = r.Code();
    if (c >= 10 && c < 10 + n)
        x[c - 10] = r.Real();
    else if (c >= 20 && c < 20 + n)
        y[c - 20] = r.Real();
    else if (c >= 30 && c < 30 + n)
        z[c - 30] = r.Real();
}

inline void VDxfWritePointRun(CFile* file, const double* x, const double* y, const double* z, int n)
{
    for (int k = 0; k < n; ++k) {
        VDxfWriteReal(file, 10 + k, x[k]);
        VDxfWriteReal(file, 20 + k, y[k]);
        VDxfWriteReal(file, 30 + k, z[k]);
    }
}

// The codes of such a run of n points, for its row.
inline std::vector<int> VDxfPointRunCodes(int n)
{
    std::vector<int> codes;
    for (int base : {10, 20, 30})
        for (int k = 0; k < n; ++k) codes.push_back(base + k);
    return codes;
}
