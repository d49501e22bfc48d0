#include "V3DScene.h"

#include "V3DProgress.h"
#include "V3DText.h"
#include "XYZColData.h"

#include <cfloat>
#include <cstring>
#include <memory>

int GetLineKind(const char* b, const char* e)
{
    struct Kind {
        const char* word;
        int kind;
    };
    static const Kind kinds[] = {{"GS", 1},  {"PF", 21}, {"PT", 22}, {"LL", 23}, {"AR", 24}, {"CC", 25},
                                 {"SS", 26}, {"PS", 27}, {"PP", 28}, {"PE", 29}, {"GE", 99}};
    if (e - b != 2) return -1;
    for (const Kind& k : kinds)
        if (b[0] == k.word[0] && b[1] == k.word[1]) return k.kind;
    return -1;
}

V3DScene::V3DScene() { ClearData(); }

void V3DScene::ClearData()
{
    for (int i = 0; i < 3; ++i) {
        m_Min[i] = DBL_MAX;
        m_Max[i] = -DBL_MAX;
    }
    m_Scale = 1.0;
    m_Root.DeleteAll();
}

bool V3DScene::IsEmpty() const { return m_Min[0] > m_Max[0]; }

void V3DScene::AddMinMax(const double& x, const double& y, const double& z)
{
    const double v[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        if (v[i] < m_Min[i]) m_Min[i] = v[i];
        if (v[i] > m_Max[i]) m_Max[i] = v[i];
    }
}

void V3DScene::Widen(const XYZColData& list)
{
    // A cloud that kept no point has no corners to add.
    if (!list.HasBounds()) return;
    AddMinMax(list.MinX(), list.MinY(), list.MinZ());
    AddMinMax(list.MaxX(), list.MaxY(), list.MaxZ());
}

void V3DScene::FitView(int desktopWidth, int desktopHeight)
{
    if (IsEmpty()) {
        m_Centre[0] = m_Centre[1] = m_Centre[2] = 0;
        m_Scale = 1;
        return;
    }
    m_Centre[0] = (m_Min[0] + m_Max[0]) / 2;
    m_Centre[1] = (m_Min[1] + m_Max[1]) / 2;
    m_Centre[2] = m_Min[2];
    const double ex = m_Max[0] - m_Min[0];
    const double ey = m_Max[1] - m_Min[1];
    if (ex > 0) {
        m_Scale = desktopHeight * 0.8 / ex / 10;
        // The east extent at the start zoom must fit too: measured in pixels, as the height is,
        // so data wider than high are not cut off at both sides.
        if (m_Scale * ey * 10 > desktopWidth * 0.8) m_Scale = desktopWidth * 0.8 / ey / 10;
    } else if (ey > 0) {
        // All data on one northing: the east extent is the only measure there is.
        m_Scale = desktopWidth * 0.8 / ey / 10;
    }
    // A single point (no extent either way) keeps the scale it had.
}

V3DGLPt V3DScene::ToGL(double x, double y, double z) const
{
    return {static_cast<float>((y - m_Centre[1]) * m_Scale), static_cast<float>((x - m_Centre[0]) * m_Scale),
            static_cast<float>((z - m_Centre[2]) * m_Scale)};
}

namespace {

BYTE Byte(int v) { return static_cast<BYTE>(v & 0xFF); }

// Values are held as floats: one beyond a float's range reads as 0, as text that is no number does.
float ToFloat(double v)
{
    float f = 0;
    V3DToFloat(v, &f);
    return f;
}

// The filter bits come as a real; truncated, and 0 when no int can hold it.
BYTE ByteOfReal(double v) { return v > -2147483648.0 && v < 2147483648.0 ? Byte(static_cast<int>(v)) : 0; }

// Reads x, y, z as far as present into pt; gives false when a value was missing.
bool ReadPt(V3DFields& f, V3DPt* pt)
{
    double v = 0;
    if (!f.NextReal(&v)) return false;
    pt->m_x = ToFloat(v);
    if (!f.NextReal(&v)) return false;
    pt->m_y = ToFloat(v);
    if (!f.NextReal(&v)) return false;
    pt->m_z = ToFloat(v);
    return true;
}

// Red, green, blue and a size or width, each only when all before it were there.
bool ReadColour(V3DFields& f, BYTE* r, BYTE* g, BYTE* b, BYTE* size)
{
    int v = 0;
    if (!f.NextInt(&v)) return false;
    *r = Byte(v);
    if (!f.NextInt(&v)) return false;
    *g = Byte(v);
    if (!f.NextInt(&v)) return false;
    *b = Byte(v);
    if (!f.NextInt(&v)) return false;
    *size = Byte(v);
    return true;
}

// The lines of the file that hold a record.
int CountRecords(V3DTextFile& file)
{
    int count = 0;
    V3DLines lines(file.Begin(), file.End());
    const char *b, *e, *fb, *fe;
    while (lines.Next(&b, &e)) {
        V3DFields f(b, e, V3DFields::kPoints);
        if (f.Next(&fb, &fe)) ++count;
    }
    return count;
}

} // namespace

int V3DScene::Read3DFile(const CString& path, V3DProgress* progress)
{
    m_Errors.Empty();
    if (progress) {
        progress->SetMessageText(0, "");
        progress->SetMessageText(1, "");
    }
    V3DTextFile file;
    if (!file.Open(path)) return 0;

    // The count only sizes the bar.
    const int count = CountRecords(file);
    if (count == 0) return 0;
    if (progress) {
        progress->SetMessageText(0, "読み込み中");
        progress->SetProcessMax(0, count);
    }

    std::unique_ptr<V3DGrp> grp;
    std::unique_ptr<V3DPoly> poly;
    auto widen = [this](const V3DPt& p) { AddMinMax(p.m_x, p.m_y, p.m_z); };

    int n = 0;
    V3DLines lines(file.Begin(), file.End());
    const char *b, *e;
    while (lines.Next(&b, &e)) {
        V3DFields f(b, e, V3DFields::kData);
        const char *kb, *ke;
        if (!f.Next(&kb, &ke)) continue;
        if (progress && progress->IsStopped()) break;
        const int kind = GetLineKind(kb, ke);
        if (progress && (kind == 1 || n % 5 == 0 || n == count - 2)) progress->SetProcessPos(0, n);

        switch (kind) {
        case 1: // GS
            if (!grp) {
                grp = std::make_unique<V3DGrp>();
                f.NextText(&grp->m_Name);
            }
            break;
        case 21: { // PF
            CString pfPath;
            if (!grp || !f.NextText(&pfPath)) break;
            auto pts = std::make_unique<V3DPoints>();
            pts->m_Path = pfPath;
            double v = 0;
            int preset = 0;
            if (f.NextReal(&v)) {
                pts->m_Flag = ByteOfReal(v);
                if (f.NextReal(&v)) {
                    pts->m_MinH = ToFloat(v);
                    if (f.NextReal(&v)) {
                        pts->m_MaxH = ToFloat(v);
                        if (f.NextInt(&preset)) pts->m_Count = preset;
                    }
                }
            }
            XYZColData& list = pts->Data();
            list.SetFilter(pts->m_Flag, pts->m_MinH, pts->m_MaxH);
            list.SetCount(pts->m_Count);
            list.Read(pfPath, progress);
            if (!list.GetError().IsEmpty()) {
                if (!m_Errors.IsEmpty()) m_Errors += "\n";
                m_Errors += list.GetError();
            }
            Widen(list);
            grp->AddElm(pts.release());
            break;
        }
        case 22: { // PT
            if (!grp) break;
            auto pt = std::make_unique<V3DPoint>();
            if (f.NextText(&pt->m_Name)) {
                // A writer puts one blank for a point without a name: an empty field would vanish.
                if (pt->m_Name == " ") pt->m_Name.Empty();
                if (ReadPt(f, &pt->m_Pt)) ReadColour(f, &pt->m_R, &pt->m_G, &pt->m_B, &pt->m_Size);
            }
            widen(pt->m_Pt);
            grp->AddElm(pt.release());
            break;
        }
        case 23: { // LL
            if (!grp) break;
            auto line = std::make_unique<V3DLine>();
            if (ReadPt(f, &line->m_P1) && ReadPt(f, &line->m_P2))
                ReadColour(f, &line->m_R, &line->m_G, &line->m_B, &line->m_Width);
            widen(line->m_P1);
            widen(line->m_P2);
            grp->AddElm(line.release());
            break;
        }
        case 24:   // AR
        case 25: { // CC
            if (!grp) break;
            auto arc = std::make_unique<V3DArc>();
            if (ReadPt(f, &arc->m_P1) && ReadPt(f, &arc->m_P2) && ReadPt(f, &arc->m_P3))
                ReadColour(f, &arc->m_R, &arc->m_G, &arc->m_B, &arc->m_Width);
            widen(arc->m_P1);
            widen(arc->m_P2);
            widen(arc->m_P3);
            grp->AddElm(arc.release());
            break;
        }
        case 26: { // SS
            if (!grp) break;
            auto str = std::make_unique<V3DString>();
            if (f.NextText(&str->m_Text) && ReadPt(f, &str->m_P1) && ReadPt(f, &str->m_P2))
                ReadColour(f, &str->m_R, &str->m_G, &str->m_B, &str->m_Size);
            widen(str->m_P1);
            widen(str->m_P2);
            grp->AddElm(str.release());
            break;
        }
        case 27: { // PS
            if (!grp || poly) break;
            poly = std::make_unique<V3DPoly>();
            int closed = 0, filled = 0;
            if (f.NextInt(&closed)) {
                if (closed == 1) poly->m_Flag |= 1;
                if (f.NextInt(&filled)) {
                    if (filled == 1) poly->m_Flag |= 2;
                    ReadColour(f, &poly->m_R, &poly->m_G, &poly->m_B, &poly->m_Width);
                }
            }
            break;
        }
        case 28: { // PP
            if (!poly) break;
            V3DPt pt;
            if (!ReadPt(f, &pt)) break;
            widen(pt);
            poly->Vertices().AddElm(new V3DPt(pt));
            break;
        }
        case 29: // PE
            if (grp && poly) grp->AddElm(poly.release());
            break;
        case 99: // GE
            if (grp) m_Root.AddElm(grp.release());
            break;
        default: break;
        }
        ++n;
    }
    // A group or polygon never closed is dropped with what it holds.
    return 1;
}
