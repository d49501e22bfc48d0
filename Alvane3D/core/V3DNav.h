#pragma once
// How the 3D picture is looked at and how the mouse changes that: an orthographic box of the
// client size divided by the zoom (pixels per GL unit), an eye 500 units in front of its target
// along GL z, and an accumulated rotation applied to the data first. A Shift-drag turns the data
// as a trackball, a plain drag pans, the wheel zooms.

#include <QMatrix4x4>
#include <QPoint>
#include <QVector3D>

class V3DNav {
public:
    enum Mode { None = 0, Rotate = 1, Pan = 2, Zoom = 3 };

    void SetClientSize(int width, int height);
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

    // The projection and model-view matrices, in GL's layout.
    QMatrix4x4 Projection() const;
    QMatrix4x4 ModelView() const;

    // Mouse handling; each gives true when the picture changed and wants a repaint.
    void ButtonDown(const QPoint& p, bool shift);
    void ButtonUp() { m_Mode = None; }
    bool Motion(const QPoint& p);
    // One wheel step of delta (120 a notch, positive away from the user).
    bool Wheel(const QPoint& p, int delta);

    // The unit trackball vector of a window point, relative to the anchor.
    QVector3D GetTrackVec(const QPoint& p) const;
    // A rotation step applied in front of the rotations so far.
    void RotateView(float angle, const QVector3D& axis);
    // Back to the start: no mode, zoom 10, no pan, no rotation.
    void ResetView();

    Mode m_Mode = None;
    QPoint m_Last;
    QPointF m_Anchor;
    QVector3D m_Track;
    float m_Zoom = 10.0f;
    QVector3D m_Eye;
    QMatrix4x4 m_Rotation;

private:
    int m_Width = 0;
    int m_Height = 0;
};
