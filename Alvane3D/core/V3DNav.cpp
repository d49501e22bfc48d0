/*
 * Turns mouse input into three pieces of state, zoom, eye target and rotation, from which
 * Projection and ModelView build fresh matrices on each call. ButtonDown chooses the mode and
 * notes the start point, Motion applies the change since the previous point, and ButtonUp ends the
 * drag. The client size must be set first, since the projection box and the trackball both depend
 * on it.
 */
#include "V3DNav.h"

#include <algorithm>
#include <cmath>

void V3DNav::SetClientSize(int width, int height)
{
    m_Width = width;
    m_Height = height;
}

QMatrix4x4 V3DNav::Projection() const
{
    QMatrix4x4 m;
    // At zoom 10 a client 800 pixels wide gives hw = 40, a box 80 units wide.
    const double hw = m_Width * 0.5 / m_Zoom, hh = m_Height * 0.5 / m_Zoom;
    m.ortho(static_cast<float>(-hw), static_cast<float>(hw), static_cast<float>(-hh), static_cast<float>(hh), 0.1f,
            1000.0f);
    return m;
}

QMatrix4x4 V3DNav::ModelView() const
{
    QMatrix4x4 m;
    m.lookAt(QVector3D(m_Eye.x(), m_Eye.y(), m_Eye.z() + 500), m_Eye, QVector3D(0, 1, 0));
    // The rotation acts on the data before the eye is placed, so panning follows the screen axes
    // however the data are turned.
    return m * m_Rotation;
}

void V3DNav::ButtonDown(const QPoint& p, bool shift)
{
    if (shift) {
        m_Mode = Rotate;
        m_Anchor = p;
        m_Track = GetTrackVec(p);
    } else {
        m_Mode = Pan;
        m_Last = p;
    }
}

// The offset from the anchor is scaled so that the full client width counts as pi; y is negated
// because window y grows downwards. At the anchor the result is (0, 0, 1). Capping r at 1 keeps z
// from going negative, so far points lie flat in the view plane.
QVector3D V3DNav::GetTrackVec(const QPoint& p) const
{
    const double pi = 3.14159265358979323846;
    const float x = m_Width > 0 ? static_cast<float>((p.x() - m_Anchor.x()) * 2 * pi / m_Width * 0.5) : 0.0f;
    const float y = m_Height > 0 ? static_cast<float>((p.y() - m_Anchor.y()) * -2 * pi / m_Height * 0.5) : 0.0f;
    const float r = std::sqrt(x * x + y * y);
    const float z = static_cast<float>(std::cos(std::min(r, 1.0f) * pi / 2));
    const float n = std::sqrt(z * z + r * r);
    if (n <= 0) return QVector3D(0, 0, 1);
    return QVector3D(x / n, y / n, z / n);
}

bool V3DNav::Motion(const QPoint& p)
{
    switch (m_Mode) {
    case Rotate: {
        const QVector3D v = GetTrackVec(p);
        // The angle comes from the chord between the two unit vectors: a first move of 80 pixels
        // across a width of 800 gives about 0.34, hence 61 degrees.
        const float angle = (v - m_Track).length() * 180.0f;
        const QVector3D axis = QVector3D::crossProduct(m_Track, v);
        m_Track = v;
        RotateView(angle, axis);
        return true;
    }
    case Pan:
        // The eye moves against the mouse so the picture follows it: 30 pixels right at zoom 10
        // shifts the eye 3 units left.
        m_Eye.setX(m_Eye.x() - (p.x() - m_Last.x()) / m_Zoom);
        m_Eye.setY(m_Eye.y() + (p.y() - m_Last.y()) / m_Zoom);
        m_Last = p;
        return true;
    case Zoom: {
        const float f = std::pow(2.0f, (m_Last.y() - p.y()) * 0.002f);
        m_Last = p;
        // Thousands of notches one way would make the box infinite or empty.
        if (m_Zoom * f > 1e-12f && m_Zoom * f < 1e12f) m_Zoom *= f;
        return true;
    }
    default: return false;
    }
}

// Borrows the Zoom case of Motion with a made-up move: delta 120 gives d = 40, a factor of 2^0.08,
// so zoom 10 becomes about 10.57. A drag under way ends, as the mode is cleared.
bool V3DNav::Wheel(const QPoint& p, int delta)
{
    m_Last = p;
    m_Mode = Zoom;
    const int d = delta / 3;
    const bool changed = Motion(QPoint(p.x() - d, p.y() - d));
    m_Mode = None;
    return changed;
}

void V3DNav::RotateView(float angle, const QVector3D& axis)
{
    // A step with no axis (the mouse came back to where it was) turns nothing.
    if (axis.lengthSquared() <= 0 || angle == 0) return;
    QMatrix4x4 step;
    step.rotate(angle, axis);
    m_Rotation = step * m_Rotation;
}

void V3DNav::ResetView()
{
    m_Mode = None;
    m_Zoom = 10.0f;
    m_Eye = QVector3D();
    m_Rotation.setToIdentity();
}
