#pragma once
// The calculation of the test plug-in, and all that a calculation writes on the calculation frame:
// its rows (a list of named points), its computation (the length along the chain at each point),
// its stored data (the points), its figure (a named point per row and a line between neighbours,
// stated as parts that the frame draws into the drawing and into print) and its report tables.
// The tests build it in process as well, to store works that the plug-in then reads back.

#include "CFile.h"
#include "VCadCalcGrp.h"
#include "VCalcFigDraw.h"
#include "VCalcReport.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintElmJkn.h"
#include "VFileIO.h"
#include "VGdbTbl.h"
#include "VSurvCompElm.h"

#include <cmath>
#include <utility>
#include <vector>

constexpr unsigned int VSURVCOMPTEST_TYPE = 299;
constexpr unsigned int VSURVCOMPTEST_CMDID = VCALC_CMDID_BASE + VSURVCOMPTEST_TYPE;

class VSurvCompTestCalc : public VSurvCompElm {
public:
    struct Pt {
        CString name;
        double x = 0;
        double y = 0;
    };
    std::vector<Pt> pts;
    CString name;
    // 0 answers 3D export with 0; the figure item the lines between the points answer to.
    int has3D = 1;
    int lineItem = VCMDCALCPRINT_LINE1;
    // The computation's result for the points as they are: the length along the chain up to each
    // point; empty until computed, and again after any change of the points.
    std::vector<double> along;

    unsigned int GetID() override { return VSURVCOMPTEST_TYPE; }
    CString GetCalcName() override { return "試験計算"; }
    CString* CalcTitle() override { return &name; }

    // The computation: pure, from the points alone.
    static std::vector<double> Along(const std::vector<Pt>& pts)
    {
        std::vector<double> out;
        double at = 0.0;
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i) at += std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
            out.push_back(at);
        }
        return out;
    }

    int CreateCalcReport(VCalcReport* report) override
    {
        *report = VCalcReport(ReportTitle(), name);
        VCalcReportTable& t = report->AddTable();
        t.Col("№", 1, "right", true).Col("点名", 0, "left").Col("X座標", 3, "right").Col("Y座標", 3, "right");
        t.Col("累加距離", 4, "right");
        for (size_t i = 0; i < pts.size(); ++i) {
            t.Row().Text(Num(static_cast<int>(i) + 1)).Text(pts[i].name).Text(Fix(pts[i].x)).Text(Fix(pts[i].y));
            if (i < along.size())
                t.Text(Fix(along[i]));
            else
                t.Blank();
        }
        return 1;
    }

    int CreateCalcSheet(VCalcSheet* sheet, int, int shapeOnly) override
    {
        sheet->forms.assign(1, VCalcSheetForm());
        VCalcSheetForm& f = sheet->forms[0];
        f.baseWidths = {8, 20, 20, 20, 20};
        if (shapeOnly) return 1;
        const char* const titles[] = {"№", "点名", "X座標", "Y座標", "累加距離"};
        for (int c = 0; c < 5; ++c) f.header.push_back({c, VCALCSHEET_HEAD, titles[c]});
        for (size_t i = 0; i < pts.size(); ++i) {
            const int k = static_cast<int>(i);
            f.main.push_back(k);
            sheet->Add(0, k, 0, VCALCSHEET_ROW, Num(k + 1));
            sheet->Add(0, k, 1, VCALCSHEET_NAME, pts[i].name);
            sheet->Add(0, k, 2, VCALCSHEET_NUMBER, Fix(pts[i].x));
            sheet->Add(0, k, 3, VCALCSHEET_NUMBER, Fix(pts[i].y));
            if (i < along.size()) sheet->Add(0, k, 4, VCALCSHEET_NUMBER, Fix(along[i]));
        }
        sheet->widen = [this](const double& h, std::vector<std::vector<double>>* w) {
            for (const Pt& p : pts) VCalcSheetWidenGroup(&(*w)[0], {1}, 1, p.name, h);
        };
        return 1;
    }
    CString GetPrintListTitle() override { return "試験計算書"; }
    CString GetPrintListName() override { return name; }

    int SetVGdbRecCalcData(VGdbRec* rec) override
    {
        if (rec && !name.IsEmpty()) rec->SetName(name);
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
        return GetCalcData(rec, 1, 1, [this, rec](CFile* f, std::int32_t) {
            std::int32_t n = 0;
            if (!VFileRead(f, &n, 4) || n < 0 || !VFileCanRead(f, static_cast<ULONGLONG>(n) * 20)) return 0;
            std::vector<Pt> read(static_cast<size_t>(n));
            for (Pt& p : read)
                if (!VFileReadCString(f, &p.name) || !VFileRead(f, &p.x, 8) || !VFileRead(f, &p.y, 8)) return 0;
            pts = std::move(read);
            along.clear();
            name = rec->GetName();
            return 1;
        });
    }

    int SetVGdbRecCalcVShape(VGdbRec* rec) override { return VCalcFigSetWork(this, rec, Figure(false)); }

    VGdbRec* CreateVGdbRecPrintElm(VCmdCalcPrintElmJkn* jkn, BYTE mode) override
    {
        return VCalcFigCreatePrint(this, jkn, mode, Figure(true));
    }

    // The points, each tagged with its row; in print also joined in order.
    VCalcFig Figure(bool print) const
    {
        VCalcFig fig;
        for (size_t i = 0; i < pts.size(); ++i) {
            const VPt at{pts[i].x, pts[i].y};
            fig.Point(pts[i].name, at, static_cast<int>(i));
            if (print && i > 0) fig.Line(VPt{pts[i - 1].x, pts[i - 1].y}, at, lineItem);
        }
        return fig;
    }

    int CreateV3DFileSave(V3DFileSave*) override { return has3D; }

private:
    static CString Num(int v)
    {
        CString s;
        s.Format("%d", v);
        return s;
    }
    static CString Fix(const double& v)
    {
        CString s;
        s.Format("%.3f", v);
        return s;
    }
};
