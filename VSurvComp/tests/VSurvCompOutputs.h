#pragma once
// What a calculation's panel hands on, as its buttons write it: the CSV file the CSV button writes
// to a chosen path, read back, and one of its lines; and the check that an input typed after 計算
// is what CSV and 確定 hand on.

#include "CMemFile.h"
#include "VChooser.h"
#include "VCmdCalcPanelDlg.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

// The CSV the panel's CSV button writes to path, pressed as the user does; empty when nothing was
// written (*asked, when given, counts the times a file was asked for).
inline std::string VSurvCompCsvByButton(VCmdCalcPanelDlg& dlg, const QString& path, int* asked = nullptr)
{
    QFile::remove(path);
    VFileChooserHandler before = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        if (asked) ++*asked;
        *out = VPathFromNative(QFile::encodeName(path).toStdString());
        return 1;
    });
    if (auto* button = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(VCMDCALC_BTN_CSV))) button->click();
    VSetFileChooserHandler(before);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// The first line of csv that starts with head, without its line end; empty when none does.
inline std::string VSurvCompCsvLine(const std::string& csv, const std::string& head)
{
    for (size_t at = 0; at < csv.size();) {
        size_t end = csv.find_first_of("\r\n", at);
        if (end == std::string::npos) end = csv.size();
        if (csv.compare(at, head.size(), head) == 0) return csv.substr(at, end - at);
        at = csv.find_first_not_of("\r\n", end);
    }
    return std::string();
}

// An input typed anew after 計算 is what the panel hands on. The CSV its button writes straight
// after edit (no 計算 between) differs from the one before and is the one written after 計算 of
// the edited inputs; edit typed once more and 確定 pressed straight after, the stored calculation
// read back writes that CSV too. dir holds the files; *stored, when given, takes that CSV, for the
// caller to find there the results it works out from the edited inputs.
inline void VSurvCompExpectOutputsFollowEdit(VCmdCalcPanelDlg& dlg, const std::function<void()>& edit,
                                             const QString& dir, std::string* stored = nullptr)
{
    auto press = [&dlg](UINT id) {
        if (auto* button = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))) button->click();
    };
    press(VCMDCALC_BTN_CALC);
    const std::string before = VSurvCompCsvByButton(dlg, dir + "/before.csv");
    ASSERT_FALSE(before.empty());
    edit();
    const std::string edited = VSurvCompCsvByButton(dlg, dir + "/edited.csv");
    EXPECT_NE(edited, before);
    press(VCMDCALC_BTN_CALC);
    const std::string computed = VSurvCompCsvByButton(dlg, dir + "/computed.csv");
    EXPECT_EQ(edited, computed);
    edit();
    press(VCMDCALC_BTN_OK);
    VGdbRec* rec = dlg.GetRec();
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(dlg.CalcElm().GetVGdbRecCalcData(rec), 1);
    CMemFile file;
    ASSERT_EQ(dlg.CalcElm().OutputCSV(&file), 1);
    const std::string back(file.Bytes().begin(), file.Bytes().end());
    EXPECT_EQ(back, computed);
    if (stored) *stored = back;
}
