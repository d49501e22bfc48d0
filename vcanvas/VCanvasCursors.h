#pragma once
// The cursor images of the view library, by resource number: 20000 zoom frame, 20001 open hand,
// 20002 pointing hand, 20003 to 20010 the edge-scroll arrows (left, right, top, bottom, top-left,
// bottom-left, top-right, bottom-right).

#include <QCursor>
#include <memory>

std::unique_ptr<QCursor> VCanvasLoadCursor(int resource);
