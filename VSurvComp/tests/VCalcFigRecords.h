#pragma once
// The records a calculation's figures are made of, as text that a test compares with a kept
// fixture: the work figure, the printed figure in both orientations and under two halves of the
// item switches. One line per record: its class, type, layer, material, row tag, byte count and a
// hash of its stream bytes (attributes, geometry, text and all). The conditions get a distinct
// layer, size and colour per group first, so a record drawn with the wrong group shows.
//
// With ALVANE_WRITE_FIGURE_FIXTURES set in the environment the check writes the fixture instead.

#include "CMemFile.h"
#include "VCadCalcGrp.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VCmdCalcPrintJkn.h"
#include "VDocMgr.h"
#include "VGdbTbl.h"
#include "VSurvCompElm.h"
#include "VSurvCompFixtureFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace vcalcfigtest {

inline std::uint64_t Fnv(const std::vector<BYTE>& bytes)
{
    std::uint64_t h = 1469598103934665603ull;
    for (BYTE b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

inline void DumpRecords(const VGdbRec* fig, std::ostringstream& out)
{
    const auto* t = dynamic_cast<const VGdbTbl*>(fig);
    if (!t) {
        out << "  (none)\n";
        return;
    }
    for (int i = 0; i < t->GetDataNum(); ++i) {
        const VGdbRec* c = t->GetData(i);
        CMemFile f;
        const int ok = c->Write(&f, nullptr);
        char line[160];
        std::snprintf(line, sizeof line, "  id=%d type=%d layer=%d mat=%d tag=%d ok=%d n=%zu h=%016llx\n",
                      static_cast<int>(c->GetID()), c->TypeNo(), c->LayerNo(), c->MatNo(), VSurvCompElmGetNo(c), ok,
                      f.Bytes().size(), static_cast<unsigned long long>(Fnv(f.Bytes())));
        out << line;
    }
}

// Distinct layers, sizes and colours for every group of the conditions.
inline void Distinguish(VCmdCalcPrintElmJkn* j)
{
    int n = 0;
    auto text = [&n](VCmdCalcPrintElmJknText& g) {
        ++n;
        g.layer = 40 + n;
        g.size = 2.0 + 0.25 * n;
        g.attr.color = static_cast<BYTE>(n);
        g.attr.pen = static_cast<BYTE>(n % 4);
    };
    j->line1.layer = 31;
    j->line1.attr.color = 11;
    j->line2.layer = 32;
    j->line2.attr.color = 12;
    j->line2.attr.line = 2;
    j->plot.layer = 33;
    j->plot.size = 2.5;
    j->plot.kind = 2;
    j->plot.attr.color = 13;
    for (VCmdCalcPrintElmJknText* g : {&j->pt, &j->dist, &j->dirAng, &j->innAng, &j->area, &j->other}) text(*g);
    j->coord.layer = 39;
    j->coord.size = 1.75;
    j->coord.attr.color = 19;
}

// The switches of the printed figure's two halves: every other item on.
inline VCmdCalcPrintElmJkn Half(const VCmdCalcPrintElmJkn& doc, int half)
{
    VCmdCalcPrintElmJkn j = doc;
    VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALLON, 0, &j);
    static const int kItems[] = {VCMDCALCPRINT_LINE1,  VCMDCALCPRINT_LINE2,  VCMDCALCPRINT_PLOT, VCMDCALCPRINT_PTNAME,
                                 VCMDCALCPRINT_COORD,  VCMDCALCPRINT_HEIGHT, VCMDCALCPRINT_DIST, VCMDCALCPRINT_DIRANG,
                                 VCMDCALCPRINT_INNANG, VCMDCALCPRINT_AREA,   VCMDCALCPRINT_OTHER};
    int k = 0;
    for (int item : kItems) VCmdSetCalcPrintElmJknSw(item, (k++ % 2) == half, &j);
    return j;
}

// Every figure of e, which is bound to its document: the work figure (drawn into a stored calc
// work) and the printed ones.
inline std::string Figures(VSurvCompElm& e, const char* title)
{
    std::ostringstream out;
    out << "[" << title << "]\n";
    VDocMgr* mgr = e.GetDocMgr();
    VCmdCalcPrintElmJkn* doc = mgr ? mgr->GetCalcPrintElmJkn(e.GetID()) : nullptr;
    if (doc) {
        Distinguish(doc);
        VCmdSetCalcPrintElmJknSw(VCMDCALCPRINT_ALL, 1, doc);
    }
    std::unique_ptr<VCParts> work(VCadCreateCalcWork(e.GetID()));
    out << "work " << (work ? e.SetVGdbRecCalcVShape(work.get()) : -1) << "\n";
    DumpRecords(work.get(), out);
    for (int mode : {0, 1}) {
        std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(nullptr, static_cast<BYTE>(mode)));
        out << "print mode " << mode << "\n";
        DumpRecords(fig.get(), out);
    }
    if (doc) {
        for (int half : {0, 1}) {
            VCmdCalcPrintElmJkn j = Half(*doc, half);
            std::unique_ptr<VGdbRec> fig(e.CreateVGdbRecPrintElm(&j, 0));
            out << "print half " << half << "\n";
            DumpRecords(fig.get(), out);
        }
    }
    return out.str();
}

// Compares text with the fixture of that name in dir (or writes it, see above).
inline void Check(const std::string& dir, const std::string& name, const std::string& text)
{
    VSurvCompCheckFixture(dir + "/" + name + ".txt", text, "ALVANE_WRITE_FIGURE_FIXTURES");
}

} // namespace vcalcfigtest
