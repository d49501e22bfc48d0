// The viewer's 3D data file as the main program hands it over: every record kind, point-cloud
// references included (they name files of the run's folder or none), then fitted and drawn. Each
// label becomes the bitmap the view draws it with, under the view's limits and its budget, and
// every point of the point lists is taken into the view's frame as the view does; where
// an OpenGL context can be made on an offscreen surface (a display with GL; the sanitizer smoke's
// offscreen platform has none), the real view also reads the file and renders a frame.

#include "CAlvane3DView.h"
#include "V3DElm.h"
#include "V3DScene.h"
#include "VFuzzDraw.h"
#include "VFuzzTarget.h"
#include "VFuzzWidgets.h"
#include "VMessageBox.h"
#include "XYZColData.h"

#include <QApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>

#include <cstdio>

namespace {

void Init()
{
    // The view's surface format is set before the application is made, as the program does.
    if (!QCoreApplication::instance()) CAlvane3DView::SetDefaultFormat();
    vfuzz::InitWidgetApp();
}

bool HaveGL()
{
    static const bool gl = [] {
        QOffscreenSurface surface;
        surface.create();
        QOpenGLContext context;
        return context.create() && context.makeCurrent(&surface);
    }();
    return gl;
}

// The view, made once when GL is there.
CAlvane3DView* View()
{
    static CAlvane3DView* view = [] {
        VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
        auto* v = new CAlvane3DView;
        v->resize(320, 240);
        return v;
    }();
    return view;
}

// Every label as the view draws it: named points at size 10, texts at their own size.
void Labels(const V3DScene& scene)
{
    size_t bytes = 0;
    const QFont point = CAlvane3DView::LabelFont(10, 96);
    for (int i = 0; i < scene.m_Root.GetCount(); ++i) {
        const auto* grp = dynamic_cast<const V3DGrp*>(scene.m_Root.GetElm(i));
        for (int k = 0; grp && k < grp->GetCount(); ++k) {
            const V3DElm* e = grp->GetElm(k);
            CString text;
            QFont font = point;
            if (const auto* p = dynamic_cast<const V3DPoint*>(e)) {
                text = p->m_Name;
            } else if (const auto* s = dynamic_cast<const V3DString*>(e)) {
                text = s->m_Text;
                font = CAlvane3DView::LabelFont(s->m_Size, 96);
            }
            if (text.IsEmpty() || bytes >= CAlvane3DView::kLabelBudgetBytes) continue;
            int w = 0, h = 0;
            const std::vector<unsigned char> bits = CAlvane3DView::MakeStrBitmap(font, text, &w, &h);
            if (w > CAlvane3DView::kLabelMaxPixels + 31 || h > CAlvane3DView::kLabelMaxPixels)
                vfuzz::Disagree("a label's bitmap is beyond the view's limits");
            if (bits.size() <= CAlvane3DView::kLabelBudgetBytes - bytes) bytes += bits.size();
        }
    }
}

// Every point of the point lists taken into the view's frame, as the view's drawing takes them;
// the sum keeps the walk from being left out.
float Points(const V3DScene& scene)
{
    float sum = 0;
    for (int i = 0; i < scene.m_Root.GetCount(); ++i) {
        const auto* grp = dynamic_cast<const V3DGrp*>(scene.m_Root.GetElm(i));
        for (int k = 0; grp && k < grp->GetCount(); ++k)
            if (const auto* pts = dynamic_cast<const V3DPoints*>(grp->GetElm(k))) {
                const XYZColData& list = pts->Data();
                for (int n = 0; n < list.GetCount(); ++n) {
                    const XYZColRec& r = list.Rec(n);
                    sum += scene.ToGL(r.x, r.y, r.z).x;
                }
            }
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Init();
    std::fprintf(stderr, "vfuzz: viewer3d %s\n",
                 HaveGL() ? "draws in the view with OpenGL" : "has no OpenGL: labels and points only");
    if (HaveGL()) View();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Init();
    const CString path = vfuzz::InputFile(data, size, "alvane3d.001");
    V3DScene scene;
    if (!scene.Read3DFile(path, nullptr)) return 0;
    scene.FitView(1920, 1080);
    Labels(scene);
    volatile float kept = Points(scene);
    (void)kept;
    if (HaveGL()) {
        CAlvane3DView* view = View();
        view->Open3DFile(path);
        view->grabFramebuffer();
        if (view->LabelBytes() > CAlvane3DView::kLabelBudgetBytes)
            vfuzz::Disagree("the view's labels outgrew their budget");
    }
    return 0;
}
