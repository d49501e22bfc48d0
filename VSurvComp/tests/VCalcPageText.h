#pragma once
// A printed page's records as text, one line a record, so that a kept fixture shows what changed on
// a sheet: a text with its base points, size, alignment and text; a line by its ends; any other
// shape by its kind and box; a group and then its children, indented. Lengths in millimetres with
// three decimals.

#include "VCElm.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VShape.h"
#include "VString.h"
#include "VTextCodec.h"

#include <cstdio>
#include <string>

// A length as the text shows it: three decimals, no negative zero.
inline std::string VCalcPageMm(const double& v)
{
    char s[40];
    std::snprintf(s, sizeof s, "%.3f", v);
    std::string t = s;
    if (t == "-0.000") t = "0.000";
    return t;
}

inline std::string VCalcPagePt(const VPt& p) { return VCalcPageMm(p.x) + "," + VCalcPageMm(p.y); }

// Record r and its children, each line after indent, appended to s.
inline void VCalcPageText(const VGdbRec* r, const std::string& indent, std::string* s)
{
    const std::string layer = "L" + std::to_string(r->GetLayerNo());
    if (r->GetID() == VGDBID_ELM || r->GetID() == VGDBID_MEMO) {
        const VShape* shape = static_cast<const VCElm*>(r)->GetVShape();
        if (!shape) {
            *s += indent + layer + " empty\n";
        } else if (shape->GetID() == VShapeIDString) {
            const auto* t = static_cast<const VString*>(shape);
            *s += indent + layer + " text " + VCalcPagePt(t->p1) + " " + VCalcPagePt(t->p2) + " h" + VCalcPageMm(t->prm.height) + " w" +
                  VCalcPageMm(t->prm.width) + " a" + std::to_string(t->prm.hAlign) + "/" + std::to_string(t->prm.vAlign) + "/" +
                  std::to_string(t->prm.haitiw) + "/" + std::to_string(t->prm.style) + " " + VCp932ToUtf8(t->text) +
                  "\n";
        } else if (shape->GetID() == VShapeIDLine) {
            const auto* l = static_cast<const VLine*>(shape);
            *s += indent + layer + " line " + VCalcPagePt(l->start) + " " + VCalcPagePt(l->end) + "\n";
        } else {
            const VGdbRect& b = r->GetRect();
            *s += indent + layer + " shape" + std::to_string(static_cast<int>(shape->GetID())) + " " +
                  std::to_string(b.left) + "," + std::to_string(b.bottom) + " " + std::to_string(b.right) + "," +
                  std::to_string(b.top) + "\n";
        }
        return;
    }
    const auto* table = dynamic_cast<const VGdbTbl*>(r);
    *s += indent + layer + " group" + std::to_string(static_cast<int>(r->GetID())) + "\n";
    if (table)
        for (const VGdbRec* c = table->TopData(); c; c = table->NextData(c)) VCalcPageText(c, indent + "  ", s);
}
