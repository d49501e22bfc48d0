#pragma once
// What the coordinate plug-in's end-to-end tests do to a panel: press a button, put a grid's
// cursor on a cell with the focus, and read back a file a report wrote.

#include "VCadDialog.h"
#include "VEditList.h"

#include <QAbstractButton>
#include <QString>

#include <fstream>
#include <sstream>
#include <string>

inline void Press(VCadDialog& dlg, UINT id)
{
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
}

inline void Go(VEditList* g, int row, int column)
{
    g->setFocus();
    g->SetCurPos(row, column);
}

inline std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
