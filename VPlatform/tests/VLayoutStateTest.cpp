#include "VLayoutState.h"

#include <QApplication>
#include <QDataStream>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

namespace {

// A frame with the named panes (right and left) and bars, shown so that Qt lays it out.
std::unique_ptr<QMainWindow> Frame(const QStringList& panes, const QStringList& bars)
{
    auto frame = std::make_unique<QMainWindow>();
    frame->setCentralWidget(new QLabel(QStringLiteral("view")));
    for (const QString& name : bars) {
        QToolBar* bar = frame->addToolBar(name);
        bar->setObjectName(name);
        bar->addAction(name);
    }
    for (int i = 0; i < panes.size(); ++i) {
        auto* pane = new QDockWidget(panes[i], frame.get());
        pane->setObjectName(panes[i]);
        pane->setWidget(new QLabel(panes[i]));
        frame->addDockWidget(i % 2 ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, pane);
    }
    frame->resize(900, 600);
    frame->show();
    QApplication::processEvents();
    return frame;
}

// A name's characters as the state holds them.
QByteArray Utf16(const QString& s)
{
    QByteArray out;
    for (QChar c : s) out.append(static_cast<char>(c.unicode() >> 8)).append(static_cast<char>(c.unicode() & 0xff));
    return out;
}

QDockWidget* Pane(QMainWindow& frame, const char* name)
{
    return frame.findChild<QDockWidget*>(QString::fromLatin1(name));
}

const QStringList kPanes{"pane1", "pane2", "pane3", "pane4"};
const QStringList kBars{"bar1", "bar2"};

std::string Names(const std::vector<VLayoutStateItem>& items)
{
    std::string s;
    for (const VLayoutStateItem& i : items)
        s += i.name.toStdString() + (i.visible ? "+" : "-") + (i.floating ? "f" : "") + " ";
    return s;
}

} // namespace

// Every arrangement Qt saves for the frame (split, tabbed, nested, floating, hidden, a bar on
// another side) reads whole with the panes and bars it holds, and fits the frame that saved it.
TEST(VLayoutState, WhatQtSavesReadsAndFits)
{
    auto frame = Frame(kPanes, kBars);
    std::vector<std::pair<std::string, QByteArray>> states;
    states.emplace_back("as made", frame->saveState());
    frame->tabifyDockWidget(Pane(*frame, "pane1"), Pane(*frame, "pane3"));
    frame->splitDockWidget(Pane(*frame, "pane2"), Pane(*frame, "pane4"), Qt::Horizontal);
    QApplication::processEvents();
    states.emplace_back("tabbed and split", frame->saveState());
    Pane(*frame, "pane4")->setFloating(true);
    Pane(*frame, "pane2")->hide();
    frame->addToolBar(Qt::LeftToolBarArea, frame->findChild<QToolBar*>(QStringLiteral("bar2")));
    QApplication::processEvents();
    states.emplace_back("floating, hidden, bar moved", frame->saveState());

    for (const auto& [what, state] : states) {
        VLayoutStateNames names;
        ASSERT_TRUE(VReadLayoutState(state, &names)) << what;
        EXPECT_EQ(names.panes.size(), 4u) << what << ": " << Names(names.panes);
        // The bars by area: the left one before those at the top.
        EXPECT_EQ(Names(names.bars), what == "floating, hidden, bar moved" ? "bar2+ bar1+ " : "bar1+ bar2+ ") << what;
        EXPECT_TRUE(VLayoutStateFits(state, kPanes, kBars)) << what;
        EXPECT_FALSE(VReadLayoutState(state, nullptr, 1)) << what << ": another version";
    }
    VLayoutStateNames last;
    ASSERT_TRUE(VReadLayoutState(states.back().second, &last));
    const std::string panes = Names(last.panes);
    EXPECT_NE(panes.find("pane4+f"), std::string::npos) << panes;
    EXPECT_NE(panes.find("pane2-"), std::string::npos) << panes;
    EXPECT_NE(panes.find("pane1+ "), std::string::npos) << panes;
}

// A layout saved by a frame with other panes or bars, or with one of them named twice, does not
// fit: Qt would keep places in its layout for panes the frame does not have.
TEST(VLayoutState, OtherPanesOrBarsDoNotFit)
{
    auto other = Frame({"pane1", "pane2", "pane9"}, kBars);
    const QByteArray withOtherPane = other->saveState();
    auto otherBars = Frame(kPanes, {"bar1", "bar7"});
    const QByteArray withOtherBar = otherBars->saveState();
    auto fewer = Frame({"pane1", "pane2"}, {"bar1"});
    const QByteArray withFewer = fewer->saveState();

    EXPECT_TRUE(VReadLayoutState(withOtherPane, nullptr));
    EXPECT_FALSE(VLayoutStateFits(withOtherPane, kPanes, kBars));
    EXPECT_FALSE(VLayoutStateFits(withOtherBar, kPanes, kBars));
    // Panes the layout does not name keep their places: a layout of fewer panes fits.
    EXPECT_TRUE(VLayoutStateFits(withFewer, kPanes, kBars));
    EXPECT_FALSE(VLayoutStateFits(withFewer, {"pane1"}, kBars));

    // The same pane named twice: the first name's bytes copied over the second's.
    QByteArray twice = withFewer;
    const QByteArray one = Utf16(QStringLiteral("pane1"));
    const QByteArray two = Utf16(QStringLiteral("pane2"));
    const qsizetype at = twice.indexOf(two);
    ASSERT_GT(at, 0);
    twice.replace(at, two.size(), one);
    EXPECT_TRUE(VReadLayoutState(twice, nullptr));
    EXPECT_FALSE(VLayoutStateFits(twice, kPanes, kBars));
}

// A layout cut short anywhere, or with bytes added, does not read; neither do random bytes, nor
// random bytes behind a valid header.
TEST(VLayoutState, TruncatedGarbledAndRandomBytesDoNotRead)
{
    auto frame = Frame(kPanes, kBars);
    frame->tabifyDockWidget(Pane(*frame, "pane1"), Pane(*frame, "pane3"));
    const QByteArray state = frame->saveState();
    ASSERT_TRUE(VLayoutStateFits(state, kPanes, kBars));
    for (qsizetype n = 0; n < state.size(); ++n)
        EXPECT_FALSE(VReadLayoutState(state.left(n), nullptr)) << "cut at " << n << " of " << state.size();
    EXPECT_FALSE(VReadLayoutState(state + '\0', nullptr));
    EXPECT_FALSE(VReadLayoutState(state + state.mid(8), nullptr)) << "its sections twice";

    std::mt19937 random(124);
    const QByteArray header = state.left(8);
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes(static_cast<qsizetype>(random() % 600), '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        EXPECT_FALSE(VReadLayoutState(bytes, nullptr)) << round;
        EXPECT_FALSE(VLayoutStateFits(header + bytes, kPanes, kBars)) << round;
    }
}

// Well-formed bytes with a value outside its range do not read: an area or corner Qt would take
// as an index into its tables, an orientation, a tab index, a count or a name longer than the
// bytes that follow.
TEST(VLayoutState, ValuesOutOfRangeDoNotRead)
{
    struct Case {
        const char* what;
        std::function<void(QDataStream&)> write;
        bool reads;
    };
    const auto area = [](QDataStream& s, quint8 marker, qint32 index, quint8 orientation, qint32 count) {
        s << marker;
        if (marker == 0xfa) s << index;
        s << orientation << count;
        for (qint32 i = 0; i < count; ++i)
            s << quint8(0xfb) << QStringLiteral("pane%1").arg(i + 1) << quint8(1) << qint32(0) << qint32(100)
              << qint32(0) << qint32(0);
    };
    const auto docks = [area](QDataStream& s, qint32 where, qint32 corner, quint8 orientation, qint32 tab) {
        s << quint8(0xfd) << qint32(1) << where << qint32(200) << qint32(400);
        area(s, tab >= -1 ? quint8(0xfa) : quint8(0xfc), tab, orientation, 2);
        s << qint32(600) << qint32(400) << corner << qint32(2) << qint32(1) << qint32(2);
    };
    // No bars: the bars' section with no line.
    const auto noBars = [](QDataStream& s) { s << quint8(0xfc) << qint32(0); };
    const auto sound = [&](QDataStream& s) { docks(s, 1, 1, 2, -2); };
    const Case cases[] = {
        {"sound",
         [&](QDataStream& s) {
             sound(s);
             noBars(s);
         },
         true},
        {"tabbed",
         [&](QDataStream& s) {
             docks(s, 1, 1, 2, 1);
             noBars(s);
         },
         true},
        {"no bars' section", sound, false},
        {"area 4",
         [&](QDataStream& s) {
             docks(s, 4, 1, 2, -2);
             noBars(s);
         },
         false},
        {"area -1",
         [&](QDataStream& s) {
             docks(s, -1, 1, 2, -2);
             noBars(s);
         },
         false},
        {"corner 3",
         [&](QDataStream& s) {
             docks(s, 1, 3, 2, -2);
             noBars(s);
         },
         false},
        {"top-left corner on the right",
         [&](QDataStream& s) {
             docks(s, 1, 2, 2, -2);
             noBars(s);
         },
         false},
        {"orientation 0",
         [&](QDataStream& s) {
             docks(s, 1, 1, 0, -2);
             noBars(s);
         },
         false},
        {"tab 2 of 2",
         [&](QDataStream& s) {
             docks(s, 1, 1, 2, 2);
             noBars(s);
         },
         false},
        {"two dock sections",
         [&](QDataStream& s) {
             sound(s);
             sound(s);
             noBars(s);
         },
         false},
        {"an unknown section",
         [&](QDataStream& s) {
             sound(s);
             noBars(s);
             s << quint8(0xf0);
         },
         false},
        {"bars",
         [&](QDataStream& s) {
             sound(s);
             s << quint8(0xfc) << qint32(1) << qint32(0) << qint32(0);
         },
         true},
        {"bars in area 4",
         [&](QDataStream& s) {
             sound(s);
             s << quint8(0xfc) << qint32(1) << qint32(4) << qint32(0);
         },
         false},
        {"a million bar lines",
         [&](QDataStream& s) {
             sound(s);
             s << quint8(0xfc) << qint32(1000000);
         },
         false},
        {"a million panes",
         [&](QDataStream& s) {
             s << quint8(0xfd) << qint32(1) << qint32(1) << qint32(200) << qint32(400) << quint8(0xfc) << quint8(2)
               << qint32(1000000);
         },
         false},
        {"a name longer than the bytes",
         [&](QDataStream& s) {
             sound(s);
             s << quint8(0xfc) << qint32(1) << qint32(0) << qint32(1) << quint32(0x7ffffff0);
             for (int i = 0; i < 20; ++i) s << qint32(0);
         },
         false},
        {"a width past any screen",
         [&](QDataStream& s) {
             s << quint8(0xfd) << qint32(1) << qint32(1) << qint32(1 << 30) << qint32(400);
             for (int i = 0; i < 20; ++i) s << qint32(0);
         },
         false},
    };
    for (const Case& c : cases) {
        QByteArray bytes;
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_5_0);
        s << qint32(0xff) << qint32(0);
        c.write(s);
        EXPECT_EQ(VReadLayoutState(bytes, nullptr), c.reads) << c.what;
    }
}
