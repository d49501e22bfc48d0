#pragma once
// Calculation reports as readers outside the system see them: libxml2's HTML parser and iconv's
// Shift_JIS decoder, both found on the PATH.

#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <fstream>
#include <string>

struct VSurvCompHtmlReaders {
    QString xmllint = QStandardPaths::findExecutable("xmllint");
    QString iconv = QStandardPaths::findExecutable("iconv");
    bool Found() const { return !xmllint.isEmpty() && !iconv.isEmpty(); }
    static const char* Missing() { return "xmllint (libxml2-utils) or iconv is not installed"; }

    // What both made of a page written to path. An exit code stays -1 when a reader did not end.
    struct Reading {
        int lintExit = -1;
        std::string lintErrors;
        int convExit = -1;
        std::string convErrors;
        std::string utf8;
    };
    Reading Read(const QString& path, const std::string& page) const
    {
        {
            std::ofstream out(path.toStdString(), std::ios::binary);
            out << page;
        }
        Reading r;
        QProcess lint;
        lint.start(xmllint, {"--html", "--noout", path});
        if (lint.waitForFinished(30000)) r.lintExit = lint.exitCode();
        r.lintErrors = lint.readAllStandardError().toStdString();
        QProcess conv;
        conv.start(iconv, {"-f", "SHIFT_JIS", "-t", "UTF-8", path});
        if (conv.waitForFinished(30000)) r.convExit = conv.exitCode();
        r.convErrors = conv.readAllStandardError().toStdString();
        r.utf8 = conv.readAllStandardOutput().toStdString();
        return r;
    }
};
