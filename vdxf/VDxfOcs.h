#pragma once
// Object coordinate systems. Entities of a plane (arcs, circles, 2D polylines, texts, inserts,
// solids) keep their coordinates in the system of their extrusion direction (group 210); the
// reader turns them into world coordinates by the arbitrary-axis rule, so that a mirrored arc
// written with the extrusion (0, 0, -1) lands where the drawing shows it.

class VDxfPairReader;

struct VDxfOcs {
    // The extrusion direction as read; (0, 0, 1) is the world itself.
    double Nx = 0.0, Ny = 0.0, Nz = 1.0;

    // Takes the pair if it is one of the groups 210, 220, 230; false for any other code. The value
    // is parsed only then: every pair of an entity passes here first.
    bool Take(const VDxfPairReader& r);
    // True when the direction is the world's Z or could not be used (zero length).
    bool IsWorld() const;
    // Object to world coordinates.
    void ToWorld(double& x, double& y, double& z) const;
    // An angle in degrees measured in the object plane, as an angle in the world's XY plane.
    double AngleToWorld(double degrees) const;
    // True when the object plane, seen from above, is mirrored: arcs turn the other way.
    bool Mirrors() const;

private:
    void Axes(double ax[3], double ay[3], double n[3]) const;
};
