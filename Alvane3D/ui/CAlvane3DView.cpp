/*
 * Draws the scene with fixed-function OpenGL and runs the point-cloud commands. A load changes
 * m_Scene, drops the display lists, refits and resets the view, and asks for a repaint; paintGL
 * then compiles a list for a group that has none and replays it in later frames. Vertices pass
 * through the scene's ToGL while a list is compiled, so a list is stale once the fit changes.
 * Mouse events only alter m_Nav, whose matrices are loaded for every frame, so navigation
 * recompiles nothing.
 */
#include "CAlvane3DView.h"

#include "CFileOpen3PTDlg.h"
#include "VChooser.h"
#include "VCmdProgress2Dlg.h"
#include "VCmdProgressDlg.h"
#include "VMessageBox.h"
#include "VSaveFile.h"
#include "VTextCodec.h"
#include "XYZColData.h"

#include <GL/gl.h>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Black data on the black background would vanish, so black and white trade places.
void SetColour(BYTE r, BYTE g, BYTE b)
{
    // Only the exact values trade places: (0, 0, 0) turns white, while (1, 1, 1) stays nearly
    // black.
    if (r == 0 && g == 0 && b == 0)
        glColor3f(1, 1, 1);
    else if (r == 255 && g == 255 && b == 255)
        glColor3f(0, 0, 0);
    else
        glColor3f(r / 255.0f, g / 255.0f, b / 255.0f);
}

// The single-bar progress of the output, seen as the readers' progress.
class OutputProgress : public V3DProgress {
public:
    // The bar number in the setters is dropped because this dialog has one bar. The dialog is held
    // by reference and must outlive this object.
    explicit OutputProgress(VCmdProgressDlg& dlg) : m_dlg(dlg) {}
    void SetMessageText(int, const CString& text) override { m_dlg.SetMessageText(text); }
    void SetProcessMax(int, int max) override { m_dlg.SetProcessMax(max); }
    void SetProcessPos(int, int pos) override { m_dlg.SetProcessPos(pos); }
    int IsStopped() const override { return m_dlg.m_Abort; }

private:
    VCmdProgressDlg& m_dlg;
};

} // namespace

void CAlvane3DView::SetDefaultFormat()
{
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
}

CAlvane3DView::CAlvane3DView(QWidget* parent) : QOpenGLWidget(parent), CWnd(this)
{
    // Starting from the default format keeps its other settings. A depth size that was never set
    // reads as -1 and is raised to 24 as well; a larger one is kept.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    if (format.depthBufferSize() < 24) format.setDepthBufferSize(24);
    setFormat(format);
    setFocusPolicy(Qt::StrongFocus);
    m_Dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
}

CAlvane3DView::~CAlvane3DView()
{
    // The lists go with the context; the data go with the scene.
    if (context()) {
        // glDeleteLists acts on the current context, so the view's own must be made current first.
        // The scene is a member and is destroyed after this body, so its groups can still be
        // walked here.
        makeCurrent();
        for (int i = 0; i < m_Scene.m_Root.GetCount(); ++i)
            if (auto* g = dynamic_cast<V3DGrp*>(m_Scene.m_Root.GetElm(i)); g && g->m_List) glDeleteLists(g->m_List, 1);
        if (m_AxisList) glDeleteLists(m_AxisList, 1);
        doneCurrent();
    }
}

QFont CAlvane3DView::LabelFont(int points, int dpi)
{
    QFont font;
    font.setFamilies({VToQString("ＭＳ ゴシック"), QStringLiteral("IPAGothic"), QStringLiteral("IPAexGothic")});
    // Points become pixels with rounding: 10 points at 96 dpi give (960 + 36) / 72 = 13. The floor
    // of 1 matters because Qt rejects a pixel size of 0.
    font.setPixelSize(std::max(1, (points * dpi + 36) / 72));
    font.setWeight(QFont::Normal);
    // The bitmap has one bit a pixel: smoothed edges would only blur into the threshold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

std::vector<unsigned char> CAlvane3DView::MakeStrBitmap(const QFont& font, const CString& text, int* width, int* height)
{
    QString s = VToQString(text);
    if (s.size() > kLabelMaxChars) {
        s.truncate(kLabelMaxChars);
        // The cut counts UTF-16 units and may split a surrogate pair; a high half left at the end
        // is dropped, which leaves 255 units.
        if (s.back().isHighSurrogate()) s.chop(1);
    }
    const QFontMetrics fm(font);
    const int w = std::min(fm.horizontalAdvance(s), kLabelMaxPixels), h = std::min(fm.height(), kLabelMaxPixels);
    *width = 0;
    *height = 0;
    // Text without any width ends here with both sizes 0 and no bits, which DrawText takes as
    // nothing to draw.
    if (w <= 0 || h <= 0) return {};
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(0, fm.ascent(), s);
    }
    // Bytes in a row, in whole 32-bit words: w = 32 gives 4, w = 33 gives 64 / 32 * 4 = 8, so the
    // reported width becomes 64. The extra columns stay clear.
    const int stride = (w + 31) / 32 * 4;
    std::vector<unsigned char> bits(static_cast<size_t>(stride) * h, 0);
    for (int y = 0; y < h; ++y) {
        // GL bitmaps run bottom-up.
        unsigned char* row = bits.data() + static_cast<size_t>(h - 1 - y) * stride;
        const QRgb* src = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x80 >> 2 = 0x20 in
        // row[1].
        for (int x = 0; x < w; ++x)
            if (qGray(src[x]) >= 128) row[x >> 3] |= static_cast<unsigned char>(0x80 >> (x & 7));
    }
    *width = stride * 8;
    *height = h;
    return bits;
}

void CAlvane3DView::initializeGL()
{
    // The frame is composed into the window by its alpha: the background must be opaque and the
    // points' fourth value (passed as alpha) must not reach it.
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // A new context has none of the old lists.
    m_AxisList = 0;
    // The numbers are zeroed without glDeleteLists, since they mean nothing in the new context.
    // Zero makes DrawData compile the group again at the next paint, and the label budget starts
    // afresh with it.
    for (int i = 0; i < m_Scene.m_Root.GetCount(); ++i)
        if (auto* g = dynamic_cast<V3DGrp*>(m_Scene.m_Root.GetElm(i))) g->m_List = 0;
    m_LabelBytes = 0;
}

void CAlvane3DView::resizeGL(int w, int h)
{
    // A collapsed view leaves m_Nav with its last usable size instead of a zero dimension.
    if (w <= 0 || h <= 0) return;
    m_Nav.SetClientSize(w, h);
}

void CAlvane3DView::paintGL()
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(m_Nav.Projection().constData());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m_Nav.ModelView().constData());
    // glClear obeys the colour mask, and the previous frame ended with alpha writes off. They are
    // turned on for the clear, so that alpha becomes 1 everywhere, and off again before anything
    // is drawn.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);

    glPushMatrix();
    // Compiled once per context. If glGenLists returns 0, this frame has no axes and the next one
    // tries again.
    if (m_AxisList == 0) {
        m_AxisList = glGenLists(1);
        if (m_AxisList) {
            glNewList(m_AxisList, GL_COMPILE);
            DrawAxis();
            glEndList();
        }
    }
    if (m_AxisList) glCallList(m_AxisList);
    glPopMatrix();

    glPushMatrix();
    DrawData();
    glPopMatrix();
    glFinish();
}

// The axes are 10 units long in GL coordinates and do not pass through ToGL, so a new fit does not
// make their list stale and DeleteLists leaves it alone.
void CAlvane3DView::DrawAxis()
{
    glPushAttrib(GL_CURRENT_BIT | GL_LINE_BIT);
    glLineWidth(1);
    glBegin(GL_LINES);
    glColor3ub(255, 0, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(10, 0, 0);
    glColor3ub(0, 255, 0);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 10, 0);
    glColor3ub(0, 0, 255);
    glVertex3f(0, 0, 0);
    glVertex3f(0, 0, 10);
    glEnd();
    glPopAttrib();
}

void CAlvane3DView::Vertex(const V3DPt& p) const
{
    const V3DGLPt g = m_Scene.ToGL(p.m_x, p.m_y, p.m_z);
    glVertex3f(g.x, g.y, g.z);
}

// Draws at the current raster position, which the caller must set just before. GL also latches the
// colour at that moment, so the colour has to be set before glRasterPos3f. An anchor outside the
// view volume makes the position invalid, and the whole label is then not drawn.
void CAlvane3DView::DrawText(const QFont& font, const CString& text, float yorig)
{
    int w = 0, h = 0;
    const std::vector<unsigned char> bits = MakeStrBitmap(font, text, &w, &h);
    // A compiled glBitmap keeps its own copy of the bits, which is why they count against the
    // budget. The total grows only after this test and so never passes the budget, which keeps the
    // unsigned subtraction from wrapping.
    if (bits.empty() || bits.size() > kLabelBudgetBytes - m_LabelBytes) return;
    m_LabelBytes += bits.size();
    // Takes effect at once even while a list is being compiled, and glBitmap reads the bits during
    // compilation, so the vector may be freed when this method returns.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBitmap(w, h, 0, yorig, 0, 0, bits.data());
}

void CAlvane3DView::DrawData()
{
    // Saves the state that replayed lists change, such as colour, point size and line width, so
    // that it does not leak into the next frame.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    const QFont label = LabelFont(10, m_Dpi);
    for (int i = 0; i < m_Scene.m_Root.GetCount(); ++i) {
        auto* grp = dynamic_cast<V3DGrp*>(m_Scene.m_Root.GetElm(i));
        if (!grp) continue;
        // Zero means not compiled yet. GL_COMPILE only records, so the first frame needs the
        // glCallList below as much as later ones do. When no list can be had, the group is skipped
        // and tried again at the next paint.
        if (grp->m_List == 0) {
            grp->m_List = static_cast<int>(glGenLists(1));
            if (grp->m_List == 0) continue;
            glNewList(grp->m_List, GL_COMPILE);
            for (int k = 0; k < grp->GetCount(); ++k)
                if (const V3DElm* e = grp->GetElm(k)) DrawElm(e, label);
            glEndList();
        }
        glCallList(grp->m_List);
    }
    glPopAttrib();
}

void CAlvane3DView::DrawElm(const V3DElm* elm, const QFont& label)
{
    // The static casts below rely on GetType matching the element's real class; a type without a
    // case draws nothing.
    switch (elm->GetType()) {
    case 3: {
        const auto* p = static_cast<const V3DPoint*>(elm);
        // GL refuses a size of 0; the smallest point is one pixel.
        glPointSize(std::max<int>(1, p->m_Size));
        SetColour(p->m_R, p->m_G, p->m_B);
        glBegin(GL_POINTS);
        Vertex(p->m_Pt);
        glEnd();
        if (!p->m_Name.IsEmpty()) {
            const V3DGLPt g = m_Scene.ToGL(p->m_Pt.m_x, p->m_Pt.m_y, p->m_Pt.m_z);
            glRasterPos3f(g.x, g.y, g.z);
            // A negative origin lifts the bitmap: with m_Size 5 the label's lower edge lies 5
            // pixels above the point's centre, so larger points push their names higher.
            DrawText(label, p->m_Name, -static_cast<float>(p->m_Size));
        }
        break;
    }
    case 4: {
        const XYZColData& list = static_cast<const V3DPoints*>(elm)->Data();
        glPointSize(2);
        glBegin(GL_POINTS);
        for (int i = 0; i < list.GetCount(); ++i) {
            const XYZColRec& r = list.Rec(i);
            // Same exchange of black and white as SetColour, written out because the fourth value
            // goes along as alpha. paintGL masks alpha writes, so it does not reach the frame.
            if (r.r == 0 && r.g == 0 && r.b == 0)
                glColor4f(1, 1, 1, r.a / 255.0f);
            else if (r.r == 255 && r.g == 255 && r.b == 255)
                glColor4f(0, 0, 0, r.a / 255.0f);
            else
                glColor4f(r.r / 255.0f, r.g / 255.0f, r.b / 255.0f, r.a / 255.0f);
            const V3DGLPt g = m_Scene.ToGL(r.x, r.y, r.z);
            glVertex3f(g.x, g.y, g.z);
        }
        glEnd();
        break;
    }
    case 5: {
        const auto* l = static_cast<const V3DLine*>(elm);
        glLineWidth(std::max<int>(1, l->m_Width));
        SetColour(l->m_R, l->m_G, l->m_B);
        glBegin(GL_LINES);
        Vertex(l->m_P1);
        Vertex(l->m_P2);
        glEnd();
        break;
    }
    case 8: {
        const auto* s = static_cast<const V3DString*>(elm);
        if (s->m_Text.IsEmpty()) break;
        SetColour(s->m_R, s->m_G, s->m_B);
        const V3DGLPt a = m_Scene.ToGL(s->m_P1.m_x, s->m_P1.m_y, s->m_P1.m_z);
        const V3DGLPt b = m_Scene.ToGL(s->m_P2.m_x, s->m_P2.m_y, s->m_P2.m_z);
        // The text's lower left corner is placed at the midpoint of the two points; the text is
        // not centred on it.
        glRasterPos3f((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
        DrawText(LabelFont(s->m_Size, m_Dpi), s->m_Text, 0);
        break;
    }
    case 9: {
        const auto* poly = static_cast<const V3DPoly*>(elm);
        const V3DGrp& v = poly->Vertices();
        glLineWidth(std::max<int>(1, poly->m_Width));
        SetColour(poly->m_R, poly->m_G, poly->m_B);
        // Bit 2 of the flag asks for a filled face under the outline. GL_POLYGON is defined only
        // for convex outlines with their vertices in order.
        if (poly->m_Flag & 2) {
            glBegin(GL_POLYGON);
            for (int i = 0; i < v.GetCount(); ++i)
                if (const auto* p = dynamic_cast<const V3DPt*>(v.GetElm(i))) Vertex(*p);
            glEnd();
        }
        // The outline joins the vertices in pairs, as independent segments.
        glBegin(GL_LINES);
        // Six vertices give the segments 0-1, 2-3 and 4-5; with five, the last vertex has no
        // partner and is left out.
        for (int i = 0; i + 1 < v.GetCount(); i += 2) {
            const auto* p = dynamic_cast<const V3DPt*>(v.GetElm(i));
            const auto* q = dynamic_cast<const V3DPt*>(v.GetElm(i + 1));
            if (p && q) {
                Vertex(*p);
                Vertex(*q);
            }
        }
        glEnd();
        break;
    }
    default: break;
    }
}

// Must run while the groups are still in the scene, because they hold the only record of their
// list numbers. Without a valid context the numbers and the label total are still reset, just with
// no GL call.
void CAlvane3DView::DeleteLists()
{
    const bool current = context() && context()->isValid();
    if (current) makeCurrent();
    for (int i = 0; i < m_Scene.m_Root.GetCount(); ++i)
        if (auto* g = dynamic_cast<V3DGrp*>(m_Scene.m_Root.GetElm(i))) {
            if (current && g->m_List) glDeleteLists(g->m_List, 1);
            g->m_List = 0;
        }
    m_LabelBytes = 0;
    if (current) doneCurrent();
}

// Lists compiled earlier hold vertices of the old fit, so the callers here drop them first and the
// next paint compiles new ones.
void CAlvane3DView::FitView()
{
    // The data fit the view they are shown in: measured on the desktop, a window smaller than
    // the screen (the viewer opens at 800 x 600) cut them off. Only a view not yet laid out in its
    // shown window falls back to the desktop.
    QSize area = size();
    if (!window()->isVisible() || area.width() <= 0 || area.height() <= 0) {
        area = QSize(1920, 1080);
        if (QScreen* s = QGuiApplication::primaryScreen()) area = s->geometry().size();
    }
    m_Scene.FitView(area.width(), area.height());
}

void CAlvane3DView::ResetView() { m_Nav.ResetView(); }

int CAlvane3DView::Read3DFile(const CString& path)
{
    VCmdProgress2Dlg progress;
    progress.Begin("AlvaneCAD3Dデータ読み込み", 1, this);
    const int ok = m_Scene.Read3DFile(path, &progress);
    progress.End();
    // Depends on the collected text and not on the result: a read that succeeded can still show a
    // message. The progress is ended first, so the box does not compete with it.
    if (!m_Scene.Errors().IsEmpty()) VMessageBox(this, m_Scene.Errors(), "Alvane3D", MB_OK | MB_ICONWARNING);
    return ok;
}

void CAlvane3DView::Open3DFile(const CString& path)
{
    // The lists go first, since ClearData would take away the groups that know their numbers.
    // Fitting comes after the read because it needs the new extent.
    DeleteLists();
    m_Scene.ClearData();
    Read3DFile(path);
    FitView();
    ResetView();
    update();
}

int CAlvane3DView::ReadPtFile(const CString& path, V3DPoints* element)
{
    VCmdProgress2Dlg progress;
    progress.Begin("点群データ読み込み", 1, this);
    progress.SetMessageText(0, "");
    progress.SetMessageText(1, "");
    const int ok = element->Data().Read(path, &progress);
    progress.End();
    return ok;
}

// Reads into a separate element, so a failed read leaves the displayed data as they were. A
// cancelled dialog returns before anything changes.
void CAlvane3DView::ReadPoints(bool add)
{
    CFileOpen3PTDlg dlg(1, "", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING,
                        "txt (*.txt)|*.txt|csv (*.csv)|*.csv|すべて (*.*)|*.*||", this);
    if (add) dlg.SetTitle("追加読み込み");
    if (dlg.DoModal() != IDOK) return;
    const CString caption = add ? "カラー点郡読み込み" : "開く";
    const CString path = dlg.GetPathName();
    const QString ext = QFileInfo(VToQString(path)).suffix().toLower();
    // The filter for all files lets any name through, so the ending is tested here. It was lowered
    // above: "A.CSV" passes as "csv".
    if (ext != QLatin1String("txt") && ext != QLatin1String("csv")) {
        VMessageBox(this, "未対応の拡張子のファイルです。", caption, MB_OK | MB_ICONWARNING);
    } else {
        auto element = std::make_unique<V3DPoints>();
        element->m_Path = path;
        element->m_Flag = static_cast<BYTE>(dlg.m_i_flag & 0xFF);
        element->m_MinH = static_cast<float>(dlg.m_i_minh);
        element->m_MaxH = static_cast<float>(dlg.m_i_maxh);
        element->Data().SetFilter(element->m_Flag, element->m_MinH, element->m_MaxH);
        element->Data().SetCount(0);
        if (ReadPtFile(path, element.get())) {
            DeleteLists();
            // Opening replaces the scene only now that the read has succeeded; adding keeps the
            // older groups and their extent.
            if (!add) m_Scene.ClearData();
            const XYZColData& list = element->Data();
            // Both corners widen the scene's extent. A list without bounds must not take part, as
            // it has no corners to give.
            if (list.HasBounds()) {
                m_Scene.AddMinMax(list.MinX(), list.MinY(), list.MinZ());
                m_Scene.AddMinMax(list.MaxX(), list.MaxY(), list.MaxZ());
            }
            // Each cloud gets a group, and thereby a display list, of its own. release() gives up
            // the pointers here: the element passes to the group, and the group to the scene's
            // root.
            auto grp = std::make_unique<V3DGrp>();
            grp->AddElm(element.release());
            m_Scene.m_Root.AddElm(grp.release());
        } else {
            CString text = "ファイル読み込みに失敗しました。";
            if (!element->Data().GetError().IsEmpty()) text += "\n" + element->Data().GetError();
            VMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
        }
    }
    // Reached after a failed read or a refused ending too, so the view is refitted and reset in
    // those cases as well.
    DeleteLists();
    FitView();
    ResetView();
    update();
}

void CAlvane3DView::OnFileOpen() { ReadPoints(false); }

void CAlvane3DView::OnAddRead() { ReadPoints(true); }

void CAlvane3DView::OnSavePoints()
{
    const CString caption = "カラー点郡ファイル出力";
    // Clouds are gathered before the dialog opens: the total decides whether there is anything to
    // save and later sets the length of the progress bar.
    std::vector<const V3DPoints*> clouds;
    int total = 0;
    for (int i = 0; i < m_Scene.m_Root.GetCount(); ++i)
        if (const auto* g = dynamic_cast<const V3DGrp*>(m_Scene.m_Root.GetElm(i)))
            for (int k = 0; k < g->GetCount(); ++k)
                if (const V3DElm* e = g->GetElm(k); e && e->GetType() == 4) {
                    const auto* pts = static_cast<const V3DPoints*>(e);
                    clouds.push_back(pts);
                    total += pts->Data().GetCount();
                }
    if (total == 0) {
        VMessageBox(this, "ファイル出力できる点群データがありません。", caption, MB_OK | MB_ICONWARNING);
        return;
    }
    CFileOpen3PTDlg dlg(0, "", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_ENABLESIZING,
                        "txt (*.txt)|*.txt|すべて (*.*)|*.*||", this);
    if (dlg.DoModal() != IDOK) return;

    VCmdProgressDlg progress;
    progress.Begin(caption, 1, this);
    CString text;
    text.Format("ファイル出力中...(%d)", total);
    progress.SetMessageText(text);
    progress.SetProcessMax(total);
    OutputProgress report(progress);

    int result = 0;
    // Written beside the target and put in its place only when complete: a stopped or failed
    // output leaves the old file as it was.
    VSaveFile file;
    if (file.Open(dlg.GetPathName(), CFile::modeCreate | CFile::modeWrite)) {
        // Declared outside the loop because the bar's maximum is the sum over all clouds: for
        // clouds of 300 and 200 points it is 500.
        int counter = 0;
        result = 1;
        for (const V3DPoints* pts : clouds) {
            result = pts->Data().Write(&file, static_cast<BYTE>(dlg.m_i_flag & 0xFF), static_cast<float>(dlg.m_i_minh),
                                       static_cast<float>(dlg.m_i_maxh), &report, counter);
            if (!result || progress.m_Abort) break;
        }
        // Commit runs only after every cloud was written without a stop. If it fails, the result
        // turns to 0, so the next line discards the output and the failure message follows.
        if (result && !progress.m_Abort && !file.Commit()) result = 0;
        if (!result || progress.m_Abort) file.Abort();
    }
    progress.End();
    // The stop is tested before the result, which may be either value when the user cancels. A
    // target that could not be opened leaves the result 0 and ends in the failure message.
    if (progress.m_Abort)
        VMessageBox(this, "ファイル出力がキャンセルされました。", caption, MB_OK | MB_ICONWARNING);
    else if (result == 1)
        VMessageBox(this, "ファイル出力が終了しました。", caption, MB_OK);
    else
        VMessageBox(this, "ファイル出力に失敗しました。", caption, MB_OK | MB_ICONWARNING);
}

void CAlvane3DView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_Nav.ButtonDown(event->pos(), event->modifiers() & Qt::ShiftModifier);
    QOpenGLWidget::mousePressEvent(event);
}

void CAlvane3DView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_Nav.ButtonUp();
    QOpenGLWidget::mouseReleaseEvent(event);
}

void CAlvane3DView::mouseMoveEvent(QMouseEvent* event)
{
    // Repaints only when m_Nav reports a change, so moves that alter nothing cost no frame.
    if (m_Nav.Motion(event->pos())) update();
    QOpenGLWidget::mouseMoveEvent(event);
}

void CAlvane3DView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    // Qt gives the angle in eighths of a degree, 120 for a usual notch. A purely sideways scroll
    // has y = 0 and is ignored, yet the event is accepted so that it does not travel on to the
    // parent.
    if (delta && m_Nav.Wheel(event->position().toPoint(), delta)) update();
    event->accept();
}
