/*
 * Writes 3D elements to a text file, one line each, with a two-letter tag, comma-separated fields
 * and a CR LF. FileOpen has to succeed first, because the group and element methods all write
 * through Put, which returns 0 while no file is open. GrpStart and GrpEnd bracket a group, and
 * AddPolyS, AddPolyP for each point and AddPolyE make up one poly; the order is not checked, so
 * the caller must keep it.
 */
#include "V3DFileSave.h"

#include "CException.h"
#include "VFileIO.h"

V3DFileSave::~V3DFileSave() { FileClose(); }

int V3DFileSave::FileOpen(const CString& path)
{
    // This also resets m_open, so a failed Open returns 0 even when an earlier file was open. An
    // existing file at the path is emptied.
    FileClose();
    m_path = path;
    if (m_file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) m_open = 1;
    return m_open;
}

int V3DFileSave::FileClose()
{
    if (m_open) {
        // Closing can throw when buffered data cannot be written, and the destructor calls this
        // method, so the exception must not get out. The result is 1 in either case.
        try {
            m_file.Close();
        } catch (const CException&) {}
    }
    m_open = 0;
    return 1;
}

// Keeps a free text within one field of one line: "A,B" gets a full-width comma, and a CR LF
// becomes two spaces.
CString V3DFileSave::FieldText(const CString& text)
{
    // Lead-byte aware, so the second byte of a double-byte character is never taken for a comma.
    CString out;
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A lead byte at the very end has no partner and is copied alone by the last branch.
        if (VIsLeadByte(c) && i + 1 < s.size()) {
            out += s[i];
            out += s[++i];
        } else if (c == ',') {
            out += "，";
        } else if (c == '\r' || c == '\n') {
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}

int V3DFileSave::Put(const CString& line)
{
    if (!m_open) return 0;
    return VFileWrite(&m_file, line.GetString(), static_cast<UINT>(line.GetLength()));
}

int V3DFileSave::GrpStart(const CString& name) { return Put("GS," + FieldText(name) + "\r\n"); }

int V3DFileSave::GrpEnd() { return Put("GE\r\n"); }

// The caller formats the whole point-cloud line; only its line ends are taken out.
int V3DFileSave::Add3D(const CString& text)
{
    // Commas stay, as they separate the caller's own fields.
    CString t = text;
    t.Replace('\r', ' ');
    t.Replace('\n', ' ');
    return Put("PF," + t + "\r\n");
}

int V3DFileSave::AddPt(const CString& name, const double& x, const double& y, const double& z, BYTE red, BYTE green,
                       BYTE blue, BYTE size)
{
    CString s;
    // The text starts with a comma because the tag and name go in front: P1 at 1.5, 2, 0 in red
    // with size 3 gives PT,P1,1.500,2.000,0.000,255,0,0,3.
    s.Format(",%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", x, y, z, red, green, blue, size);
    return Put("PT," + FieldText(name) + s);
}

int V3DFileSave::AddLine(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                         const double& z2, BYTE red, BYTE green, BYTE blue, BYTE width)
{
    CString s;
    s.Format("LL,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", x1, y1, z1, x2, y2, z2, red, green, blue, width);
    return Put(s);
}

// The array v must hold nine values, x, y and z of three points in turn. Circle and arc lines
// differ only in their tag.
int V3DFileSave::AddThree(const char* tag, const double* v, BYTE red, BYTE green, BYTE blue, BYTE width)
{
    CString s;
    s.Format("%s,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", tag, v[0], v[1], v[2], v[3], v[4], v[5],
             v[6], v[7], v[8], red, green, blue, width);
    return Put(s);
}

int V3DFileSave::AddCir(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                        const double& z2, const double& x3, const double& y3, const double& z3, BYTE red, BYTE green,
                        BYTE blue, BYTE width)
{
    const double v[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
    return AddThree("CC", v, red, green, blue, width);
}

int V3DFileSave::AddArc(const double& x1, const double& y1, const double& z1, const double& x2, const double& y2,
                        const double& z2, const double& x3, const double& y3, const double& z3, BYTE red, BYTE green,
                        BYTE blue, BYTE width)
{
    const double v[9] = {x1, y1, z1, x2, y2, z2, x3, y3, z3};
    return AddThree("AR", v, red, green, blue, width);
}

int V3DFileSave::AddStr(const CString& text, const double& x1, const double& y1, const double& z1, const double& x2,
                        const double& y2, const double& z2, BYTE red, BYTE green, BYTE blue, BYTE size)
{
    CString s;
    s.Format(",%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d\r\n", x1, y1, z1, x2, y2, z2, red, green, blue, size);
    return Put("SS," + FieldText(text) + s);
}

// Colour and width are given once here for the whole poly; the point lines carry coordinates only.
int V3DFileSave::AddPolyS(int sw1, int sw2, BYTE red, BYTE green, BYTE blue, BYTE width)
{
    CString s;
    s.Format("PS,%d,%d,%d,%d,%d,%d\r\n", sw1, sw2, red, green, blue, width);
    return Put(s);
}

int V3DFileSave::AddPolyP(const double& x, const double& y, const double& z)
{
    CString s;
    s.Format("PP,%.3f,%.3f,%.3f\r\n", x, y, z);
    return Put(s);
}

// The opening line holds no point count, so this line alone marks where the points stop.
int V3DFileSave::AddPolyE() { return Put("PE\r\n"); }
