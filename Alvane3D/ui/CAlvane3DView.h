#pragma once
// The viewer's only view: owns all displayed data (the scene), draws it with legacy OpenGL (one
// display list per group, centre and scale baked in), and turns, pans and zooms with the mouse.
// It also answers the point-cloud commands of the menu.

#include "CString.h"
#include "CWnd.h"
#include "V3DNav.h"
#include "V3DScene.h"

#include <QOpenGLWidget>
#include <vector>

class QFont;
class V3DPoints;

class CAlvane3DView : public QOpenGLWidget, public CWnd {
    Q_OBJECT
public:
    explicit CAlvane3DView(QWidget* parent = nullptr);
    ~CAlvane3DView() override;

    // The whole load of a handed-over data file: old data dropped, read, fitted, reset, redrawn.
    void Open3DFile(const CString& path);
    int Read3DFile(const CString& path);
    // Reads the element's point list under a progress window of its own.
    int ReadPtFile(const CString& path, V3DPoints* element);

    void FitView();
    void ResetView();
    // Forgets every group's display list (after the centre or the scale changed).
    void DeleteLists();

    // Commands of the file menu.
    void OnFileOpen();
    void OnAddRead();
    void OnSavePoints();

    V3DScene& Scene() { return m_Scene; }
    V3DNav& Nav() { return m_Nav; }

    // A label draws at most this many characters and pixels either way: a stored text of any
    // length costs a bounded bitmap.
    static constexpr int kLabelMaxChars = 256;
    static constexpr int kLabelMaxPixels = 4096;
    // The bitmap bytes the compiled lists may hold for labels; labels beyond it are not drawn.
    static constexpr size_t kLabelBudgetBytes = size_t(32) << 20;
    size_t LabelBytes() const { return m_LabelBytes; }

    // The text of a label as the view draws it: rows bottom-up, each padded to 32 bits, set bits
    // for the text; *width is rounded up to a multiple of 32. Cut to the limits above.
    static std::vector<unsigned char> MakeStrBitmap(const QFont& font, const CString& text, int* width, int* height);
    static QFont LabelFont(int points, int dpi);
    // The default surface of the program: a compatibility context (display lists, bitmaps) with
    // a depth buffer. Set before the application object is made.
    static void SetDefaultFormat();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ReadPoints(bool add);
    void DrawAxis();
    void DrawData();
    void DrawElm(const V3DElm* elm, const QFont& label);
    void DrawText(const QFont& font, const CString& text, float yorig);
    void Vertex(const V3DPt& p) const;

    V3DScene m_Scene;
    V3DNav m_Nav;
    unsigned int m_AxisList = 0;
    int m_Dpi = 96;
    // Label bitmap bytes in the lists now compiled.
    size_t m_LabelBytes = 0;
};
