#include "VPaper.h"

#include "VFileIO.h"
#include "VGeom.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Long side, short side of series A and B, sizes 0 to 6.
constexpr double kSizeA[7][2] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}, {210, 148}, {148, 105}};
constexpr double kSizeB[7][2] = {{1453, 1028}, {1028, 727}, {727, 514}, {514, 364}, {364, 257}, {257, 181}, {181, 128}};

bool Same(const double& a, const double& b) { return VIsZero(a - b) != 0; }

VRect Cut(VRect r, int mode)
{
    const double mid = (r.x1 + r.x2) / 2.0;
    if (mode == VPAPERRECTMODE_LEFT)
        r.x2 = mid;
    else if (mode == VPAPERRECTMODE_RIGHT)
        r.x1 = mid;
    return r;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

int GetVPaperNameCnt() { return 28; }

CString GetVPaperName(int index)
{
    CString s;
    if (index >= 0 && index <= 6)
        s.Format("A%d", index);
    else if (index >= 7 && index <= 13)
        s.Format("B%d", index - 7);
    else if (index >= 14 && index <= 20)
        s.Format("A%dT", index - 14);
    else if (index >= 21 && index <= 27)
        s.Format("B%dT", index - 21);
    else
        s = "A3";
    return s;
}

int GetVPaperNameToSize(const CString& name, double* dx, double* dy)
{
    double w = 420.0, h = 297.0;
    const std::string n(name.GetString(), static_cast<size_t>(name.GetLength()));
    if (!n.empty() && IsLetter(n[0])) {
        const double(*table)[2] = nullptr;
        if (n[0] == 'A' || n[0] == 'a')
            table = kSizeA;
        else if (n[0] == 'B' || n[0] == 'b')
            table = kSizeB;
        if (table && n.size() >= 2 && n[1] >= '0' && n[1] <= '6') {
            const int k = n[1] - '0';
            const bool upright = n.size() >= 3 && (n[2] == 't' || n[2] == 'T');
            w = upright ? table[k][1] : table[k][0];
            h = upright ? table[k][0] : table[k][1];
        }
    } else {
        const size_t digit = n.find_first_of("0123456789");
        if (digit != std::string::npos && n.find(',', digit + 1) != std::string::npos) {
            std::string part[2];
            int which = 0;
            for (char c : n) {
                if (IsDigit(c) || c == '.')
                    part[which] += c;
                else if (c == ',')
                    which = 1;
            }
            h = std::fabs(std::strtod(part[0].c_str(), nullptr));
            w = std::fabs(std::strtod(part[1].c_str(), nullptr));
        }
    }
    if (dx) *dx = w;
    if (dy) *dy = h;
    return 1;
}

int GetSizeToVPaperName(const double& dx, const double& dy, CString* name)
{
    if (!name) return 1;
    for (int n = 0; n <= 6; ++n) {
        if (Same(dx, kSizeA[n][0]) && Same(dy, kSizeA[n][1])) {
            name->Format("A%d", n);
            return 1;
        }
        if (Same(dx, kSizeA[n][1]) && Same(dy, kSizeA[n][0])) {
            name->Format("A%dT", n);
            return 1;
        }
        if (Same(dx, kSizeB[n][0]) && Same(dy, kSizeB[n][1])) {
            name->Format("B%d", n);
            return 1;
        }
        if (Same(dx, kSizeB[n][1]) && Same(dy, kSizeB[n][0])) {
            name->Format("B%dT", n);
            return 1;
        }
    }
    name->Format("%.2lf,%.2lf", dy, dx);
    return 1;
}

VPaper::VPaper() : m_name("A4"), m_dx(297.0), m_dy(210.0) {}

VPaper::VPaper(const double& dx, const double& dy, const double& m1, const double& m2, const double& m3,
               const double& m4)
    : m_dx(dx), m_dy(dy), m_lOff(m3), m_rOff(m1), m_bOff(m2), m_tOff(m4)
{
    SetSizeToName();
}

VPaper::VPaper(const CString& name, const double& m1, const double& m2, const double& m3, const double& m4)
    : m_name(name), m_dx(0.0), m_dy(0.0), m_lOff(m3), m_rOff(m1), m_bOff(m2), m_tOff(m4)
{
    SetNameToSize();
}

int VPaper::operator==(const VPaper& o) const { return Same(m_dx, o.m_dx) && Same(m_dy, o.m_dy) ? 1 : 0; }

int VPaper::operator!=(const VPaper& o) const { return *this == o ? 0 : 1; }

int VPaper::SetNameToSize() { return GetVPaperNameToSize(m_name, &m_dx, &m_dy); }

int VPaper::SetSizeToName() { return GetSizeToVPaperName(m_dx, m_dy, &m_name); }

VRect VPaper::GetPaperRect(int mode) const { return Cut(VRect(0.0, 0.0, m_dx, m_dy), mode); }

VRect VPaper::GetInRect(int mode) const
{
    return Cut(VRect(0.0, 0.0, m_dx - m_lOff - m_rOff, m_dy - m_bOff - m_tOff), mode);
}

VRect VPaper::GetOutRect(int mode) const { return Cut(VRect(-m_rOff, -m_bOff, m_dx - m_rOff, m_dy - m_bOff), mode); }

int VPaper::Write(CFile* f) const
{
    const BYTE version = 1;
    return VFileWrite(f, &version, 1) && VFileWriteCString(f, m_name) && VFileWrite(f, &m_dx, 8) &&
                   VFileWrite(f, &m_dy, 8) && VFileWrite(f, &m_lOff, 8) && VFileWrite(f, &m_rOff, 8) &&
                   VFileWrite(f, &m_bOff, 8) && VFileWrite(f, &m_tOff, 8)
               ? 1
               : 0;
}

int VPaper::Read(CFile* f)
{
    BYTE version = 0;
    if (!VFileRead(f, &version, 1) || version != 1) return 0;
    return VFileReadCString(f, &m_name) && VFileRead(f, &m_dx, 8) && VFileRead(f, &m_dy, 8) &&
                   VFileRead(f, &m_lOff, 8) && VFileRead(f, &m_rOff, 8) && VFileRead(f, &m_bOff, 8) &&
                   VFileRead(f, &m_tOff, 8)
               ? 1
               : 0;
}
