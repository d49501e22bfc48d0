#pragma once
// A document of one page on a real view and a real document manager, with a drawn line, a grid
// and stored coordinate points in the page's calculation storage, and a command built on the
// command base that records what it receives.

#include "VCanvasTestSupport.h"

#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCMat.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VCadOpsEvent.h"
#include "VCadPage.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VDocMgr.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPaper.h"
#include "VPoint.h"
#include "VWinMsg.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

// A command that enters every click as a point, as a drawing command does.
class PointCmd : public VCadOpsEvent {
public:
    PointCmd(VDocMgr* man, CallLog* log, const char* name) : VCadOpsEvent(man), m_log(log), m_name(name) {}
    ~PointCmd() override { Add("delete"); }

    void Begin() override
    {
        VCadOpsEvent::Begin();
        GetCmdMan()->SetMessageText(CString(m_name.c_str()) + "の点を指示して下さい");
        Add("Begin");
    }
    void End() override
    {
        VCadOpsEvent::End();
        Add("End");
    }
    void OnCmdMessage(UINT code, WPARAM w, LPARAM l) override
    {
        VCadOpsEvent::OnCmdMessage(code, w, l);
        Add("msg " + std::to_string(code));
    }
    void OnMouseEvent(UINT msg, UINT keys, const VPt& paper, const VPt& user) override
    {
        VCadOpsEvent::OnMouseEvent(msg, keys, paper, user);
        if (msg != WM_LBUTTONDOWN) return;
        AddPt(&paper, &user);
        kinds.push_back(GetSnapRes().kind);
    }
    UINT GetRButtonMouseMoveCmdID(int item) override { return item < items ? 800 + item : 0; }
    CString GetRButtonMouseMoveCmdTitle(int item) override
    {
        CString t;
        t.Format("項目%d", item + 1);
        return t;
    }
    void ButtonMouseMoveRun(UINT id) override
    {
        VCadOpsEvent::ButtonMouseMoveRun(id);
        Add("run " + std::to_string(id));
        // The second item becomes available after the first has run.
        if (id == 800) items = 2;
    }
    int GetRButtonWndType() override { return wndType; }
    int OnKeyDown(UINT key, UINT, UINT) override
    {
        Add("key " + std::to_string(key));
        return key == 116 ? 1 : 0; // F5
    }

    int items = 1;
    int wndType = 2;
    std::vector<int> kinds;

private:
    void Add(const std::string& s)
    {
        if (m_log) m_log->push_back(m_name + " " + s);
    }
    CallLog* m_log;
    std::string m_name;
};

struct CadFixture {
    VCadDoc doc;
    VCadPage* page = nullptr;
    VCGrp* grp = nullptr;
    VCBlk* zahyo = nullptr;
    VCElm* line = nullptr;
    int calcMat = -1;
    std::unique_ptr<TestView> view;
    VDocMgr man;
    VCadJkn jkn;
    VPt centre; // paper point at the middle of the view

    CadFixture()
    {
        auto p = std::make_unique<VCadPage>();
        p->cdb = std::make_unique<VCCdb>();
        p->attr = std::make_unique<VGdbAttr>();
        p->draw = std::make_unique<VCadDraw>();
        p->srch = std::make_unique<VCadSrch>();
        p->sw = std::make_unique<VCadSw>();
        p->paper = std::make_unique<VPaper>();
        p->cdb->SetUndo(&doc.undo, 1);
        p->Link();
        page = p.get();
        doc.AddPage(p.release());
        doc.curPage = 0;

        // The calculation storage a new page receives: group 20 with blocks 21 and 22, matrix 2.
        VCGrp* calc = VCGrpClone();
        calc->SetName("計算");
        calc->SetTypeNo(20);
        page->cdb->AddData(calc);
        zahyo = VCBlkClone();
        zahyo->SetTypeNo(21);
        calc->AddData(zahyo);
        VCBlk* works = VCBlkClone();
        works->SetTypeNo(22);
        calc->AddData(works);
        calcMat = page->cdb->CreateVCMat();
        VGMatrix m;
        m.swapXY = 1;
        VCMat* mat = page->cdb->GetVCMat(calcMat);
        mat->SetName("計算");
        mat->SetTypeNo(2);
        mat->SetVGMat(m, static_cast<VCMAT_UNIT>(2));
        page->curMatNo = calcMat;

        grp = VCGrpClone();
        page->cdb->AddData(grp);

        view = MakeView(400, 300);
        man.Init(view.get());
        man.SetCadData(&doc);
        jkn.srchPosAreaSize = 6;
        jkn.snapShiftTurnAng = 15.0 * M_PI / 180.0;
        jkn.rulerFlag = 1;
        man.SetCadJkn(&jkn);
        man.ResetData(5);
        centre = Paper(200, 150);
        doc.undo.Clear();
    }

    VPt Paper(int x, int y) const
    {
        VPt p{static_cast<double>(x), static_cast<double>(y)};
        return p * view->CPMat();
    }
    QPoint Client(const VPt& paper) const
    {
        const VPt c = paper * view->PCMat();
        return QPoint(static_cast<int>(std::lround(c.x)), static_cast<int>(std::lround(c.y)));
    }
    VPt User(const VPt& paper) const
    {
        VPt u = paper;
        VMatrixPU(u, ~view->UPMat());
        return u;
    }
    // Paper units of one client pixel.
    double Pixel() const { return std::hypot(Paper(1, 0).x - Paper(0, 0).x, Paper(1, 0).y - Paper(0, 0).y); }

    VCElm* AddLine(const VPt& a, const VPt& b)
    {
        VCElmAttr attr;
        VCElm* e = VCElmClone(new VLine(a.x, a.y, b.x, b.y), &attr);
        grp->AddData(e);
        return e;
    }

    // A stored coordinate point at a paper position, in the form the calculation storage keeps.
    VCPartsElm* AddZahyo(std::uint32_t no, const char* name, const VPt& paper)
    {
        VCPartsElm* rec = VCPartsElmClone();
        rec->SetTypeNo(100);
        rec->SetName(name);
        rec->SetUserData("PtNo", &no, sizeof no);
        rec->SetMatNo(calcMat);
        VCElmAttr attr;
        VPt u = paper;
        VMatrixPU(u, ~page->cdb->GetVCMat(calcMat)->GetVGMat());
        VCElm* e = VCElmClone(new VPoint(u), &attr);
        e->SetFlag(0x1000, 0);
        e->SetMatNo(calcMat);
        rec->AddData(e);
        rec->SetFlag(0x1A0, 0);
        zahyo->AddData(rec);
        return rec;
    }

    // The right-button window stays closed unless asked for, so that it covers no click.
    PointCmd* Start(CallLog* log, const char* name, int wndType = 0)
    {
        auto* cmd = new PointCmd(&man, log, name);
        cmd->wndType = wndType;
        view->CmdRun(cmd, 1);
        Flush(view.get());
        return cmd;
    }

    // A left click at a paper point after moving the cursor there, as the user gives it.
    void Click(const VPt& paper, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Mouse m(view.get());
        const QPoint c = Client(paper);
        m.Move(c.x(), c.y(), mods);
        m.Press(c.x(), c.y());
        m.Release(c.x(), c.y());
        QApplication::processEvents();
    }
};
