#pragma once
// What the print button of a calculation reaches, for tests: a stand-in for the printing
// library's dialogs that records what it was handed, and an answer for the print menu.

#include "VCmdCalcPrintOut.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct VSurvCompFakePlotter : VCmdCalcPlotter {
    struct Fig {
        CString name;
        VCadPlotCalcPrm seen; // scalar fields and texts as received
        const VCadSw* sw = nullptr;
        const VGdbAttr* attr = nullptr;
        std::vector<VGdbRec*> recs;
    };
    std::vector<std::unique_ptr<Fig>> figs;
    std::vector<std::pair<CString, VSurvCompElm*>> lists;
    // Applied to the block before the dialog "closes", as a user's changes.
    std::function<void(VCadPlotCalcPrm*)> edit;
    VCmdCalcPlotter* old = nullptr;

    VSurvCompFakePlotter() { old = VCmdCalcSetPlotter(this); }
    ~VSurvCompFakePlotter() override { VCmdCalcSetPlotter(old); }

    int CalcOut(const CString& name, VCadPlotCalcPrm* p, CWnd*) override
    {
        auto f = std::make_unique<Fig>();
        f->name = name;
        VCadPlotCalcPrm& s = f->seen;
        s.x = p->x;
        s.y = p->y;
        s.scale = p->scale;
        s.rotation = p->rotation;
        s.IsHouiSw = p->IsHouiSw;
        s.HouiType = p->HouiType;
        std::copy(p->HouiSize, p->HouiSize + 4, s.HouiSize);
        s.IsZwkSw = p->IsZwkSw;
        s.title = p->title;
        s.scaleText = p->scaleText;
        s.dateText = p->dateText;
        std::copy(p->ZwkSize, p->ZwkSize + 7, s.ZwkSize);
        s.HEAattr = p->HEAattr;
        s.LEAattr = p->LEAattr;
        std::copy(p->Pen, p->Pen + 3, s.Pen);
        s.SEAattr = p->SEAattr;
        f->sw = p->draw.GetVCadSw();
        f->attr = p->draw.GetVGdbAttr();
        for (int i = 0; i < p->recs.GetNum(); ++i) f->recs.push_back(p->recs.Get(i));
        figs.push_back(std::move(f));
        if (edit) edit(p);
        return 1;
    }
    int CalcListOut(const CString& name, VCadPlotCalcListPrm* p, CWnd*) override
    {
        lists.emplace_back(name, p->elm);
        return 1;
    }
};

// Answers the next popup menu with the action of that text (null: closes it), and lists the texts.
struct VSurvCompMenuAnswer {
    std::vector<std::string> texts;
    int shown = 0;
    explicit VSurvCompMenuAnswer(const char* choose, const char* shot = nullptr)
    {
        const QString want = choose ? VToQString(choose) : QString();
        QTimer::singleShot(0, [this, want, shot] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            ++shown;
            if (shot) menu->grab().save(VTestShotPath(shot));
            QAction* pick = nullptr;
            for (QAction* a : menu->actions()) {
                texts.push_back(VFromQString(a->text()).str());
                if (a->text() == want) pick = a;
            }
            if (pick) {
                menu->setActiveAction(pick);
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(menu, &enter);
            } else {
                menu->close();
            }
        });
    }
};
