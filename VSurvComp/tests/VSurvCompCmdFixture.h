#pragma once
// A calculation command of a plug-in running headless over a document with a point table: the
// command made by the plug-in's entry, its dialog on screen at a given size, and every message box
// recorded and answered. A plug-in's fixture derives from it, adds its points and starts its
// command.

#include "VSurvCompDocFixture.h"

#include "VCadZahyo.h"
#include "VEditList.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSize>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class VCadOpsEvent;

template <typename Cmd> struct VSurvCompCmdFixture {
    using Entry = VCadOpsEvent* (*)(VDocMgr*, UINT, WPARAM, LPARAM);

    VSurvCompDoc doc;
    std::unique_ptr<Cmd> cmd;
    std::vector<VMessageBoxRequest> boxes;
    int answer = IDYES;
    VMessageBoxHandler previous;

    VSurvCompCmdFixture(Entry entry, QSize size) : m_entry(entry), m_size(size)
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return answer;
        });
    }
    ~VSurvCompCmdFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
    }
    VSurvCompCmdFixture(const VSurvCompCmdFixture&) = delete;
    VSurvCompCmdFixture& operator=(const VSurvCompCmdFixture&) = delete;

    void AddPoint(unsigned no, const char* name, double x, double y)
    {
        const VPt p{x, y};
        doc.zahyo->AddData(VCadCreateZahyo(no, name, doc.matNo, &p, nullptr, nullptr, nullptr));
    }
    // The command for a new calculation (rec null) or for editing the stored one.
    void Start(UINT command, VGdbRec* rec)
    {
        if (cmd) cmd->End();
        cmd.reset(static_cast<Cmd*>(m_entry(&doc.man, command, rec ? VSURVCOMP_ENTRY_EDIT : VSURVCOMP_ENTRY_NEW,
                                            reinterpret_cast<LPARAM>(rec))));
        if (!cmd) return;
        cmd->Begin();
        auto& d = cmd->GetDlg();
        d.resize(m_size);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
    void Press(UINT id) { dynamic_cast<QAbstractButton*>(cmd->GetDlg().GetDlgItem(static_cast<int>(id)))->click(); }
    void Go(VEditList* g, int row, int column)
    {
        g->setFocus();
        g->SetCurPos(row, column);
    }
    VCadZahyo* Table() const { return cmd->GetDlg().Elm().GetZahyo(); }
    // Position (and number) of the stored point of that name; false when there is none.
    bool PointAt(const char* name, VPt* at, unsigned* no = nullptr) const
    {
        const int i = Table()->NameToIdx(name);
        const VPoint* p = i >= 0 ? Table()->GetPt(i) : nullptr;
        if (p) *at = p->pt;
        if (p && no) *no = Table()->GetPtNo(i);
        return p != nullptr;
    }

private:
    Entry m_entry;
    QSize m_size;
};
