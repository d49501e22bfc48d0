#pragma once
// The paper sheet of a page: a name, a width and a height in millimetres and four margins. The
// standard sheets are the A and (JIS) B series 0 to 6, the long side along x; a trailing "T"
// turns them upright. Any other size is named by its numbers, height first: "210.00,300.00".

#include "CString.h"
#include "VRect.h"
#include "VTypes.h"

class CFile;

// Which part of a rectangle GetPaperRect, GetInRect and GetOutRect give.
enum VPAPERRECTMODE : int {
    VPAPERRECTMODE_ALL = 0,
    VPAPERRECTMODE_LEFT = 1,
    VPAPERRECTMODE_RIGHT = 2,
};

int GetVPaperNameCnt();
// A0..A6, B0..B6, A0T..A6T, B0T..B6T; "A3" outside 0..27.
CString GetVPaperName(int index);
// The size a name stands for; 420 x 297 when the name is not recognised. Always 1.
int GetVPaperNameToSize(const CString& name, double* dx, double* dy);
// The standard name of a size, else "%.2lf,%.2lf" of height and width. Always 1.
int GetSizeToVPaperName(const double& dx, const double& dy, CString* name);

class VPaper {
public:
    VPaper();
    VPaper(const VPaper& other) = default;
    VPaper& operator=(const VPaper& other) = default;
    // Margins in the order right, bottom, left, top; the name follows from the size.
    VPaper(const double& dx, const double& dy, const double& m1, const double& m2, const double& m3, const double& m4);
    // Margins in the order right, bottom, left, top; the size follows from the name.
    VPaper(const CString& name, const double& m1, const double& m2, const double& m3, const double& m4);
    virtual ~VPaper() = default;

    // Same width and height within the zero tolerance; names and margins are not compared.
    int operator==(const VPaper& other) const;
    int operator!=(const VPaper& other) const;

    int SetNameToSize();
    int SetSizeToName();

    const CString& Name() const { return m_name; }
    CString& name() { return m_name; }
    const double& Dx() const { return m_dx; }
    double& dx() { return m_dx; }
    const double& Dy() const { return m_dy; }
    double& dy() { return m_dy; }
    const double& LOff() const { return m_lOff; }
    double& lOff() { return m_lOff; }
    const double& ROff() const { return m_rOff; }
    double& rOff() { return m_rOff; }
    const double& BOff() const { return m_bOff; }
    double& bOff() { return m_bOff; }
    const double& TOff() const { return m_tOff; }
    double& tOff() { return m_tOff; }

    // (0, 0)-(dx, dy).
    VRect GetPaperRect(int mode) const;
    // The printable area from its own origin.
    VRect GetInRect(int mode) const;
    // The sheet in paper coordinates, whose origin is the printable origin.
    VRect GetOutRect(int mode) const;

    // Version byte 1, the name, dx, dy and the left, right, bottom and top margins.
    int Write(CFile* file) const;
    int Read(CFile* file);

private:
    CString m_name;
    double m_dx;
    double m_dy;
    double m_lOff = 0.0;
    double m_rOff = 0.0;
    double m_bOff = 0.0;
    double m_tOff = 0.0;
};
