/*
 * Turns the blocks of a point file into text and back, line by line, with the file access shared
 * by the block kinds. Reading cuts the input into lines and gives them to the virtual
 * setStringLine, which splits a line with VVBLLine and stores its values by key. Writing takes the
 * virtual toString and sends it out in one piece. Kinds 1 to 4 share one implementation, in which
 * GetID picks the opening and closing keyword.
 */
#include "VVBLData.h"

#include "CFile.h"
#include "VFileIO.h"
#include "VGBounds.h"
#include "VGBuff.h"
#include "VGeom.h"
#include "VPoly.h"
#include "VSJISUTF8.h"
#include "VSaveFile.h"
#include "VSurvDataAtof.h"
#include "VVBLFileText.h"

#include <memory>

const char* VVBLKeyword(int id)
{
    switch (id) {
    case VVBLID_XYBL: return "XYBLDATA";
    case VVBLID_DIST: return "BLDISTDATA";
    case VVBLID_MEN: return "BLMENDATA";
    case VVBLID_TRIPOLY: return "TRIPOLYDATA";
    default: return "BLXYDATA";
    }
}

// ---- text of one line

VVBLLine::VVBLLine(const CString& line)
{
    const std::string& s = line.str();
    size_t i = 0;
    // Stops on the comma without passing it; the loop below steps over it. So "$E,1,,3" gives the
    // key $E and the fields 1, empty and 3, and a comma at the end adds one empty field. Working
    // by bytes suits Shift-JIS names, whose second bytes begin at 0x40, above the comma and the
    // blank.
    auto take = [&]() {
        while (i < s.size() && s[i] == ' ') ++i;
        const size_t start = i;
        while (i < s.size() && s[i] != ',') ++i;
        return CString(s.substr(start, i - start));
    };
    key = take();
    while (i < s.size()) {
        ++i; // the comma
        fields.push_back(take());
    }
}

CString VVBLLine::Field(size_t i) const { return i < fields.size() ? fields[i] : CString(); }

double VVBLLine::Double(size_t i) const
{
    if (i >= fields.size()) return 0.0;
    const std::string& s = fields[i].str();
    return VSurvDataAtof(s.data(), s.data() + s.size());
}

std::int32_t VVBLLine::Int(size_t i) const
{
    if (i >= fields.size()) return 0;
    const std::string& s = fields[i].str();
    return VSurvDataAtoi(s.data(), s.data() + s.size());
}

// ---- the base

int VVBLData::writeFile(CFile* file) const
{
    if (!file) return 0;
    const CString text = toString();
    // A kind without text writes nothing and counts as written, so it does not stop a container
    // that writes its blocks in turn.
    if (text.IsEmpty()) return 1;
    return VFileWrite(file, text.GetString(), static_cast<UINT>(text.GetLength()));
}

int VVBLData::writeFile(const CString& path) const
{
    return VVBLWritePath(path, [this](CFile* f) { return writeFile(f); });
}

int VVBLData::setString(const CString& text)
{
    if (text.IsEmpty()) return 0;
    // The result of setStringLine is not looked at: reading runs to the end of the text, past a
    // closing line too.
    VVBLForEachLine(text.GetString(), static_cast<size_t>(text.GetLength()), [this](const char* p, size_t n) {
        setStringLine(CString(std::string(p, n)));
        return true;
    });
    return 1;
}

int VVBLData::readFile(CFile* file)
{
    std::vector<char> bytes;
    if (!VVBLReadAll(file, &bytes)) return 0;
    VVBLForEachLine(bytes.data(), bytes.size(), [this](const char* p, size_t n) {
        if (n) setStringLine(CString(std::string(p, n)));
        return true;
    });
    return 1;
}

int VVBLData::readFile(const CString& path)
{
    return VVBLReadPath(path, [this](CFile* f) { return readFile(f); });
}

// ---- kinds 1 to 4

void VBLXYData::Init()
{
    Name.Empty();
    Kei = 1;
    Type = 1;
    B0 = 0.0;
    L0 = 0.0;
    F0 = 0.9999;
    ElmArray.clear();
}

VBLXYElm* VBLXYData::getElm(int i) const
{
    if (i < 0 || i >= getElmNum()) return nullptr;
    return ElmArray[static_cast<size_t>(i)].get();
}

void VBLXYData::addElm(VBLXYElm* e)
{
    if (e) ElmArray.emplace_back(e);
}

int VBLXYData::delElm(int i)
{
    if (i < 0 || i >= getElmNum()) return 0;
    ElmArray.erase(ElmArray.begin() + i);
    return 1;
}

CString VBLXYData::toString() const
{
    const CString key = VVBLKeyword(GetID());
    CString s = key + "\n";
    if (!Name.IsEmpty()) {
        // A name that does not convert is written empty rather than as bytes of another code.
        CString utf8;
        if (!VShiftJISToUTF8(Name, &utf8)) utf8.Empty();
        s += "$NAME," + utf8 + "\n";
    }
    s.AppendFormat("$KEI,%d\n$TYPE,%d\n$B0,%.15f\n$L0,%.15f\n$F0,%.15f\n", Kei, Type, B0, L0, F0);
    for (const auto& e : ElmArray) {
        if (!e) continue;
        s.AppendFormat("$E,%.15f,%.15f,%.15f,%.15f,%.15f,%d,", e->B, e->L, e->X, e->Y, e->H, e->Flag);
        s += e->Name + "\n";
    }
    return s + key + "END\n";
}

int VBLXYData::setStringLine(const CString& line)
{
    if (line.IsEmpty()) return 1;
    const VVBLLine l(line);
    const CString& k = l.key;
    if (k == "$E") {
        auto e = std::make_unique<VBLXYElm>();
        double* d[5] = {&e->B, &e->L, &e->X, &e->Y, &e->H};
        for (size_t i = 0; i < 5 && i < l.fields.size(); ++i) *d[i] = l.Double(i);
        // Only the low byte is kept: 260 is stored as 4.
        if (l.fields.size() > 5) e->Flag = static_cast<BYTE>(l.Int(5) & 0xFF);
        if (l.fields.size() > 6) e->Name = l.fields[6];
        ElmArray.push_back(std::move(e));
    } else if (k == "$NAME") {
        if (l.Has(0)) {
            CString name;
            // A name that does not convert leaves the current one in place.
            if (VUTF8ToShiftJIS(l.fields[0], &name)) Name = name;
        }
    } else if (k == "$KEI") {
        if (l.Has(0)) Kei = l.Int(0);
    } else if (k == "$TYPE") {
        if (l.Has(0)) Type = l.Int(0);
    } else if (k == "$B0") {
        if (l.Has(0)) B0 = l.Double(0);
    } else if (k == "$L0") {
        if (l.Has(0)) L0 = l.Double(0);
    } else if (k == "$F0") {
        if (l.Has(0)) F0 = l.Double(0);
    } else if (k == CString(VVBLKeyword(GetID())) + "END") {
        return -1;
    }
    return 1;
}

int VBLXYData::createGElm(VGBuff* out) const
{
    if (!out) return 0;
    // Hands a finished run to out, or drops it when its length is zero. Either way the run is null
    // afterwards, which makes the loop start a new polygon.
    auto flush = [out](std::unique_ptr<VPoly>& p) {
        if (p && !VIsZero(VGGetLength(p.get()))) out->Add(p.release());
        p.reset();
    };
    std::unique_ptr<VPoly> run;
    bool first = true;
    for (const auto& e : ElmArray) {
        if (!e) continue;
        // Flag 0x04 closes the run before this point is added, so the point opens the next one:
        // flags 4, 0, 0, 4, 0 give runs of three and two points. On the first row there is nothing
        // to close. The subtract bit 0x08 plays no part in the figure.
        if (!first && (e->Flag & 0x04)) flush(run);
        first = false;
        if (!run) {
            run = std::make_unique<VPoly>();
            run->closed = 1;
        }
        run->AddPt(e->X, e->Y);
    }
    // The last run has no following 0x04 to close it.
    flush(run);
    return 1;
}

std::vector<VSurvDataXYRow> VBLXYData::XYRows() const
{
    std::vector<VSurvDataXYRow> rows;
    for (const auto& e : ElmArray)
        if (e) rows.push_back({e->X, e->Y, e->H, e->Flag});
    return rows;
}
