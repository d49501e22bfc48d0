#pragma once
// Small helpers of the area and slope record tests: a bound document with fixed rounding, the
// stored block of a record, and the CSV and HTML of an element as bytes.

#include "CMemFile.h"
#include "TRIPolyData.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VCadRnd.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VString.h"
#include "VSurvCompDocFixture.h"
#include "VTextCodec.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vsurvdatatest {

// Coordinates, distances and heights with 3 decimals, areas 2, double areas 3, cadastral 2,
// all rounded half up.
inline void FixRounding(VDocMgr& man)
{
    VCadRnd* rnd = man.GetRnd();
    for (int k : {VCADRND_COORD, VCADRND_DIST, VCADRND_HEIGHT}) rnd->disp[k].SetRound(3, 5, 1);
    rnd->disp[VCADRND_AREA].SetRound(2, 5, 1);
    rnd->disp[VCADRND_AREA2].SetRound(3, 5, 1);
    rnd->disp[VCADRND_CHISEKI].SetRound(2, 5, 1);
}

inline std::vector<BYTE> Block(const VGdbRec* rec)
{
    const BYTE* p = rec->GetUserDataPtr(VCALC_KEY_DATA);
    const DWORD n = rec->GetUserDataSize(VCALC_KEY_DATA);
    return p ? std::vector<BYTE>(p, p + n) : std::vector<BYTE>();
}

inline void SetBlock(VGdbRec* rec, const std::vector<BYTE>& bytes)
{
    rec->SetUserData(VCALC_KEY_DATA, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Little-endian writer for the expected bytes of a stored block.
struct Bytes {
    std::vector<BYTE> b;
    template <class T> Bytes& Put(T v)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(&v);
        b.insert(b.end(), p, p + sizeof v);
        return *this;
    }
    Bytes& I(std::int32_t v) { return Put(v); }
    Bytes& D(double v) { return Put(v); }
    Bytes& B(BYTE v) { return Put(v); }
    Bytes& S(const char* s)
    {
        const auto n = static_cast<std::int32_t>(std::strlen(s));
        Put(n);
        b.insert(b.end(), s, s + n);
        return *this;
    }
};

// The bytes of a file on disk.
inline std::string FileBytes(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class E> std::string Csv(E& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

template <class E> std::string Html(E& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

// The children of a figure record: type number, item tag and record.
struct Child {
    int type;
    int tag;
    const VGdbRec* rec;
};

inline std::vector<Child> Children(const VGdbRec* rec)
{
    std::vector<Child> out;
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        out.push_back({c->TypeNo(), VSurvCompElmGetNo(c), c});
    }
    return out;
}

inline std::map<int, int> CountByType(const std::vector<Child>& all)
{
    std::map<int, int> m;
    for (const Child& c : all) ++m[c.type];
    return m;
}

inline const VString* TextOf(const Child& c)
{
    return dynamic_cast<const VString*>(static_cast<const VCElm*>(c.rec)->GetVShape());
}

inline std::vector<std::string> Texts(const std::vector<Child>& all, int type)
{
    std::vector<std::string> out;
    for (const Child& c : all)
        if (c.type == type)
            if (const VString* s = TextOf(c)) out.push_back(VCp932ToUtf8(s->text));
    return out;
}

// Two triangles on the side from point 0 to point 1, one on each side of it.
inline void AddTwoTrianglesOnOneSide(TRIPolyData& e)
{
    e.X2 = 10.0;
    e.Name = "網";
    for (double s : {1.0, -1.0}) {
        TRIPolyRec* r = e.AddRec();
        r->PNo1 = 0;
        r->PNo2 = 1;
        r->Side1 = 6 * s;
        r->Side2 = 8;
        r->Label = s > 0 ? "東" : "西";
        r->Flag = TRIPOLYREC_LABEL | TRIPOLYREC_SIDE1 | TRIPOLYREC_SIDE2;
    }
    e.ReCalcElm(0);
    e.ReCalcElm(1);
}

} // namespace vsurvdatatest
