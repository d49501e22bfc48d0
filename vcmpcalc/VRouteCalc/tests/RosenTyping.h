#pragma once
// Typing a route into the route dialog as a surveyor does: the intervals and widths, BP by name
// and position, then straight, entry clothoid, circle, exit clothoid and straight row by row.

#include "RosenDlg.h"

#include <QApplication>
#include <QTest>

#include <initializer_list>

namespace rosentest {

// Types each text into the cell under the cursor and presses Return.
inline void Cells(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

inline void Go(VEditList* g, int row, int column)
{
    g->setFocus();
    g->SetCurPos(row, column);
}

// Calculation interval 10, stakes 3 left and 5 right; BP at (0, 0) heading north, then
// straight 50, Clo(in) LA 40/80, a right circle R 160 over 60, Clo(out) LA 40/80, straight 50.
inline void TypeRoute(CmdRosenDlg& dlg)
{
    Go(dlg.GetList0(), 0, 1);
    Cells({"10", "3", "5"});
    CmdRosenList* list = dlg.GetList();
    Go(list, 1, 1);
    Cells({"BP"});
    Go(list, 1, 6);
    Cells({"0", "0", "0"});
    struct E {
        int kind;
        const char* len;
        const char* R;
        const char* A;
    };
    const E rows[] = {{0, "50", nullptr, nullptr},
                      {2, "40", nullptr, "80"},
                      {1, "60", "160", nullptr},
                      {3, "40", nullptr, "80"},
                      {0, "50", nullptr, nullptr}};
    for (int i = 0; i < 5; ++i) {
        const int row = i + 1;
        if (list->GetCnt() <= row + 1) list->AddRec(1);
        list->SetItemSelIdx(row, 3, rows[i].kind);
        Go(list, row, 5);
        Cells({rows[i].len});
        if (rows[i].R) {
            Go(list, row, 10);
            Cells({rows[i].R});
        }
        if (rows[i].A) {
            Go(list, row, 11);
            Cells({rows[i].A});
        }
    }
}

} // namespace rosentest
