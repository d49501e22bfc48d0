// The calculation preview and the calculation list's HTML output in the real program: the
// preview draws the calc work at the list's cursor inside its border, and the HTML output writes
// the pages of the selected calculations with an index that an HTML reader accepts, names
// escaped; the transfer hands index, pages and images to the mail program as attachments.

#include "VCadCalcList.h"
#include "MainFrmPanes.h"
#include "VCadAttrFixture.h"
#include "VCadCalcGrp.h"
#include "VCadCalcPreview.h"
#include "VCadCalcWork.h"
#include "VCadData.h"
#include "VCadDraw.h"
#include "VCadJkn.h"
#include "VChooser.h"
#include "VCmdCalcOutputHtml.h"
#include "VFilePath.h"
#include "VPoint.h"
#include "VSurvCompElm.h"
#include "VSurvCompFile.h"
#include "VSurvCompWork.h"
#include "VSysPath.h"
#include "VSysReg.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using namespace vcadattrtest;

namespace {

// A calculation element that writes a small page naming its work, and a few bytes as its image.
class PageElm : public VSurvCompElm {
public:
    explicit PageElm(CString name) : m_name(std::move(name)) {}
    int OutputHtml(const CString& path, const CString& image, int) override
    {
        ++pages;
        return VSurvCompWriteKeptFile(path, [this, &image](CFile* f) {
            VCmdCalcOutputHtml html;
            html.SetHEAD(m_name);
            html.StartBODY("#ffffff", "", "", "", "");
            html.AddText(m_name, "", "", "", 0);
            if (!image.IsEmpty()) html.AddImg(VFileGetPathFromFileName(image), "", "", "", "");
            html.EndBODY();
            return html.Write(f);
        });
    }
    int OutputImage(const CString& path, int, int, int) override
    {
        QFile f(QFile::decodeName(QByteArray::fromStdString(VPathToNative(path))));
        return f.open(QIODevice::WriteOnly) && f.write("JPEG", 4) == 4 ? 1 : 0;
    }
    CString GetCalcName() override { return m_name; }
    static int pages;

private:
    CString m_name;
};
int PageElm::pages = 0;

class VCadCalcListTest : public VCadAttrTest {
protected:
    void SetUp() override
    {
        VCadAttrTest::SetUp();
        oldMaker = VCadCalcListSetElmMaker([this](VDocMgr*, VGdbRec* rec, VCadOpsList*) -> VSurvCompElm* {
            if (!rec || rec == failing) return nullptr;
            return new PageElm(rec->GetName());
        });
        oldRunner = VCadCalcListSetMailRunner([this](const QString& program, const QStringList& args) {
            mailProgram = program;
            mailArgs = args;
            return true;
        });
        PageElm::pages = 0;
    }
    void TearDown() override
    {
        VCadCalcListSetElmMaker(oldMaker);
        VCadCalcListSetMailRunner(oldRunner);
        VCadAttrTest::TearDown();
    }

    VGdbRec* AddWork(unsigned int type, const char* name, double length)
    {
        VCParts* work = VCadCreateCalcWork(type);
        work->SetName(name);
        VCDataSetTime(work, 1700000000);
        VCDataSetUpTime(work, 1700000000);
        VCElmAttr attr;
        work->AddData(VCElmClone(new VLine(0, 0, length, length / 2), &attr));
        VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
        frame->GetCalcWork()->SetData(work);
        return work;
    }
    CalcListDlg* List() const { return frame->GetPaneParts()->GetCalcListDlg(); }
    // The preview pane, 200 × 160, with the list's cursor on its first row; null when the pane is
    // missing or shows another record than work.
    CalcDispStatic* PreviewOfFirstRow(const VGdbRec* work, bool shown = false)
    {
        auto* disp = dynamic_cast<CalcDispDlg*>(frame->GetAttrParts()->EnsurePane(313));
        if (!disp) return nullptr;
        if (shown) frame->GetPane(313)->show();
        CalcDispStatic* preview = disp->GetStatic();
        preview->resize(200, 160);
        List()->GetList()->SetCurPos(0, 0);
        return preview->GetRecord() == work ? preview : nullptr;
    }
    void Reload()
    {
        frame->GetPane(301)->show();
        QApplication::processEvents();
        ASSERT_TRUE(frame->GetPaneParts()->IsCalcListWindow());
        List()->ResetCalcWorkList();
    }
    void SelectRows(std::initializer_list<int> rows)
    {
        CalcList* grid = List()->GetList();
        grid->ResetSelect(-1, -1);
        for (int r : rows) grid->SetSelect(r, -1);
    }
    static QString Native(const CString& s) { return QFile::decodeName(QByteArray::fromStdString(VPathToNative(s))); }

    VGdbRec* failing = nullptr;
    QString mailProgram;
    QStringList mailArgs;
    VCadCalcElmMaker oldMaker;
    VCadMailRunner oldRunner;
};

} // namespace

// The preview draws the record at the list's cursor inside a red border (black ruler colour),
// blue with another ruler colour; a hidden calculation is drawn too and stays hidden.
TEST_F(VCadCalcListTest, PreviewDrawsTheCursorRecordInsideItsBorder)
{
    VGdbRec* work = AddWork(202, "A", 50);
    Reload();
    CalcDispStatic* preview = PreviewOfFirstRow(work);
    ASSERT_NE(preview, nullptr);

    auto draw = [&] {
        VRecordDC dc(200, 160);
        preview->Draw(&dc);
        return dc.Text();
    };
    const std::string red = draw();
    EXPECT_NE(red.find("SelectPen(0,1,255)"), std::string::npos) << red;
    EXPECT_NE(red.find("Rectangle(0,0,200,160)"), std::string::npos);
    // The line goes through the renderer: something is drawn after the border.
    const size_t border = red.find("Rectangle(0,0,200,160)");
    EXPECT_NE(red.find("LineTo", border), std::string::npos);

    frame->GetCadJkn()->rulerCol = RGB(0, 128, 0);
    work->SetFlag(kCalcWorkHidden, 1);
    const std::string blue = draw();
    EXPECT_NE(blue.find("SelectPen(0,1,16711680)"), std::string::npos) << blue;
    EXPECT_NE(blue.find("LineTo", blue.find("Rectangle(0,0,200,160)")), std::string::npos);
    EXPECT_TRUE(work->IsFlagOk(kCalcWorkHidden));
    frame->GetPane(313)->grab().save(VTestShotPath("AlvaneCAD_calcpreview"));

    // With no record at the cursor only background and border are painted.
    List()->GetList()->SetCurPos(-1, 0);
    frame->GetCalcWork()->DelData(work);
    List()->ResetCalcWorkList();
    EXPECT_EQ(preview->GetRecord(), nullptr);
    EXPECT_EQ(draw().find("LineTo"), std::string::npos);
}

// However narrow the pane, every button shows whole: they wrap into rows inside its width, none
// on another, and the list starts below the last row and keeps its rows.
TEST_F(VCadCalcListTest, ButtonsWrapInsideANarrowPane)
{
    AddWork(202, "A", 50);
    Reload();
    CalcListDlg* dlg = List();
    for (int width : {170, 260, 400, 900}) {
        SCOPED_TRACE(width);
        dlg->resize(width, 400);
        QApplication::processEvents();
        std::vector<QRect> shown;
        for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>()) {
            if (b->isHidden() || b->parentWidget() != dlg) continue;
            const QRect r = b->geometry();
            EXPECT_GE(r.left(), 0) << VFromQString(b->text()).GetString();
            EXPECT_LE(r.right(), width - 1) << VFromQString(b->text()).GetString();
            for (const QRect& other : shown) EXPECT_FALSE(r.intersects(other));
            EXPECT_LT(r.bottom(), dlg->GetList()->y());
            shown.push_back(r);
        }
        EXPECT_EQ(shown.size(), 12u);
        EXPECT_GT(dlg->GetList()->height(), 0);
        EXPECT_EQ(dlg->GetList()->GetCnt(), 1);
    }
    dlg->resize(170, 400);
    QApplication::processEvents();
    dlg->grab().save(VTestShotPath("AlvaneCAD_calcWorkNarrow"));
}

// Three selected calculations give list001n.html to list003n.html and an index titled by the
// folder, whose rows link to the pages; names are escaped and an HTML reader accepts the index.
TEST_F(VCadCalcListTest, SeveralCalculationsWriteNumberedPagesAndAnEscapedIndex)
{
    AddWork(202, "X<1>", 10);
    AddWork(202, "Y&2", 20);
    AddWork(202, "Z\"3\"", 30);
    Reload();
    SelectRows({0, 1, 2});
    QDir().mkpath(root.filePath("out.d"));
    const CString path = Cp(root.filePath("out.d/list.html"));
    frame->GetCadJkn()->flag &= static_cast<BYTE>(~0x08);
    CStringArray files;
    const CString index = VCadCalcListWriteHtmlFiles(List(), path, &files);
    EXPECT_EQ(index, path);
    ASSERT_EQ(files.GetSize(), 6);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Native(files.GetAt(2 * k)), root.filePath(QString::asprintf("out.d/list%03dn.html", k + 1)));
        EXPECT_TRUE(files.GetAt(2 * k + 1).IsEmpty());
    }
    QFile f(Native(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("<TITLE>out</TITLE>") || bytes.contains("<title>out</title>")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("list001n.html"));
    EXPECT_TRUE(bytes.contains("list003n.html"));
    EXPECT_TRUE(bytes.contains("X&lt;1&gt;"));
    EXPECT_TRUE(bytes.contains("Y&amp;2"));
    EXPECT_FALSE(bytes.contains("X<1>"));

    const QString lint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (lint.isEmpty()) GTEST_SKIP() << "xmllint is not installed; the index was not checked by a reader";
    for (const QString& page : {Native(path), Native(files.GetAt(0))}) {
        QProcess p;
        p.start(lint, {QStringLiteral("--html"), QStringLiteral("--noout"), page});
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), 0) << page.toStdString();
        EXPECT_TRUE(p.readAllStandardError().isEmpty()) << page.toStdString();
    }
}

// When the second element cannot be made, pages 1 and 3 are written and the index has two rows,
// each with the texts of its own calculation; with one page written no index is written at all.
TEST_F(VCadCalcListTest, MissingElementsLeaveGapsAndOnePageWritesNoIndex)
{
    AddWork(202, "first", 10);
    failing = AddWork(202, "second", 20);
    AddWork(202, "third", 30);
    Reload();
    SelectRows({0, 1, 2});
    const CString path = Cp(root.filePath("gap.html"));
    CStringArray files;
    EXPECT_EQ(VCadCalcListWriteHtmlFiles(List(), path, &files), path);
    ASSERT_EQ(files.GetSize(), 4);
    EXPECT_TRUE(Native(files.GetAt(0)).endsWith("gap001n.html"));
    EXPECT_TRUE(Native(files.GetAt(2)).endsWith("gap003n.html"));
    QFile f(Native(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("first"));
    EXPECT_TRUE(bytes.contains("third"));
    EXPECT_FALSE(bytes.contains("second"));
    f.close();

    // Rows 1 and 2 selected, only row 2's element is made: one page, no index, nothing at P.
    SelectRows({1, 2});
    const CString lone = Cp(root.filePath("lone.html"));
    CStringArray one;
    EXPECT_TRUE(VCadCalcListWriteHtmlFiles(List(), lone, &one).IsEmpty());
    EXPECT_EQ(one.GetSize(), 2);
    EXPECT_FALSE(QFile::exists(Native(lone)));

    // The button with the open setting opens the page that was written, not the missing path.
    frame->GetCadJkn()->flag |= 0x10;
    std::vector<QUrl> opened;
    VCadFrameUrlOpener oldOpen = VCadFrameSetUrlOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* p) {
        *p = lone;
        return 1;
    });
    VCadCalcListOutputHtml(List());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith("lone002n.html")) << opened[0].toString().toStdString();
    EXPECT_TRUE(boxes.empty());
    // Without a program to show it, the user is told where the page was written.
    VCadFrameSetUrlOpener([](const QUrl&) { return false; });
    VCadCalcListOutputHtml(List());
    VSetFileChooserHandler(oldChooser);
    VCadFrameSetUrlOpener(oldOpen);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.Find("HTMLファイルを開くプログラムが見つかりません。ファイルは次の場所に出力しました。"),
              0);
    EXPECT_GT(boxes[0].text.Find("lone002n.html"), 0) << boxes[0].text.str();
    boxes.clear();
    // The chosen path is kept for next time.
    CString stored;
    VSysGetUserReg("計算共通", "HTMLFILEW", "PATH", &stored);
    EXPECT_EQ(stored, lone);
}

// The transfer writes to a folder of its own under LOCAL/HTMLTEMP and hands the index, then each
// page and its image, to the mail program as attachments; without a selection it says so and hands
// nothing over. A second transfer (or another running program) gets another folder, so the files
// the mail program may still be reading stay as they were.
TEST_F(VCadCalcListTest, TransferAttachesIndexPagesAndImages)
{
    AddWork(202, "a", 10);
    AddWork(202, "b", 20);
    Reload();
    SelectRows({});
    EXPECT_EQ(frame->OnFrameCommand(33026), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("転送できるデータがありません。"));
    EXPECT_TRUE(mailArgs.isEmpty());

    // A transfer of two days ago is long read: its folder goes; one of this hour stays.
    const QString base = Native(VSysGetLocalPath(3)) + "/HTMLTEMP";
    QDir().mkpath(base + "/mail-old/HTMLTEMP");
    QDir().mkpath(base + "/mail-new/HTMLTEMP");
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(QFile::encodeName(base + "/mail-old").toStdString(), old);

    frame->GetCadJkn()->flag |= 0x08;
    SelectRows({0, 1});
    EXPECT_EQ(frame->OnFrameCommand(33026), 1);
    EXPECT_FALSE(QFileInfo::exists(base + "/mail-old"));
    EXPECT_TRUE(QFileInfo::exists(base + "/mail-new/HTMLTEMP"));
    ASSERT_EQ(mailArgs.size(), 10);
    const QString folder = QFileInfo(mailArgs[1]).absolutePath();
    const QFileInfo own(QFileInfo(folder).absolutePath());
    EXPECT_EQ(own.absolutePath(), base);
    EXPECT_TRUE(own.fileName().startsWith("mail-")) << folder.toStdString();
    EXPECT_EQ(QFileInfo(folder).fileName(), QStringLiteral("HTMLTEMP"));
    EXPECT_EQ(mailProgram, QStringLiteral("xdg-email"));
    const QStringList expected{"--attach", folder + "/vhtmfile.html",     "--attach", folder + "/vhtmfile001n.html",
                               "--attach", folder + "/vhtmfile001n.jpeg", "--attach", folder + "/vhtmfile002n.html",
                               "--attach", folder + "/vhtmfile002n.jpeg"};
    EXPECT_EQ(mailArgs, expected);
    QFile index(folder + "/vhtmfile.html");
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    const QByteArray first = index.readAll();
    EXPECT_TRUE(first.contains("HTMLTEMP"));
    index.close();

    EXPECT_EQ(frame->OnFrameCommand(33026), 1);
    ASSERT_EQ(mailArgs.size(), 10);
    const QString second = QFileInfo(mailArgs[1]).absolutePath();
    EXPECT_NE(second, folder);
    ASSERT_TRUE(index.open(QIODevice::ReadOnly));
    EXPECT_EQ(index.readAll(), first);
    for (int i = 1; i < mailArgs.size(); i += 2)
        EXPECT_TRUE(QFileInfo::exists(expected[i])) << expected[i].toStdString();
}

// A list that is not valid Shift-JIS reaches the mail program as an empty list.
TEST_F(VCadCalcListTest, MailListThatIsNotShiftJisIsHandedOverEmpty)
{
    EXPECT_EQ(VCadCalcListMailTo(CString("\x81\x20/tmp/a.html")), VCADMAIL_DONE);
    EXPECT_TRUE(mailArgs.isEmpty());
    EXPECT_EQ(VCadCalcListMailTo(CString("/tmp/a.html\n/tmp/b.html")), VCADMAIL_DONE);
    EXPECT_EQ(mailArgs, (QStringList{"--attach", "/tmp/a.html", "--attach", "/tmp/b.html"}));
}

// The desktop's mail program gets each path as one argument, whatever it holds (no shell reads
// it); without the program on the path the hand-over reports 241.
TEST_F(VCadCalcListTest, MailProgramGetsEachPathAsOneArgument)
{
    VCadCalcListSetMailRunner(nullptr);
    const QString bin = root.filePath("bin");
    QDir().mkpath(bin);
    const QString out = root.filePath("args.txt");
    QFile script(bin + "/xdg-email");
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1.part'\nmv '%1.part' '%1'\n")
            .arg(out)
            .toLocal8Bit());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
    const QString odd = root.filePath("a b;$(touch x).html");
    EXPECT_EQ(MailToRecipient({odd}), VCADMAIL_DONE);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(args.readAll()), "--attach\n" + odd + "\n");
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("x")));

    qputenv("PATH", root.filePath("nothing").toLocal8Bit());
    EXPECT_EQ(MailToRecipient({odd}), VCADMAIL_NOSYSTEM);
    qputenv("PATH", oldPath);
}

// One selected calculation is written at the chosen path itself, its image beside it as
// list001n.jpeg, with no index; the open setting opens that page.
TEST_F(VCadCalcListTest, OneCalculationIsWrittenAtTheChosenPathWithItsImage)
{
    AddWork(202, "only", 10);
    AddWork(202, "other", 20);
    Reload();
    SelectRows({1});
    frame->GetCadJkn()->flag |= 0x08 | 0x10;
    const CString path = Cp(root.filePath("list.html"));
    CStringArray files;
    EXPECT_TRUE(VCadCalcListWriteHtmlFiles(List(), path, &files).IsEmpty());
    ASSERT_EQ(files.GetSize(), 2);
    EXPECT_EQ(files.GetAt(0), path);
    EXPECT_EQ(Native(files.GetAt(1)), root.filePath("list001n.jpeg"));
    EXPECT_TRUE(QFile::exists(root.filePath("list001n.jpeg")));
    QFile page(Native(path));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.contains("other"));
    EXPECT_TRUE(bytes.contains("list001n.jpeg"));
    page.close();
    EXPECT_FALSE(QFile::exists(root.filePath("list001n.html")));

    std::vector<QUrl> opened;
    VCadFrameUrlOpener oldOpen = VCadFrameSetUrlOpener([&](const QUrl& u) {
        opened.push_back(u);
        return true;
    });
    VFileChooserHandler oldChooser = VSetFileChooserHandler([&](const VFileChooserRequest& r, CString* p) {
        EXPECT_EQ(r.filter, CString("html (*.html)|*.html||"));
        *p = path;
        return 1;
    });
    VCadCalcListOutputHtml(List());
    VSetFileChooserHandler(oldChooser);
    VCadFrameSetUrlOpener(oldOpen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toLocalFile(), Native(path));
    EXPECT_TRUE(boxes.empty());
}

// An index that cannot be put at the chosen path is reported with the path in the caption; the
// pages written before stay and no index path is given back.
TEST_F(VCadCalcListTest, IndexThatCannotBeWrittenIsReported)
{
    AddWork(202, "a", 10);
    AddWork(202, "b", 20);
    Reload();
    SelectRows({0, 1});
    // A folder where the index should go: the pages beside it are written, the index is not.
    QDir().mkpath(root.filePath("busy.html"));
    const CString path = Cp(root.filePath("busy.html"));
    CStringArray files;
    EXPECT_TRUE(VCadCalcListWriteHtmlFiles(List(), path, &files).IsEmpty());
    EXPECT_EQ(files.GetSize(), 4);
    EXPECT_TRUE(QFile::exists(root.filePath("busy001n.html")));
    EXPECT_TRUE(QFile::exists(root.filePath("busy002n.html")));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("ファイルのオープンに失敗しました。"));
    CString caption;
    caption.Format("Html出力(%s)", path.GetString());
    EXPECT_EQ(boxes[0].caption, caption);
    EXPECT_TRUE(QFileInfo(Native(path)).isDir());
}

// A record of a type without a figure is previewed by its extent too; the preview hands the
// page's renderer back with its switches and without the no-figure mark, so the view draws on
// as before.
TEST_F(VCadCalcListTest, PreviewOfATypeWithoutFigureLeavesTheRendererAsItWas)
{
    VGdbRec* work = AddWork(253, "S", 40);
    Reload();
    CalcDispStatic* preview = PreviewOfFirstRow(work);
    ASSERT_NE(preview, nullptr);
    VCadDraw* draw = Page()->draw.get();
    VCadSw* sw = draw->GetVCadSw();
    ASSERT_NE(sw, nullptr);
    VRecordDC dc(200, 160);
    preview->Draw(&dc);
    const std::string calls = dc.Text();
    EXPECT_NE(calls.find("LineTo", calls.find("Rectangle(0,0,200,160)")), std::string::npos) << calls;
    EXPECT_EQ(draw->GetVCadSw(), sw);
    EXPECT_FALSE(draw->IsFlag(0x2000));
}

// A calculation of one named point is previewed at a readable size: its name no taller than a
// quarter of the pane, where a fit to the pane made it fill the pane.
TEST_F(VCadCalcListTest, PreviewOfOnePointKeepsItsNameReadable)
{
    VCParts* work = VCadCreateCalcWork(202);
    work->SetName("P");
    VCElmAttr attr;
    const VPt at{5, 5};
    work->AddData(VCadCreateZahyo(1, "G1", -1, &at, nullptr, &attr, nullptr));
    VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
    frame->GetCalcWork()->SetData(work);
    Reload();
    CalcDispStatic* preview = PreviewOfFirstRow(work);
    ASSERT_NE(preview, nullptr);
    VRecordDC dc(200, 160);
    preview->Draw(&dc);
    int fonts = 0;
    for (const VDCCall& call : dc.Calls()) {
        if (call.name != "SelectFont" || call.args.empty()) continue;
        ++fonts;
        EXPECT_LE(std::fabs(call.args[0]), 40.0);
        EXPECT_GE(std::fabs(call.args[0]), 6.0);
    }
    EXPECT_GT(fonts, 0) << dc.Text();
}

// A calculation of hundreds of named survey points piled up at the preview's small scale: the
// pane's own paint is the picture the preview draws on an image, so the names wholly under later
// ones are left out on the screen as they are in the view (that rule keeps every pixel the top
// name covers fully), and it is not the picture with every name blended in.
TEST_F(VCadCalcListTest, PreviewOnThePaneLeavesNamesUnderLaterOnesOutAsOnAnImage)
{
    VCParts* work = VCadCreateCalcWork(202);
    work->SetName("P");
    VCElmAttr attr;
    for (int i = 0; i < 300; ++i) {
        CString name;
        name.Format("N%d", i);
        const VPt at{(i * 37 % 101) * 0.1, (i * 53 % 97) * 0.1};
        work->AddData(VCadCreateZahyo(static_cast<unsigned int>(i + 1), name, -1, &at, nullptr, &attr, nullptr));
    }
    VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
    frame->GetCalcWork()->SetData(work);
    Reload();
    CalcDispStatic* preview = PreviewOfFirstRow(work, true);
    ASSERT_NE(preview, nullptr);
    preview->update();
    QApplication::processEvents();
    ASSERT_TRUE(preview->isVisible());
    // What the window shows of the pane after its own paint.
    QWidget* top = preview->window();
    const QPoint at = preview->mapTo(top, QPoint(0, 0));
    const QImage shown = top->screen()
                             ->grabWindow(top->winId(), at.x(), at.y(), preview->width(), preview->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const auto onImage = [&](bool cover) {
        const int was = VCadDrawNameCoverEnable(cover ? 1 : 0);
        QImage img(preview->width(), preview->height(), QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            VPainterDC dc(&img);
            preview->Draw(&dc);
        }
        VCadDrawNameCoverEnable(was);
        return img;
    };
    const QImage covered = onImage(true), everyName = onImage(false);
    ASSERT_EQ(shown.size(), covered.size());
    EXPECT_TRUE(shown == covered);
    EXPECT_FALSE(covered == everyName);
}

// The preview keeps nothing of a paint for the next: after a point is renamed, one moved and one
// added, the next paint is the picture a record built with those changes gives, and not the one
// before.
TEST_F(VCadCalcListTest, PreviewDrawsTheRecordAsItIsAtEachPaint)
{
    VCElmAttr attr;
    const auto pointAt = [&](int i, bool changed) {
        CString name;
        name.Format(changed && i == 7 ? "LONGER%d" : "N%d", i);
        const VPt at{(i * 37 % 101) * 0.1 + (changed && i == 3 ? 4.0 : 0.0), (i * 53 % 97) * 0.1};
        return VCadCreateZahyo(static_cast<unsigned int>(i + 1), name, -1, &at, nullptr, &attr, nullptr);
    };
    const auto make = [&](bool changed) {
        VCParts* work = VCadCreateCalcWork(202);
        work->SetName("P");
        for (int i = 0; i < (changed ? 41 : 40); ++i) work->AddData(pointAt(i, changed));
        return work;
    };
    VCParts* work = make(false);
    VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(work);
    frame->GetCalcWork()->SetData(work);
    Reload();
    CalcDispStatic* preview = PreviewOfFirstRow(work);
    ASSERT_NE(preview, nullptr);
    const auto paint = [&] {
        QImage img(200, 160, QImage::Format_RGB32);
        img.fill(Qt::white);
        VPainterDC dc(&img);
        preview->Draw(&dc);
        return img;
    };
    const QImage before = paint();

    // The same changes made to the stored record.
    VGdbRec* seventh = work->GetData(7);
    ASSERT_NE(seventh, nullptr);
    seventh->SetName("LONGER7");
    work->AddData(pointAt(40, true));
    VGdbRec* third = work->GetData(3);
    auto* tbl = dynamic_cast<VGdbTbl*>(third);
    ASSERT_NE(tbl, nullptr);
    auto* point = dynamic_cast<VCElm*>(tbl->GetData(0));
    ASSERT_NE(point, nullptr);
    std::unique_ptr<VShape> moved(point->GetVShape()->Clone());
    static_cast<VPoint*>(moved.get())->pt.x += 4.0;
    point->SetVShape(moved.release());
    const QImage after = paint();
    EXPECT_FALSE(after == before);

    // The record built changed from the start, drawn at the cursor in its place.
    VCParts* wanted = make(true);
    frame->GetCalcWork()->DelData(work);
    VCadGetCalcBlk(VCadGetCalcGrp(Page()->cdb.get()))->AddData(wanted);
    frame->GetCalcWork()->SetData(wanted);
    List()->ResetCalcWorkList();
    List()->GetList()->SetCurPos(0, 0);
    ASSERT_EQ(preview->GetRecord(), wanted);
    EXPECT_TRUE(paint() == after);
}

// Files a command hands to the document manager for mailing reach the mail program as
// attachments, one argument each.
TEST_F(VCadCalcListTest, FilesMailedThroughTheManagerAreAttached)
{
    const CString list = Cp(root.filePath("p.sim")) + "\n" + Cp(root.filePath("q.sim"));
    Reload();
    view->m_docMgr.MailTo(list);
    EXPECT_EQ(mailProgram, QStringLiteral("xdg-email"));
    EXPECT_EQ(mailArgs, (QStringList{"--attach", root.filePath("p.sim"), "--attach", root.filePath("q.sim")}));
}

// Turning the wheel over a list longer than its pane scrolls it, and what is on screen then is
// exactly what a fresh paint of the list shows at that scroll: no row painted over another.
TEST_F(VCadCalcListTest, WheelScrolledListRepaintsCleanly)
{
    for (int i = 0; i < 40; ++i) AddWork(202, ("W" + std::to_string(i)).c_str(), 10 + i);
    Reload();
    CalcListDlg* dlg = List();
    dlg->resize(300, 260);
    QApplication::processEvents();
    CalcList* grid = dlg->GetList();
    ASSERT_EQ(grid->GetCnt(), 40);
    QWidget* vp = grid->viewport();
    auto shown = [vp] {
        QApplication::processEvents();
        // What the window shows, scrolled pixels included: its backing store, not a new paint.
        QWidget* top = vp->window();
        const QPoint at = vp->mapTo(top, QPoint(0, 0));
        return top->screen()
            ->grabWindow(top->winId(), at.x(), at.y(), vp->width(), vp->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const int top = grid->verticalScrollBar()->value();
    // On to the end, where the last row comes to rest on the bottom edge.
    for (int turn = 0; turn < 20; ++turn) {
        const QPoint at(vp->width() / 2, vp->height() / 2);
        QWheelEvent wheel(QPointF(at), QPointF(vp->mapToGlobal(at)), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp, &wheel);
        QApplication::processEvents();
    }
    ASSERT_GT(grid->verticalScrollBar()->value(), top) << "the wheel did not scroll the list";
    EXPECT_EQ(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum());
    const QImage after = shown();
    vp->repaint();
    const QImage fresh = shown();
    after.save(VTestShotPath("AlvaneCAD_calcWorkWheel_seen"));
    fresh.save(VTestShotPath("AlvaneCAD_calcWorkWheel_fresh"));
    EXPECT_TRUE(after == fresh) << "rows painted over one another after the wheel";
}
