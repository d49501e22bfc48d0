#pragma once
// What the coordinate plug-in's end-to-end tests do besides pressing buttons: put a grid's cursor
// on a cell with the focus, and read back a file a report wrote.

#include "VEditList.h"

#include <QString>

#include <fstream>
#include <sstream>
#include <string>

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
