// The total-station link: the settings record and its presets, the framing of the lines, the
// reading of received point lines, and whole exchanges with an instrument played by the test over
// a pseudo-terminal pair, ended normally, stopped, failed and closed under way.

#include "ZTsPeer.h"

#include "CmdCalcBaseList.h"
#include "VCZWorkData.h"
#include "VMessageBox.h"
#include "VSysReg.h"
#include "ZRS232C.h"
#include "ZRS232CDlg.h"
#include "ZRS232CPrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace ztstest;

namespace {

constexpr int kBound = 10000; // ms any signal wait may take before the test gives up

std::string S(const CString& s) { return s.str(); }

VCZWorkRec Row(const char* name, double x, double y, double h, BYTE flags)
{
    VCZWorkRec r;
    r.name = name;
    r.x = x;
    r.y = y;
    r.h = h;
    r.flags = flags;
    return r;
}

const std::string kAck = "\x06,R,\r\n";

// Every box answered with answer and recorded; the stored settings start afresh.
struct Boxes {
    std::vector<VMessageBoxRequest> seen;
    int answer = IDOK;
    VMessageBoxHandler previous;
    Boxes()
    {
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            seen.push_back(r);
            return answer;
        });
        VSysDelUserReg("", "", ZRS232C_REG_APP);
    }
    ~Boxes() { VSetMessageBoxHandler(previous); }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const auto& r : seen) out.push_back(r.text.str());
        return out;
    }
};

// Answers the settings dialog, when it opens, with OK.
void AcceptSettingsWhenShown()
{
    QTimer::singleShot(0, [] {
        if (auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget()))
            dynamic_cast<QAbstractButton*>(d->GetDlgItem(IDOK))->click();
    });
}

} // namespace

TEST(ZTsFraming, CheckCharacterAndPointLines)
{
    EXPECT_EQ(S(ZRS232CMakeLine("A,01,")), "A,01,Z,\r\n");
    EXPECT_EQ(S(ZRS232CMakeLine("Z,")), "Z,&,\r\n");
    // An independent sum: the check character of every byte value stays in 0x20..0x5F.
    for (int b = 1; b < 256; ++b) {
        const char rec[2] = {static_cast<char>(b), 0};
        const char c = ZRS232CCheckChar(rec);
        EXPECT_EQ(static_cast<unsigned char>(c), (b % 64) + 0x20) << b;
    }
    // Names are summed as their Shift-JIS bytes: "点" is 0x93 0x5F in Shift-JIS.
    const CString sjis = "点";
    ASSERT_EQ(sjis.GetLength(), 2);
    EXPECT_EQ(static_cast<unsigned char>(ZRS232CCheckChar(sjis)), ((0x93 + 0x5F) % 64) + 0x20);

    struct Case {
        VCZWorkRec row;
        const char* record;
    } cases[] = {
        {Row("P1", 100.5, 200.25, 10, VCZWORK_REC_PT | VCZWORK_REC_H), "G,P1,100.500,200.250,10.000,"},
        {Row("P2", 1, 2, 9, VCZWORK_REC_PT), "G,P2,1.000,2.000,,"},
        {Row("P3", 1, 2, 9, VCZWORK_REC_H), "G,P3,,,,"},
        {Row("", 0, 0, 0, 0), "G,,,,,"},
    };
    for (const Case& c : cases) EXPECT_EQ(S(ZRS232CPointRecord(c.row, nullptr)), c.record);
}

TEST(ZTsFraming, ReceivedLinesIntoRows)
{
    struct Case {
        const char* line;
        const char* name;
        double x, y, h;
        BYTE flags;
    } cases[] = {
        {"G,P1,100.5,200.25,10,X,\r\n", "P1", 100.5, 200.25, 10, VCZWORK_REC_PT | VCZWORK_REC_H},
        {"G,P1,100.5,200.25,,X,\r\n", "P1", 100.5, 200.25, 0, VCZWORK_REC_PT},
        {"\r\n", "", 0, 0, 0, 0},
        // The last field counts only when closed by a comma; fields past the fifth comma are not read.
        {"G,P2,1,2,3\r\n", "P2", 1, 2, 0, VCZWORK_REC_PT},
        {"G,P3,1,,,,9,\r\n", "P3", 1, 0, 0, VCZWORK_REC_PT},
        // The leading number of a field; none reads as 0 and still marks the field given.
        {"G,P4,12.5m,abc,-3e2,\r\n", "P4", 12.5, 0, -300, VCZWORK_REC_PT | VCZWORK_REC_H},
        {"G,P5,inf,nan,1e999,\r\n", "P5", 0, 0, 0, VCZWORK_REC_PT | VCZWORK_REC_H},
        {"G,,,,,\r\n", "", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        VCZWorkRec r;
        ZRS232CParseLine(c.line, std::strlen(c.line), &r);
        EXPECT_EQ(S(r.name), c.name) << c.line;
        EXPECT_DOUBLE_EQ(r.x, c.x) << c.line;
        EXPECT_DOUBLE_EQ(r.y, c.y) << c.line;
        EXPECT_DOUBLE_EQ(r.h, c.h) << c.line;
        EXPECT_EQ(r.flags, c.flags) << c.line;
    }
    EXPECT_TRUE(ZRS232CIsEndLine("Z,&,\r\n"));
    EXPECT_FALSE(ZRS232CIsEndLine("G,Z1,\r\n"));
}

// Bytes become lines at CR LF, null bytes go, and a line that outgrows the queue is an overflow.
TEST(ZTsFraming, LineBuffer)
{
    ZRS232CLineBuf b;
    const char part[] = {'G', ',', '\0', 'A', '\r'};
    b.Append(part, sizeof part);
    std::string line;
    EXPECT_FALSE(b.TakeLine(&line));
    b.Append("\nZ,", 3);
    ASSERT_TRUE(b.TakeLine(&line));
    EXPECT_EQ(line, "G,A\r\n");
    EXPECT_EQ(b.Size(), 2u);
    EXPECT_FALSE(b.Overflow());
    const std::string longLine(RS232C_QUEUE, 'x');
    b.Append(longLine.data(), longLine.size());
    EXPECT_TRUE(b.Overflow());
    ZRS232CLineBuf exact;
    const std::string fits = std::string(RS232C_QUEUE - 2, 'y') + "\r\n";
    exact.Append(fits.data(), fits.size());
    EXPECT_FALSE(exact.Overflow());
}

// The record's bytes are ten little-endian int32; a shorter stored value fills only the leading
// fields, and the makers' presets keep the port.
TEST(ZTsSettings, RecordBytesAndPresets)
{
    RS232CPrm p;
    unsigned char b[RS232CPRM_SIZE];
    RS232CPrmToBytes(p, b);
    const unsigned char defaults[RS232CPRM_SIZE] = {1, 0, 0, 0, 1,    0,    0, 0, 0x80, 0x25, 0, 0, 8, 0,
                                                    0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0, 0, 0, 0,
                                                    0, 0, 0, 0, 0x88, 0x13, 0, 0, 0x20, 0x4E, 0, 0};
    EXPECT_EQ(std::memcmp(b, defaults, sizeof b), 0);

    Boxes boxes;
    const unsigned char shortValue[10] = {2, 0, 0, 0, 5, 0, 0, 0, 0xB0, 0x04};
    ASSERT_TRUE(VSysSetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM, shortValue, sizeof shortValue));
    {
        CmdZRS232C link;
        EXPECT_EQ(link.Link().Prm().m_Maker, 2);
        EXPECT_EQ(link.Link().Prm().m_Port, 5);
        EXPECT_EQ(link.Link().Prm().m_BaudRate & 0xFFFF, 1200); // two bytes over the default 9600
        EXPECT_EQ(link.Link().Prm().m_ByteSize, 8);
        EXPECT_EQ(link.Link().Prm().m_WriteTimeout, 20000);
        link.Link().Prm().m_BaudRate = 4800;
    }
    // The destructor stores the whole record again.
    unsigned char stored[RS232CPRM_SIZE] = {};
    EXPECT_EQ(VSysSizeUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM), DWORD(RS232CPRM_SIZE));
    ASSERT_TRUE(VSysGetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM, stored, sizeof stored));
    RS232CPrm back;
    RS232CPrmFromBytes(stored, sizeof stored, &back);
    EXPECT_EQ(back.m_BaudRate, 4800);
    EXPECT_EQ(back.m_Port, 5);

    struct Preset {
        std::int32_t maker, baud, bits, parity;
    } presets[] = {{1, 9600, 8, 0}, {2, 1200, 7, 2}, {3, 4800, 8, 0}, {4, 1200, 8, 0}};
    for (const Preset& pr : presets) {
        RS232CPrm q;
        q.m_Port = 7;
        q.m_StopBits = 2;
        ASSERT_TRUE(RS232CApplyMaker(&q, pr.maker));
        EXPECT_EQ(q.m_Maker, pr.maker);
        EXPECT_EQ(q.m_BaudRate, pr.baud);
        EXPECT_EQ(q.m_ByteSize, pr.bits);
        EXPECT_EQ(q.m_Parity, pr.parity);
        EXPECT_EQ(q.m_StopBits, 0);
        EXPECT_EQ(q.m_Port, 7);
    }
    EXPECT_EQ(RS232CApplyMaker(&p, 5), 0);
}

// The dialog: the buttons follow the record, a maker button applies its preset and keeps the
// port, and only OK hands the choice back.
TEST(ZTsSettings, DialogPresetsAndOk)
{
    auto button = [](RS232CDlg& d, int id) { return dynamic_cast<QAbstractButton*>(d.GetDlgItem(id)); };
    RS232CPrm prm;
    prm.m_Port = 3;
    prm.m_BaudRate = 1234; // no button: the group stays unchecked and the value stays
    RS232CDlg dlg(ZRS232C_SEND, prm, nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(S(VGetWindowText(&dlg)), "座標リストから光波");
    EXPECT_EQ(S(VGetDlgItemText(&dlg, IDOK)), "座標転送");
    EXPECT_TRUE(button(dlg, 6009)->isChecked());
    for (int id : {6002, 6003, 6004, 6005}) EXPECT_FALSE(button(dlg, id)->isChecked()) << id;

    button(dlg, RS232CDLG_ID_TOPCON)->click();
    EXPECT_TRUE(button(dlg, 6010)->isChecked()); // ＥＶＥＮ
    EXPECT_TRUE(button(dlg, 6012)->isChecked()); // １　ｂｉｔ
    EXPECT_TRUE(button(dlg, 6002)->isChecked()); // １２００
    EXPECT_TRUE(button(dlg, 6006)->isChecked()); // ７　Ｂｉｔｓ
    EXPECT_TRUE(button(dlg, 6009)->isChecked()); // the port stays ＣＯＭ３
    button(dlg, 6013)->click();                  // ２　ｂｉｔ
    RS232CPrm read = prm;
    dlg.GetButtons(&read);
    EXPECT_EQ(read.m_Parity, 2);
    EXPECT_EQ(read.m_StopBits, 2);
    button(dlg, 6011)->click(); // ＯＤＤ
    dlg.GetButtons(&read);
    EXPECT_EQ(read.m_Parity, 1);
    EXPECT_EQ(read.m_StopBits, 2);
    dlg.DestroyWindow();

    // Through the modal dialog: Enter on another control only moves the focus; OK takes it.
    RS232CPrm edited;
    int opened = 0;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget());
        if (!d) return;
        ++opened;
        EXPECT_EQ(S(VGetWindowText(d)), "光波から座標リスト");
        button(*d, 6013)->setFocus();
        button(*d, 6013)->click();
        QTest::keyClick(button(*d, 6013), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        d->GetDlgItem(IDOK)->setFocus();
        QTest::keyClick(d->GetDlgItem(IDOK), Qt::Key_Return);
    });
    EXPECT_EQ(RS232CEditPrm(ZRS232C_RECEIVE, &edited, nullptr), 1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(edited.m_StopBits, 2);
    RS232CPrm kept;
    QTimer::singleShot(0, [&] {
        if (auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget())) {
            button(*d, 6013)->click();
            dynamic_cast<QAbstractButton*>(d->GetDlgItem(IDCANCEL))->click();
        }
    });
    EXPECT_EQ(RS232CEditPrm(ZRS232C_RECEIVE, &kept, nullptr), 0);
    EXPECT_EQ(kept.m_StopBits, 0);
}

// Sending three rows: the exact byte stream, each line only after the peer answered the one
// before, and the end reported as done.
TEST(ZTsExchange, SendWaitsForEachReply)
{
    Boxes boxes;
    Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    peer.onLine = [](Peer& p, size_t, const std::string&) {
        // The answer comes a turn of the event loop later, so a link that did not wait would
        // have sent its next line already.
        QTimer::singleShot(0, [&p] { p.Write("ok\r\n"); });
    };
    VCZWorkData list;
    list.AddRec(new VCZWorkRec(Row("P1", 100.5, 200.25, 10, VCZWORK_REC_PT | VCZWORK_REC_H)));
    list.AddRec(new VCZWorkRec(Row("P2", 1, 2, 0, VCZWORK_REC_PT)));
    list.AddRec(new VCZWorkRec(Row("P3", 0, 0, 0, 0)));
    CmdZRS232C link;
    EXPECT_EQ(link.Run(ZRS232C_SEND, nullptr, &list, nullptr, nullptr), 1);
    EXPECT_EQ(peer.stream, S(ZRS232CMakeLine("A,01,")) + S(ZRS232CMakeLine("G,P1,100.500,200.250,10.000,")) +
                               S(ZRS232CMakeLine("G,P2,1.000,2.000,,")) + S(ZRS232CMakeLine("G,P3,,,,")) + "Z,&,\r\n");
    EXPECT_EQ(peer.early, 0);
    EXPECT_TRUE(link.Link().GetErrorText().IsEmpty());
    EXPECT_TRUE(PortFree(peer.path));
    EXPECT_TRUE(boxes.seen.empty());

    // A row whose line the port's queue cannot hold ends the exchange instead of waiting for room.
    list.AddRec(new VCZWorkRec(Row(std::string(RS232C_QUEUE, 'N').c_str(), 0, 0, 0, 0)));
    CmdZRS232C again;
    EXPECT_EQ(again.Run(ZRS232C_SEND, nullptr, &list, nullptr, nullptr), 0);
    EXPECT_EQ(S(again.Link().GetErrorText()), "送信する行が長すぎます（点名を確認してください）。");
    EXPECT_TRUE(PortFree(peer.path));
}

// Receiving: the acknowledgement before the first line and after each point line, rows as the
// lines give them, and the "Z" line ending the exchange as done.
TEST(ZTsExchange, ReceiveAcknowledgesEachLine)
{
    Boxes boxes;
    Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    const std::vector<std::string> script = {"G,P1,100.5,200.25,10,X,\r\n", "G,P2,1,2,,X,\r\n", "\r\n", "Z,&,\r\n"};
    peer.onLine = [&](Peer& p, size_t i, const std::string&) {
        if (i < script.size()) QTimer::singleShot(0, [&p, &script, i] { p.Write(script[i]); });
    };
    VCZWorkData list;
    list.AddRec(new VCZWorkRec(Row("OLD", 1, 1, 0, VCZWORK_REC_PT)));
    CmdZRS232C link;
    EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, nullptr), 1);
    EXPECT_EQ(peer.lines, std::vector<std::string>(4, kAck));
    ASSERT_EQ(list.GetNum(), 4);
    const VCZWorkRec* p1 = list.Rec(1);
    EXPECT_EQ(S(p1->name), "P1");
    EXPECT_EQ(p1->x, 100.5);
    EXPECT_EQ(p1->y, 200.25);
    EXPECT_EQ(p1->h, 10.0);
    EXPECT_EQ(p1->flags, VCZWORK_REC_PT | VCZWORK_REC_H);
    EXPECT_EQ(list.Rec(2)->flags, VCZWORK_REC_PT);
    EXPECT_EQ(list.Rec(3)->flags, 0);
    EXPECT_TRUE(list.Rec(3)->name.IsEmpty());
    EXPECT_TRUE(PortFree(peer.path));
}

// Every way an exchange ends early, with the parent's boxes: the stop window's 強制終了 after its
// question (Cancel goes on), Escape while the peer is silent, a port that cannot be opened and a
// line that never ends. Each ends with its message, the port let go and the rows received kept.
TEST(ZTsExchange, EarlyEndsKeepTheRows)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    struct Case {
        const char* what;
        // What the peer does on the link's n-th line after having sent one point line.
        std::function<void(Peer&, CmdZRS232C&, Boxes&)> second;
        const char* message;
    };
    const Case cases[] = {
        {"stop window",
         [](Peer&, CmdZRS232C& link, Boxes& boxes) {
             auto* stop = link.GetStopDlg();
             ASSERT_NE(stop, nullptr);
             EXPECT_TRUE(stop->isVisible());
             EXPECT_EQ(stop->windowModality(), Qt::ApplicationModal);
             EXPECT_EQ(S(VGetWindowText(stop)), "光波から座標リスト");
             // Cancel to the question goes on; OK stops.
             boxes.answer = IDCANCEL;
             dynamic_cast<QAbstractButton*>(stop->GetDlgItem(IDOK))->click();
             EXPECT_EQ(link.Link().IsCancel(), 0);
             boxes.answer = IDOK;
             dynamic_cast<QAbstractButton*>(stop->GetDlgItem(IDOK))->click();
         },
         "強制終了しました。"},
        {"escape while silent",
         [](Peer&, CmdZRS232C& link, Boxes&) { QTest::keyClick(link.GetStopDlg(), Qt::Key_Escape); },
         "強制終了しました。"},
        {"overlong line", [](Peer& p, CmdZRS232C&, Boxes&) { p.Write(std::string(RS232C_QUEUE + 10, 'G')); },
         "受信した行が長すぎます（改行がありません）。通信の設定を確認してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boxes boxes;
        Peer peer;
        ASSERT_TRUE(peer.IsOpen());
        ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
        CmdZRS232C link;
        peer.onLine = [&](Peer& p, size_t i, const std::string&) {
            if (i == 0) QTimer::singleShot(0, [&p] { p.Write("G,P1,1,2,3,X,\r\n"); });
            if (i == 1) QTimer::singleShot(0, [&] { c.second(p, link, boxes); });
        };
        VCZWorkData list;
        AcceptSettingsWhenShown();
        EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, &parent), 0);
        ASSERT_EQ(list.GetNum(), 1);
        EXPECT_EQ(S(list.Rec(0)->name), "P1");
        ASSERT_FALSE(boxes.seen.empty());
        EXPECT_EQ(S(boxes.seen.back().text), c.message);
        EXPECT_EQ(S(boxes.seen.back().caption), "光波から座標リスト");
        EXPECT_EQ(boxes.seen.back().type & MB_ICONERROR, UINT(MB_ICONERROR));
        EXPECT_EQ(link.GetStopDlg(), nullptr);
        EXPECT_TRUE(PortFree(peer.path));
    }
    // The stop window's question.
    {
        Boxes boxes;
        Peer peer;
        ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
        CmdZRS232C link;
        peer.onLine = [&](Peer&, size_t, const std::string&) {
            QTimer::singleShot(0,
                               [&] { dynamic_cast<QAbstractButton*>(link.GetStopDlg()->GetDlgItem(IDOK))->click(); });
        };
        VCZWorkData list;
        AcceptSettingsWhenShown();
        EXPECT_EQ(link.Run(ZRS232C_SEND, nullptr, &list, nullptr, &parent), 0);
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(S(boxes.seen[0].text), "強制終了してよろしいですか？");
        EXPECT_EQ(S(boxes.seen[0].caption), "座標リストから光波");
        EXPECT_EQ(boxes.seen[0].type, UINT(MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2));
    }
    // A port that cannot be opened: no exchange, the message, nothing received.
    {
        Boxes boxes;
        ASSERT_TRUE(ZTsLink::SetPortDevice(1, "/nonexistent/ttyUSB9"));
        CmdZRS232C link;
        VCZWorkData list;
        AcceptSettingsWhenShown();
        EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, &parent), 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"オープンに失敗しました。"});
        EXPECT_EQ(list.GetNum(), 0);
    }
    // A stored port number beyond the eight ports opens nothing, also where a device stands
    // under its name.
    for (std::int32_t port : {0, 9, -1, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(port);
        EXPECT_FALSE(ZTsLink::SetPortDevice(port, "/dev/null"));
        EXPECT_TRUE(ZTsLink::PortDevice(port).IsEmpty());
        Boxes boxes;
        CmdZRS232C link;
        link.Link().Prm().m_Port = port;
        VCZWorkData list;
        EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, nullptr), 0);
        EXPECT_EQ(S(link.Link().GetErrorText()), "オープンに失敗しました。");
    }
    // The settings dialog cancelled: nothing at all.
    {
        Boxes boxes;
        CmdZRS232C link;
        VCZWorkData list;
        QTimer::singleShot(0, [] {
            if (auto* d = dynamic_cast<RS232CDlg*>(QApplication::activeModalWidget()))
                dynamic_cast<QAbstractButton*>(d->GetDlgItem(IDCANCEL))->click();
        });
        EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, &parent), 0);
        EXPECT_TRUE(boxes.seen.empty());
    }
}

// Closing the window during an exchange ends the exchange first and closes the window after the
// port was let go; no box is shown for it.
TEST(ZTsExchange, CloseDuringExchangeWaitsForTheLink)
{
    Boxes boxes;
    Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    auto window = std::make_unique<QWidget>();
    window->show();
    bool closedDuring = false;
    VCZWorkData list;
    {
        CmdZRS232C link;
        peer.onLine = [&](Peer& p, size_t i, const std::string&) {
            if (i == 0) QTimer::singleShot(0, [&p] { p.Write("G,P1,1,2,3,X,\r\n"); });
            if (i == 1)
                QTimer::singleShot(0, [&] {
                    window->close();
                    closedDuring = !window->isVisible();
                });
        };
        AcceptSettingsWhenShown();
        EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, nullptr, window.get()), 0);
        EXPECT_TRUE(PortFree(peer.path));
    }
    EXPECT_FALSE(closedDuring);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, kBound));
    EXPECT_EQ(list.GetNum(), 1);
    EXPECT_TRUE(boxes.seen.empty());
}

// The grid going during an exchange ends the exchange; neither the grid nor the list is touched
// again.
TEST(ZTsExchange, GridGoneEndsTheExchange)
{
    Boxes boxes;
    Peer peer;
    ASSERT_TRUE(peer.IsOpen());
    ASSERT_TRUE(ZTsLink::SetPortDevice(1, peer.path.c_str()));
    auto* grid = new CmdCalcBaseList;
    VCZWorkData list;
    peer.onLine = [&](Peer& p, size_t i, const std::string&) {
        if (i == 0) QTimer::singleShot(0, [&p] { p.Write("G,P1,1,2,3,X,\r\n"); });
        if (i == 1)
            QTimer::singleShot(0, [&] {
                delete grid;
                p.Write("G,P2,1,2,3,X,\r\n");
            });
    };
    CmdZRS232C link;
    EXPECT_EQ(link.Run(ZRS232C_RECEIVE, nullptr, &list, grid, nullptr), 0);
    EXPECT_EQ(peer.lines.size(), 2u);
    EXPECT_EQ(link.Link().GetErrorText(), CString("強制終了しました。"));
    EXPECT_TRUE(PortFree(peer.path));
}
