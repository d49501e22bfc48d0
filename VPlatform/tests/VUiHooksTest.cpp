// The core asks for boxes, dialogs and URLs through calls that a user interface answers.

#include "VChooser.h"
#include "VMessageBox.h"
#include "VOpenUrl.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes every installed UI away for one test and puts it back afterwards.
struct NoUi {
    NoUi()
        : box(VSetMessageBoxUi(nullptr)), file(VSetFileChooserUi(nullptr)), folder(VSetFolderChooserUi(nullptr)),
          color(VSetColorChooserUi(nullptr)), url(VSetOpenUrlUi(nullptr)), handler(VSetMessageBoxHandler(nullptr))
    {}
    ~NoUi()
    {
        VSetMessageBoxUi(box);
        VSetFileChooserUi(file);
        VSetFolderChooserUi(folder);
        VSetColorChooserUi(color);
        VSetOpenUrlUi(url);
        VSetMessageBoxHandler(handler);
    }
    VMessageBoxUi box;
    VFileChooserUi file;
    VFolderChooserUi folder;
    VColorChooserUi color;
    VOpenUrlUi url;
    VMessageBoxHandler handler;
};

} // namespace

// A test program links the UI half, whose Qt boxes and dialogs are in place once it is loaded.
TEST(VUiHooks, TheUiHalfInstallsQtWhenLoaded)
{
    NoUi none;
    EXPECT_NE(none.box, nullptr);
    EXPECT_NE(none.file, nullptr);
    EXPECT_NE(none.folder, nullptr);
    EXPECT_NE(none.color, nullptr);
    EXPECT_NE(none.url, nullptr);
}

// Without a user interface a box takes its default button, a chooser is cancelled and nothing opens.
TEST(VUiHooks, WithoutUiBoxesDefaultChoosersCancelNothingOpens)
{
    NoUi none;
    EXPECT_EQ(VMessageBox(nullptr, "t", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("t", MB_OKCANCEL), IDOK);
    CString path = "keep";
    VFileChooserRequest req;
    EXPECT_EQ(VFileChooser(req, &path), 0);
    EXPECT_EQ(VFolderChooser(nullptr, "t", "/", &path), 0);
    EXPECT_EQ(path, "keep");
    COLORREF c = RGB(1, 2, 3);
    EXPECT_EQ(VColorChooser(nullptr, RGB(9, 9, 9), &c), 0);
    EXPECT_EQ(c, RGB(1, 2, 3));
    EXPECT_EQ(VOpenUrl(QUrl("https://example.invalid/")), 0);
}

// The installed UI answers when no handler does; a handler answers before it; the default
// extension is added to what either gives.
TEST(VUiHooks, HandlersAnswerBeforeTheUi)
{
    NoUi none;
    static VMessageBoxRequest seen;
    VSetMessageBoxUi([](const VMessageBoxRequest& r) -> int {
        seen = r;
        return IDRETRY;
    });
    EXPECT_EQ(VMessageBox(nullptr, "本文", "題", MB_RETRYCANCEL | MB_ICONSTOP), IDRETRY);
    EXPECT_EQ(seen.text, "本文");
    EXPECT_EQ(seen.caption, "題");
    EXPECT_EQ(seen.type, static_cast<UINT>(MB_RETRYCANCEL | MB_ICONSTOP));
    VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDCANCEL; });
    EXPECT_EQ(VMessageBox(nullptr, "t", "c", MB_RETRYCANCEL), IDCANCEL);

    VSetFileChooserUi([](const VFileChooserRequest&, CString* p) {
        *p = "/tmp/from-ui";
        return 1;
    });
    VFileChooserRequest req;
    req.defExt = "csv";
    CString path;
    ASSERT_EQ(VFileChooser(req, &path), 1);
    EXPECT_EQ(path, "/tmp/from-ui.csv");
    auto old = VSetFileChooserHandler([](const VFileChooserRequest&, CString* p) {
        *p = "/tmp/from-test.txt";
        return 1;
    });
    ASSERT_EQ(VFileChooser(req, &path), 1);
    EXPECT_EQ(path, "/tmp/from-test.txt");
    VSetFileChooserHandler(old);

    VSetOpenUrlUi([](const QUrl& u) { return u.scheme() == "file" ? 1 : 0; });
    EXPECT_EQ(VOpenUrl(QUrl::fromLocalFile("/tmp/x.txt")), 1);
    EXPECT_EQ(VOpenUrl(QUrl("mailto:a@b.invalid")), 0);
}

// The buttons of every kind of box, left to right, and the answer of its default button.
TEST(VUiHooks, ButtonsAndDefaultAnswers)
{
    struct Row {
        UINT type;
        std::vector<int> ids;
        int def;
    };
    const Row rows[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, {IDABORT, IDRETRY, IDIGNORE}, IDIGNORE},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}, IDYES},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES}, // a default beyond the buttons is the first
        {MB_RETRYCANCEL | MB_ICONQUESTION, {IDRETRY, IDCANCEL}, IDRETRY},
    };
    for (const Row& r : rows) {
        int ids[3] = {};
        const int n = VMessageBoxButtons(r.type, ids);
        EXPECT_EQ(std::vector<int>(ids, ids + n), r.ids) << r.type;
        EXPECT_EQ(VMessageBoxDefaultAnswer(r.type), r.def) << r.type;
    }
}
