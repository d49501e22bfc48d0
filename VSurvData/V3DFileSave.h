#pragma once
// The data file that hands 3D geometry to the 3D viewer: one record a line, a two-letter tag and
// its fields separated by commas, CR LF at the end of every line. Numbers carry three decimals;
// a comma inside a text becomes "，" so that no field is cut.

#include "CFile.h"
#include "CString.h"
#include "VTypes.h"

class V3DFileSave {
public:
    V3DFileSave() = default;
    V3DFileSave(const V3DFileSave&) = delete;
    V3DFileSave& operator=(const V3DFileSave&) = delete;
    virtual ~V3DFileSave();

    // Closes a file still open, then creates (or truncates) path; the open flag.
    int FileOpen(const CString& path);
    int FileClose();
    int IsOpen() const { return m_open; }

    // Each gives 1 when its line was written, 0 when no file is open or the write failed.
    int GrpStart(const CString& name);
    int GrpEnd();
    int Add3D(const CString& text);
    int AddPt(const CString& name, const double& x, const double& y, const double& z, BYTE red, BYTE green, BYTE blue,
              BYTE size);
    int AddLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                const double& z2, BYTE red, BYTE green, BYTE blue, BYTE width);
    int AddCir(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
               const double& z2, const double& x3, const double& y3, const double& z3, BYTE red, BYTE green, BYTE blue,
               BYTE width);
    int AddArc(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
               const double& z2, const double& x3, const double& y3, const double& z3, BYTE red, BYTE green, BYTE blue,
               BYTE width);
    int AddStr(const CString& text, const double& x1, const double& y1, const double& z1, const double& x2,
               const double& y2, const double& z2, BYTE red, BYTE green, BYTE blue, BYTE size);
    int AddPolyS(int sw1, int sw2, BYTE red, BYTE green, BYTE blue, BYTE width);
    int AddPolyP(const double& x, const double& y, const double& z);
    int AddPolyE();

    // A text as it goes into a field: commas as "，", line ends as blanks.
    static CString FieldText(const CString& text);

private:
    int Put(const CString& line);
    int AddThree(const char* tag, const double* v, BYTE red, BYTE green, BYTE blue, BYTE width);

    CString m_path;
    CFile m_file;
    int m_open = 0;
};
