#pragma once
// What the tests that drive the real program in-process do alike: paths between Qt and the
// program's own text, typing into the cell under the cursor, delivering the view's posted
// messages, and finding a menu or toolbar action by its command id.

#include "CString.h"
#include "MainFrm.h"
#include "VCanvas.h"
#include "VTextCodec.h"
#include "VPostMessage.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <initializer_list>

namespace vcadtest {

inline CString Cp(const QString& s) { return VPathFromNative(QFile::encodeName(s).toStdString()); }
inline QString Q(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

inline QWidget* Focus() { return QApplication::focusWidget(); }

// Types each text into the cell under the cursor and presses Return, as a surveyor enters a row.
inline void Cells(std::initializer_list<const char*> texts)
{
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(Focus(), *c);
        QTest::keyClick(Focus(), Qt::Key_Return);
    }
}

// The view's posted messages, delivered as the event loop would, then the pending events.
inline void Flush(VCanvas* view)
{
    for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
    QApplication::processEvents();
}

// The action as the user finds it: its enabling brought up to date first, as the frame does before
// a menu opens.
inline QAction* MenuAction(QWidget* frame, int id)
{
    if (auto* main = dynamic_cast<CMainFrame*>(frame)) main->UpdateCommandUI();
    for (QAction* a : frame->findChildren<QAction*>())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

} // namespace vcadtest
