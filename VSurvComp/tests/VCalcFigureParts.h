#pragma once
// A calculation's figure read back as a reader of it sees it: its station marks (centre and
// radius), its lines and the outline of every text, for the tests that check where its labels
// stand.

#include "VCElm.h"
#include "VCEx.h"
#include "VCalcImageLabels.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

struct VCalcFigureParts {
    struct Mark {
        VPt c;
        double r;
    };
    struct Text {
        std::string text; // UTF-8
        VPt q[4];
    };
    std::vector<Mark> marks;
    std::vector<std::pair<VPt, VPt>> lines;
    std::vector<Text> texts;

    // How many texts read text.
    long Count(const std::string& text) const
    {
        return std::count_if(texts.begin(), texts.end(), [&text](const Text& t) { return t.text == text; });
    }
};

inline void VReadCalcFigureParts(const VGdbRec* rec, VCalcFigureParts* d)
{
    const auto* t = static_cast<const VGdbTbl*>(rec);
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        if (c->TypeNo() == VCMDCALCPRINT_PLOT_TYPE) {
            VRect b;
            VCExGetRectP(c, nullptr, nullptr, &b);
            b.Sort();
            d->marks.push_back({VPt{(b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2}, std::max(b.x2 - b.x1, b.y2 - b.y1) / 2});
        } else if (const auto* e = dynamic_cast<const VCElm*>(c)) {
            if (const auto* s = dynamic_cast<const VString*>(e->GetVShape())) {
                VCalcFigureParts::Text x;
                x.text = VCp932ToUtf8(s->text);
                if (s->Get4Pt(x.q)) d->texts.push_back(x);
            } else if (const auto* l = dynamic_cast<const VLine*>(e->GetVShape())) {
                d->lines.emplace_back(l->start, l->end);
            }
        } else if (dynamic_cast<const VGdbTbl*>(c)) {
            VReadCalcFigureParts(c, d);
        }
    }
}

// Every text clear of every station circle and of every line (a leg's own text too) by a gap the
// eye sees: a pixel and a half off a circle, a pixel off a line.
inline void VExpectCalcFigureLabelsClear(const VCalcFigureParts& d)
{
    for (const VCalcFigureParts::Text& t : d.texts) {
        for (const VCalcFigureParts::Mark& m : d.marks)
            EXPECT_GE(VCalcQuadDistance(m.c, t.q), m.r + 1.5)
                << t.text << " on the circle at " << m.c.x << "," << m.c.y;
        for (const auto& l : d.lines)
            EXPECT_GE(VCalcQuadDistance(l.first, l.second, t.q), 1.0)
                << t.text << " touched by the line " << l.first.x << "," << l.first.y << " - " << l.second.x << ","
                << l.second.y;
    }
}
