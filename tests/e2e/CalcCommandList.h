#pragma once
// The calculation commands as the build ships their list, and the plug-ins they name, for the
// tests that run every calculation in the real program.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QList>
#include <QString>
#include <QTimer>

#include <set>
#include <utility>
#include <vector>

namespace vcadtest {

// A command that asks something in a window of its own before its pane opens is answered No by
// the timer, so that a sweep over every command goes on.
inline void AnswerAskingWindowsNo(QTimer& timer)
{
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            if (auto* dlg = qobject_cast<QDialog*>(modal)) dlg->reject();
    });
    timer.start();
}

struct CalcCommand {
    int id;
    QString plugin;
};

// The commands of the calculation list that name a plug-in, in the list's order.
inline std::vector<CalcCommand> ListedCalcCommands()
{
    std::vector<CalcCommand> out;
    QFile list(QStringLiteral(ALVANE_BIN_DIR "/VSURVCOMP.TXT"));
    if (!list.open(QIODevice::ReadOnly)) return out;
    while (!list.atEnd()) {
        const QList<QByteArray> fields = list.readLine().trimmed().split(',');
        if (fields.size() < 3 || fields[2].isEmpty()) continue;
        const int id = fields[0].toInt();
        if (id > 0) out.push_back({id, QString::fromLatin1(fields[2])});
    }
    return out;
}

// The plug-ins the list names that the build made, as the built file and its name in the program
// folder.
inline std::vector<std::pair<QString, QString>> ListedCalcPlugIns()
{
    std::set<QString> names;
    for (const CalcCommand& c : ListedCalcCommands()) names.insert(c.plugin);
    std::vector<std::pair<QString, QString>> out;
    for (const QString& n : names)
        if (QFile::exists(QStringLiteral(ALVANE_BIN_DIR "/") + n))
            out.emplace_back(QStringLiteral(ALVANE_BIN_DIR "/") + n, n);
    return out;
}

} // namespace vcadtest
