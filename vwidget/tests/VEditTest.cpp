#include "VEdit.h"
#include "VComboBox.h"
#include "VInputRule.h"
#include "VMessageBox.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

#include <climits>

namespace {

// A dialog with the box under test and a second control to move the focus to.
template <typename Box> struct Dialog {
    QWidget window;
    Box* box;
    QLineEdit* other;
    Dialog()
    {
        auto* layout = new QVBoxLayout(&window);
        box = new Box(&window);
        other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        Focus(other);
    }
    void Focus(QWidget* w)
    {
        w->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
};

CString Text(const QLineEdit* e) { return VFromQString(e->text()); }

// Japanese arrives from the input method as a committed string.
void Compose(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

} // namespace

// A typed text is judged whole when the box is left: a number in the field's form is kept
// (normalised, extra decimals rounded), anything else (letters, a second sign or point, an
// exponent, more digits than the field holds) is refused with a message and the box returns to its old value.
// Texts that are too long are cut as they are typed.
TEST(VEdit, TypedTextsAreKeptOrRefusedWhole)
{
    struct Row {
        int mode; // 0 text, 1 int, 2 double, 3 angle
        double minimum, maximum;
        int digits, round;
        const char* typed;
        const char* shown; // after leaving; "7" is the old value
        bool refused;
    } rows[] = {
        {1, 0, 100, 0, 0, "-5", "7", true},
        {1, -5, 100, 0, 0, "-5", "-5", false},
        {1, -5, 100, 0, 0, "5-", "7", true},
        {1, 0, 100, 0, 0, "1.5", "7", true},
        {1, 0, 100, 0, 0, "12a", "7", true},
        {1, -2000000000, 2000000000, 0, 0, "99999999999", "7", true},
        {1, 0, 100, 0, 0, "150", "100", false},      // out of range: clamped, as setters do
        {2, 0, 100, 3, 3, "1.2346", "1.235", false}, // rounded to the decimals kept
        {2, 0, 100, 3, 3, "1.2.3", "7", true},
        {2, 0, 100, 3, 3, "-1", "7", true},
        {2, -1, 100, 3, 3, "-1", "-1.000", false},
        {2, 0, 1e12, 3, 3, "1e20", "7", true},
        {2, 0, 1e12, 3, 3, "abc", "7", true},
        {2, 0, 1e12, 3, 3, "-", "7", true},
        {2, -1e30, 1e30, 3, 3, "123456789012345678", "7", true},
        {2, -1e30, 1e30, 3, 3, "123456789012.345", "123456789012.345", false},
        {3, 0, 0, 4, -1, "-12.3045", "-12.3045", false},
        {3, 0, 0, 4, -1, "12.30456", "12.3046", false},
        {3, 0, 0, 4, -1, "90.6100", "91.0100", false}, // 61 minutes carry into the degrees
        {3, 0, 0, 4, -1, "12.3O", "7", true},
        {0, 5, 0, 0, 0, "abcdef", "abcde", false},
        {0, -1, 0, 0, 0, "x.-7", "x.-7", false},
    };
    std::vector<CString> messages;
    auto previous = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    Dialog<VEdit> d;
    for (const Row& r : rows) {
        switch (r.mode) {
        case 0: d.box->SetInitStr(static_cast<int>(r.minimum)); break;
        case 1: d.box->SetInitInt(static_cast<int>(r.minimum), static_cast<int>(r.maximum)); break;
        case 2: d.box->SetInitDouble(r.minimum, r.maximum, r.digits, r.round); break;
        default: d.box->SetInitAngle(r.digits, r.round); break;
        }
        d.box->SetText(CString("7"));
        messages.clear();
        d.Focus(d.box);
        d.box->selectAll();
        QTest::keyClicks(d.box, QString::fromLatin1(r.typed));
        d.Focus(d.other);
        QApplication::processEvents();
        EXPECT_EQ(Text(d.box), r.shown) << r.typed;
        ASSERT_EQ(messages.size(), r.refused ? 1u : 0u) << r.typed;
        if (r.refused) {
            EXPECT_EQ(messages[0], VNumberRefusedText(r.typed)) << r.typed;
        }
    }
    VSetMessageBoxHandler(previous);
}

// A number of more than 15 digits before its point is refused as too long, not as mistyped: the
// message says which, for every numeric form; a text that is no number stays a mistyped one.
TEST(VEdit, NumbersTooLongAreToldSo)
{
    const struct {
        int mode;
        const char* typed;
        bool tooLong;
    } rows[] = {
        {VINPUT_NUMBER, "1234567890123456", true},   {VINPUT_NUMBER, "-1234567890123456.25", true},
        {VINPUT_DOUBLE, "99999999999999999999", true}, {VINPUT_INT, "1234567890123456", true},
        {VINPUT_NUMBER, "123456789012345", false},   {VINPUT_NUMBER, "000000123456789012345", false},
        {VINPUT_NUMBER, "1234567890123456a", false}, {VINPUT_NUMBER, "12345678901234567.8.9", false},
        {VINPUT_TEXT, "1234567890123456", false},
    };
    for (const auto& r : rows) {
        VInputRule rule;
        rule.mode = r.mode;
        rule.dblMin = -1e30;
        rule.dblMax = 1e30;
        rule.intMin = INT_MIN;
        rule.intMax = INT_MAX;
        EXPECT_EQ(rule.IsTooLong(r.typed), r.tooLong ? 1 : 0) << r.typed;
        if (r.tooLong) {
            EXPECT_EQ(rule.IsValue(r.typed), 0) << r.typed;
        }
        if (r.mode == VINPUT_TEXT || rule.IsValue(r.typed)) continue;
        const CString text = VNumberRefusedText(r.typed);
        const CString digits = CString("「") + r.typed + "」は桁数が多すぎるため、入力できません（整数部は15桁まで）。元の値のままです。";
        const CString wrong = CString("「") + r.typed + "」は数値として正しくないため、入力できません。元の値のままです。";
        EXPECT_EQ(text, r.tooLong ? digits : wrong) << r.typed;
    }
}

TEST(VEdit, SettersClampShowAndBind)
{
    Dialog<VEdit> d;
    int bound = 3;
    d.box->SetInitInt(0, 10);
    d.box->SetInt(&bound);
    EXPECT_EQ(Text(d.box), "3");
    d.box->SetInt(12);
    EXPECT_EQ(Text(d.box), "10");
    EXPECT_EQ(bound, 10);
    EXPECT_EQ(d.box->GetInt(), 10);

    d.box->SetInitStr(5);
    CString name;
    d.box->SetText(&name);
    d.box->SetText(CString("ABCDEFG"));
    EXPECT_EQ(Text(d.box), "ABCDE");
    EXPECT_EQ(name, "ABCDE");
    d.box->SetText(static_cast<CString*>(nullptr)); // unbinding leaves the text alone
    EXPECT_EQ(Text(d.box), "ABCDE");

    double angle = 0;
    d.box->SetInitAngle(4, -1);
    d.box->SetAngle(&angle);
    d.box->SetAngle((123 + 45 / 60.0 + 30 / 3600.0) * M_PI / 180);
    EXPECT_EQ(Text(d.box), "123.4530");
    EXPECT_NEAR(angle, (123 + 45 / 60.0 + 30 / 3600.0) * M_PI / 180, 1e-12);
    EXPECT_EQ(d.box->cursorPosition(), 8);
}

TEST(VEdit, LeavingNormalisesOnlyAfterAChange)
{
    Dialog<VEdit> d;
    int bound = 0;
    d.box->SetInitInt(0, 1000);
    d.box->SetInt(&bound);
    d.box->setText("0042"); // untyped and valid: committed as it is
    EXPECT_EQ(bound, 42);
    d.Focus(d.box);
    d.Focus(d.other); // a visit without a change keeps the text
    EXPECT_EQ(Text(d.box), "0042");

    d.Focus(d.box);
    d.box->selectAll();
    QTest::keyClicks(d.box, "007");
    EXPECT_EQ(bound, 7);
    d.Focus(d.other);
    EXPECT_EQ(Text(d.box), "7");
    EXPECT_EQ(bound, 7);

    // A typed text that is no number leaves the variable as it was when the box was entered.
    auto previous = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
    d.Focus(d.box);
    d.box->selectAll();
    QTest::keyClicks(d.box, "12a");
    EXPECT_EQ(d.box->GetInt(), 12);
    d.Focus(d.other);
    QApplication::processEvents();
    EXPECT_EQ(Text(d.box), "7");
    EXPECT_EQ(bound, 7);
    VSetMessageBoxHandler(previous);

    // A refused text that did not come from a key stays, but the value stays the committed one.
    d.box->setText("abc");
    EXPECT_EQ(Text(d.box), "abc");
    d.Focus(d.box);
    EXPECT_EQ(d.box->GetInt(), 7);
    EXPECT_EQ(bound, 7);
}

TEST(VEdit, NumbersTypeWithoutTheInputMethod)
{
    Dialog<VEdit> d;
    d.box->SetInitDouble(0, 100, 2, -1);
    d.Focus(d.box);
    EXPECT_FALSE(d.box->inputMethodQuery(Qt::ImEnabled).toBool());
    d.Focus(d.other);
    EXPECT_TRUE(d.box->inputMethodQuery(Qt::ImEnabled).toBool());
    d.box->SetInitStr(-1);
    d.Focus(d.box);
    EXPECT_TRUE(d.box->inputMethodQuery(Qt::ImEnabled).toBool());
}

// Text that Shift-JIS cannot hold never enters the field; the user is told why.
TEST(VEdit, CharactersOutsideShiftJisAreRefused)
{
    std::vector<CString> messages;
    auto previous = VSetMessageBoxHandler([&](const VMessageBoxRequest& r) {
        messages.push_back(r.text);
        return IDOK;
    });
    Dialog<VEdit> d;
    CString bound;
    d.box->SetInitStr(-1);
    d.box->SetText(&bound);
    d.Focus(d.box);
    Compose(d.box, QStringLiteral("測量"));
    Compose(d.box, QStringLiteral("é"));
    QTRY_COMPARE(messages.size(), size_t(1));
    EXPECT_EQ(Text(d.box), "測量");
    EXPECT_EQ(bound, "測量");
    EXPECT_EQ(messages[0], "入力された文字の中に、使用できない文字が含まれています。");
    VSetMessageBoxHandler(previous);
}

TEST(VComboBox, ChoiceFromTheListIsCommittedAtOnce)
{
    Dialog<VComboBox> d;
    d.box->addItems({"10", "20", "30"});
    int bound = 0;
    d.box->SetInitInt(0, 100);
    d.box->SetInt(&bound);
    d.box->SetInt(10);
    EXPECT_EQ(bound, 10);
    d.Focus(d.box);
    QTest::keyClick(d.box, Qt::Key_Down);
    EXPECT_EQ(Text(d.box->lineEdit()), "20");
    EXPECT_EQ(bound, 20);
    EXPECT_FALSE(d.box->inputMethodQuery(Qt::ImEnabled).toBool());

    // Typing follows the same rules as the edit box.
    d.box->lineEdit()->selectAll();
    QTest::keyClicks(d.box, "75");
    d.Focus(d.other);
    EXPECT_EQ(bound, 75);
    auto previous = VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
    d.Focus(d.box);
    d.box->lineEdit()->selectAll();
    QTest::keyClicks(d.box, "7x.5");
    d.Focus(d.other);
    QApplication::processEvents();
    EXPECT_EQ(Text(d.box->lineEdit()), "75");
    EXPECT_EQ(bound, 75);
    VSetMessageBoxHandler(previous);
    EXPECT_TRUE(d.box->IsKindOf(RUNTIME_CLASS(VComboBox)));
}
