#pragma once
// A page for the export to write, shared by its tests and the fuzz seeds written as the export
// writes: a Japanese layer 「境界線」 of its own colour and a pen of its own width, which every
// record added takes.

#include "VCCdb.h"
#include "VCElm.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"

namespace dxftest {

struct ExportPage {
    VGdbAttr attr;
    VCCdb root;
    VCGrp* grp = VCGrpClone();
    VCElmAttr a;

    ExportPage()
    {
        root.AddData(grp);
        VCPen pen;
        pen.width = 0.5;
        a.pen = static_cast<BYTE>(attr.AddPen(pen));
        VCLayer layer;
        layer.name = "境界線";
        layer.color = 3;
        attr.AddLayer(layer);
        a.color = 5;
        a.textColor = 7;
    }
    // s on the layer with the attributes given (the page's own by default), into the group given
    // (the page's own by default).
    VCElm* Add(VShape* s, const VCElmAttr* with = nullptr, VGdbTbl* into = nullptr)
    {
        VCElm* e = VCElmClone(s, with ? with : &a);
        e->SetLayerNo(attr.GetLayerNameToIdx("境界線"));
        (into ? into : grp)->AddData(e);
        return e;
    }
};

} // namespace dxftest
