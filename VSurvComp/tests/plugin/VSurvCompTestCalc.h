#pragma once
// The calculation of the test plug-in: a list of named points. Its stored data is the points, its
// figure in the drawing a point element per point tagged with its row, and its printable figure a
// mark and a name per point and a line between neighbours, with the record type numbers the
// framework gives layers by. The tests build it in process as well, to store works that the
// plug-in then reads back.

#include "CFile.h"
#include "VCElm.h"
#include "VGdbTbl.h"
#include "VCadCalcGrp.h"
#include "VFileIO.h"
#include "VLine.h"
#include "VPoint.h"
#include "VString.h"
#include "VSurvCompElm.h"

#include <utility>
#include <vector>

constexpr unsigned int VSURVCOMPTEST_TYPE = 251;
constexpr unsigned int VSURVCOMPTEST_CMDID = VCALC_CMDID_BASE + VSURVCOMPTEST_TYPE;

class VSurvCompTestCalc : public VSurvCompElm {
public:
    struct Pt {
        CString name;
        double x = 0;
        double y = 0;
    };
    std::vector<Pt> pts;
    // 0 answers 3D export with 0; layers of the printable lines (type 107).
    int has3D = 1;
    int lineLayer = 5;

    unsigned int GetID() override { return VSURVCOMPTEST_TYPE; }
    CString GetCalcName() override { return "試験計算"; }

    int SetVGdbRecCalcData(VGdbRec* rec) override
    {
        return PutCalcData(rec, 1, [this](CFile* f) {
            const auto n = static_cast<std::int32_t>(pts.size());
            if (!VFileWrite(f, &n, 4)) return 0;
            for (const Pt& p : pts)
                if (!VFileWriteCString(f, p.name) || !VFileWrite(f, &p.x, 8) || !VFileWrite(f, &p.y, 8)) return 0;
            return 1;
        });
    }

    int GetVGdbRecCalcData(const VGdbRec* rec) override
    {
        return GetCalcData(rec, 1, 1, [this](CFile* f, std::int32_t) {
            std::int32_t n = 0;
            if (!VFileRead(f, &n, 4) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * 20)) return 0;
            std::vector<Pt> read(static_cast<size_t>(n));
            for (Pt& p : read)
                if (!VFileReadCString(f, &p.name) || !VFileRead(f, &p.x, 8) || !VFileRead(f, &p.y, 8)) return 0;
            pts = std::move(read);
            return 1;
        });
    }

    int SetVGdbRecCalcVShape(VGdbRec* rec) override
    {
        auto* work = dynamic_cast<VCParts*>(rec);
        if (!work) return 0;
        VCadDeleteCalcWork(work);
        for (size_t i = 0; i < pts.size(); ++i) {
            VCElm* e = VCElmClone(new VPoint(pts[i].x, pts[i].y), nullptr);
            VSurvCompElmSetNo(e, static_cast<int>(i));
            work->AddData(e);
        }
        return 1;
    }

    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn*, BYTE) override
    {
        VCParts* fig = VCPartsClone();
        for (size_t i = 0; i < pts.size(); ++i) {
            const Pt& p = pts[i];
            Add(fig, new VPoint(p.x, p.y), 102, 0);
            auto* s = new VString;
            s->text = p.name;
            s->p1 = VPt{p.x, p.y};
            s->p2 = VPt{p.x + 1, p.y};
            Add(fig, s, 101, 0);
            if (i > 0) Add(fig, new VLine(pts[i - 1].x, pts[i - 1].y, p.x, p.y), 107, lineLayer);
        }
        return fig;
    }

    int CreateV3DFileSave(V3DFileSave*) override { return has3D; }

private:
    static void Add(VCParts* fig, VShape* shape, int typeNo, int layer)
    {
        VCElm* e = VCElmClone(shape, nullptr);
        e->SetTypeNo(typeNo);
        e->SetLayerNo(layer);
        fig->AddData(e);
    }
};
