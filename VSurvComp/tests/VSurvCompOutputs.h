#pragma once
// What a calculation's panel hands on, as its buttons write it: the CSV file the CSV button writes
// to a chosen path, read back, and one of its lines.

#include "VChooser.h"
#include "VCmdCalcPanelDlg.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QFile>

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
