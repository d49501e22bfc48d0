#pragma once
// The triangulation of one slope parcel: ear clipping over its corners in row order, then the
// surface area of each triangle by Heron's formula with sides through the heights.

#include <cstdint>
#include <vector>

class _sMenTriangleMan {
public:
    struct Vertex {
        double X = 0.0;
        double Y = 0.0;
        double H = 0.0;
        std::int32_t hasH = 0;
    };
    struct Triangle {
        Vertex v[3];
    };

    std::vector<Vertex> Vertices;
    std::vector<Triangle> Triangles;

    void Add(double x, double y, double h, int hasH) { Vertices.push_back({x, y, h, hasH}); }
    // The parcel's area; *cut is false when the corners could not be cut into triangles (the
    // area is then 0).
    double CalcMenseki(bool* cut = nullptr);
    double GetTriangleMenseki(int i) const;
    static int IsPtInTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& p);
    void Clear()
    {
        Vertices.clear();
        Triangles.clear();
    }
};
