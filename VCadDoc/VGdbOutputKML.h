#pragma once
// A drawing page as a KML 2.2 document for an earth viewer: coordinate points as named pins, texts
// as labelled pins, placed symbols as unnamed pins and every other line-like element as a
// coloured line string, in latitude and longitude from the page's plane rectangular coordinates.
// Elements are written in the drawing's display order. Names and texts are XML-escaped UTF-8.

#include "CString.h"
#include "VCalcKeiPrm.h"
#include "VPt.h"

#include <memory>
#include <string>

class CFile;
class VCElm;
class VCadDraw;
class VGMatrix;
class VGdbAttr;
class VGdbRec;
class VPoly;
class CWnd;

class VGdbOutputKML {
public:
    VGdbOutputKML();
    // A copy has its own private block: the same tables, renderer and matrix, a copy of the list
    // of what was written.
    VGdbOutputKML(const VGdbOutputKML& other);
    VGdbOutputKML& operator=(const VGdbOutputKML& other);
    virtual ~VGdbOutputKML();

    // The coordinate system of the page, set before CreateKML.
    VCalcKeiPrm m_KeiPrm;

    // matrix (may be null) takes paper to export coordinates. The list of written points stays.
    void Init(const VGdbAttr* attr, VCadDraw* draw, const VGMatrix* matrix, CWnd* wnd = nullptr);
    // Appends the placemarks of the tree; always 1.
    int CreateKML(const VGdbRec* root);
    int Write(CFile* f) const;
    int Write(const CString& path) const;

    // The whole document as it is written.
    std::string Text() const;

private:
    struct Priv;

    int createKMLRec(const VGdbRec* rec, int dispNo, void* lists);
    int createKMLElm(const VGdbRec* rec);
    int createKMLPlot(const VCElm* elm, const VPt& p);
    int createKMLMark(const VPt& p, int kind);
    int createKMLPolyline(const VCElm* elm, const VPoly& poly);
    int createKMLText(const VCElm* elm, const VPt& p, const CString& text);
    int createKMLPolygon(const VCElm* elm, const VPoly& poly);
    std::string getColor(const VCElm* elm) const;
    std::string getWidth(const VCElm* elm) const;
    // Paper (through the record's matrix) to export coordinates.
    VPt ToExport(const VGdbRec* rec, const VPt& user) const;
    // "lon,lat,0." of an export point; false when it cannot be converted.
    bool Coord(const VPt& p, std::string* out) const;

    std::string m_header;
    std::string m_styles;
    std::string m_placemarks;
    std::string m_trailer;
    int m_reserved = 0;
    std::unique_ptr<Priv> m_p;
};

// Escaped for XML text and attributes.
std::string VKmlEscape(const std::string& utf8);
