// Everything the frame offers, as the user meets it: every menu item, toolbar button, group popup,
// context-menu item and shortcut with its text, tick and enabled state, in four states of the
// drawing (just started; a selection; after deleting, copying, undoing and switching; while a
// command runs), compared with the record of what the program offered when it was written down.

#include "VCadViewFixture.h"

#include "VCBuff.h"
#include "VCadActions.h"
#include "VCadCommandPicture.h"
#include "VCadCtxMenu.h"
#include "VCadDoc.h"
#include "VCadFrameMenu.h"
#include "VPostMessage.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>
#include <QTextStream>
#include <QToolBar>

#include <algorithm>
#include <string>
#include <vector>

using namespace vcadviewtest;

namespace {

QString Keys(const QAction* a)
{
    QStringList keys;
    for (const QKeySequence& k : a->shortcuts()) keys << k.toString(QKeySequence::PortableText);
    return keys.join(QLatin1Char('|'));
}

QString State(const QAction* a)
{
    QString s = a->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    if (a->isCheckable()) s += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
    if (!a->isVisible()) s += QStringLiteral(" hidden");
    return s;
}

QString ActionLine(const QAction* a)
{
    const UINT id = a->data().toUInt();
    // Whether the button shows a drawing of its own or the tile of its caption's first letter.
    const char* picture = VCadCommandDrawing(id).isNull() ? "tile" : "drawn";
    return QStringLiteral("%1 \"%2\" keys=%3 tip=\"%4\" status=\"%5\" %6 %7")
        .arg(id)
        .arg(a->text(), Keys(a), a->toolTip(), a->statusTip(), State(a))
        .arg(QLatin1String(picture));
}

void DumpMenu(const QMenu* menu, const QString& indent, QStringList* out)
{
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator()) {
            *out << indent + QStringLiteral("----") + (a->isVisible() ? QString() : QStringLiteral(" hidden"));
        } else if (a->menu()) {
            *out << indent + QStringLiteral("> \"%1\" %2").arg(a->text(), State(a));
            DumpMenu(a->menu(), indent + QStringLiteral("  "), out);
        } else {
            *out << indent + ActionLine(a);
        }
    }
}

void DumpPopup(const VCadPopup& popup, const QString& indent, QStringList* out)
{
    for (const VCadPopupItem& item : popup) {
        if (item.IsSeparator()) {
            *out << indent + QStringLiteral("----");
            continue;
        }
        *out << indent + QStringLiteral("%1 \"%2\" %3")
                             .arg(item.id)
                             .arg(VToQString(item.text), item.enabled ? QStringLiteral("on") : QStringLiteral("off"));
        if (!item.items.empty()) DumpPopup(item.items, indent + QStringLiteral("  "), out);
    }
}

class VCadActionsTest : public VCadViewFixture {
protected:
    QStringList Dump(const char* state)
    {
        frame->UpdateCommandUI();
        QStringList out;
        out << QStringLiteral("== %1").arg(QLatin1String(state));
        for (const QMenu* menu : frame->GetTopMenus()) {
            out << QStringLiteral("menu \"%1\"").arg(menu->title());
            DumpMenu(menu, QStringLiteral("  "), &out);
        }
        for (int bar : {128, 131, 134, 504, 150, 510, 512}) {
            out << QStringLiteral("bar %1 \"%2\"").arg(bar).arg(frame->GetToolBar(bar)->windowTitle());
            for (const QAction* a : frame->GetToolBar(bar)->actions()) {
                if (a->isSeparator())
                    out << QStringLiteral("  ----");
                else if (a->menu()) {
                    out << QStringLiteral("  group %1 \"%2\" tip=\"%3\"").arg(a->data().toUInt()).arg(a->text(), a->toolTip());
                    DumpMenu(a->menu(), QStringLiteral("    "), &out);
                } else
                    out << QStringLiteral("  ") + ActionLine(a);
            }
        }
        out << QStringLiteral("context");
        DumpPopup(VCadBuildCtxMenu(view), QStringLiteral("  "), &out);
        // Commands no menu or bar holds: the attribute buttons, the ends of the ranges, ids of no one.
        QStringList loose;
        for (UINT id : {33620u, 33621u, 33622u, 33623u, 33624u, 33625u, 33626u, 33627u, 33632u, 33646u, 33647u,
                        32771u, 32785u, 32813u, 32819u, 305u, 344u, 350u, 20001u, 20010u, 20099u, 21999u, 57616u,
                        57625u, 33027u, 20054u, 33999u, 0u})
            loose << QStringLiteral("%1=%2").arg(id).arg(frame->IsCommandEnabled(id));
        out << QStringLiteral("enabled ") + loose.join(QLatin1Char(' '));
        return out;
    }

    void Flush()
    {
        for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(view, VMessageEvent::EventType());
        QApplication::processEvents();
    }

    void Select(VGdbRec* rec)
    {
        rec->SetFlag(CVCadView::kSelFlag, 1);
        view->m_docMgr.GetSelBuff()->Add(rec, 0);
        frame->OnSelectionChanged();
    }
};

} // namespace

TEST_F(VCadActionsTest, FrameOffersEveryCommandAsRecorded)
{
    QStringList dump = Dump("started");

    VGdbRec* a = AddLine(10, 10, 60, 10);
    VGdbRec* b = AddLine(10, 20, 60, 40);
    VGdbRec* c = AddLine(20, 50, 80, 50);
    Select(a);
    Select(b);
    dump += Dump("two lines selected");

    // Copied, then deleted one after the other, the last step undone; switches turned on.
    frame->OnMenuCommand(57634);
    frame->OnMenuCommand(57632);
    Select(c);
    frame->OnMenuCommand(57632);
    frame->OnMenuCommand(57643);
    const UINT switches[] = {33011u, 33013u, 33071u, 33015u, 33019u, 32784u, 32801u, 306u};
    for (UINT id : switches) frame->OnMenuCommand(id);
    dump += Dump("after delete, copy, undo and switches");

    frame->OnRunCommand(20202);
    Flush();
    ASSERT_TRUE(view->IsCmdBusy());
    dump += Dump("a command runs");
    view->CmdQuit(-101);
    Flush();
    // The switches are stored with the user's conditions, which the next start would read.
    for (UINT id : switches) frame->OnMenuCommand(id);

    const QString actual = dump.join(QLatin1Char('\n')) + QLatin1Char('\n');
    QFile file(QStringLiteral(ALVANE_TEST_DATA "/frame_actions.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString expected = QString::fromUtf8(file.readAll());
    if (actual != expected) {
        // The whole dump for a person to compare, and the first lines that differ.
        QFile out(QStringLiteral("frame_actions.actual.txt"));
        if (out.open(QIODevice::WriteOnly | QIODevice::Text)) out.write(actual.toUtf8());
        const QStringList want = expected.split(QLatin1Char('\n'));
        const QStringList got = actual.split(QLatin1Char('\n'));
        int shown = 0;
        for (int i = 0; i < std::max(want.size(), got.size()) && shown < 20; ++i) {
            const QString w = i < want.size() ? want[i] : QString();
            const QString g = i < got.size() ? got[i] : QString();
            if (w == g) continue;
            ADD_FAILURE() << "line " << i + 1 << "\n  expected: " << w.toStdString() << "\n  actual:   " << g.toStdString();
            ++shown;
        }
    }
}

// The table holds each id once, every record can run and be asked, its keys read as keys, and
// every command row of the menu and the bars finds its record.
TEST(VCadActions, EachIdHasOneWholeRecord)
{
    int count = 0;
    const VCadAction* actions = VCadActions(&count);
    ASSERT_GT(count, 0);
    std::vector<UINT> ids;
    for (int i = 0; i < count; ++i) {
        const VCadAction& a = actions[i];
        EXPECT_EQ(std::count(ids.begin(), ids.end(), a.id), 0) << a.id;
        ids.push_back(a.id);
        EXPECT_TRUE(a.run && a.rule) << a.id;
        EXPECT_EQ(VCadFindAction(a.id), &a) << a.id;
        for (const QString& k : QString::fromLatin1(a.keys ? a.keys : "").split(QLatin1Char('|'), Qt::SkipEmptyParts))
            EXPECT_FALSE(QKeySequence::fromString(k, QKeySequence::PortableText).isEmpty()) << a.id << " " << a.keys;
    }
    int rows = 0;
    const VCadMenuRow* menu = VCadMenu128(&rows);
    for (int i = 0; i < rows; ++i)
        if (menu[i].id != 0 && menu[i].id != VCADMENU_SEP && menu[i].id != VCADMENU_RECENT) {
            EXPECT_FALSE(VCadActionTitle(menu[i].id).IsEmpty()) << menu[i].id;
        }
    const VCadToolBarRow* bars = VCadToolBarCommands(&rows);
    for (int i = 0; i < rows; ++i)
        if (bars[i].id != VCADMENU_SEP) {
            EXPECT_NE(VCadFindAction(bars[i].id), nullptr) << bars[i].id;
        }
}
