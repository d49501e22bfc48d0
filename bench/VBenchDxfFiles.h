#pragma once
// The DXF files of the read and import benchmarks: LINE entities on 測量 and TEXT entities on 文字,
// alternating, once as the program writes them (R2000, Shift-JIS), once as a file of AutoCAD 2013
// in UTF-8, written by ezdxf when it is installed, else the program's file recoded, and as ezdxf
// writes other versions and code pages. The script
// spells its Japanese as escapes: the benchmarks' literals are compiled into Shift-JIS.

#include "CString.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfText.h"
#include "VTextCodec.h"

#include <QFile>
#include <QProcess>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string>

inline QString VBenchDxfOwnFile(const QString& dir, int entities)
{
    const QString path = dir + QString("/r2000_%1.dxf").arg(entities);
    if (QFile::exists(path)) return path;
    VDxfObject doc;
    for (int i = 0; i < entities; ++i) {
        if (i % 2 == 0) {
            auto* l = new VDxfLine;
            l->Enti.Layer = "測量";
            l->StartX = i * 0.125, l->StartY = 1000.0 / (i + 1);
            l->EndX = l->StartX + 12.5, l->EndY = l->StartY - 3.25;
            doc.AddData(l);
        } else {
            auto* t = new VDxfText;
            t->Enti.Layer = "文字";
            t->X = i * 0.5, t->Y = i / 3.0, t->Height = 2.5;
            t->Text.Format("No.%d 測点", i);
            doc.AddData(t);
        }
    }
    doc.Write(VFromQString(path), nullptr);
    return path;
}

// The same entities written by ezdxf as the given version ("R12", "R2000", "R2013") in the given
// code page ("ANSI_1252": ezdxf spells the Japanese as \U+ escapes; "ANSI_932": Shift-JIS
// itself); empty when ezdxf is not installed. Accented: every text also holds characters of code
// page 1252 that code page 932 lacks, which the reader gives as substitutes.
inline QString VBenchDxfEzdxfFile(const QString& dir, int entities, const char* version, const char* codePage,
                                  bool accented = false)
{
    const QString path =
        dir + QString("/ezdxf_%1_%2_%3%4.dxf").arg(version, codePage).arg(entities).arg(accented ? "_accented" : "");
    if (QFile::exists(path)) return path;
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, ezdxf\n"
             "doc = ezdxf.new(sys.argv[3])\n"
             "doc.encoding = 'cp932' if sys.argv[4] == 'ANSI_932' else 'cp1252'\n"
             "doc.layers.add('\\u6e2c\\u91cf'); doc.layers.add('\\u6587\\u5b57')\n"
             "msp = doc.modelspace()\n"
             "for i in range(int(sys.argv[2])):\n"
             "    if i % 2 == 0:\n"
             "        x = i * 0.125; y = 1000.0 / (i + 1)\n"
             "        msp.add_line((x, y), (x + 12.5, y - 3.25), dxfattribs={'layer': '\\u6e2c\\u91cf'})\n"
             "    else:\n"
             "        msp.add_text(sys.argv[5] + 'No.%d \\u6e2c\\u70b9' % i, dxfattribs={'layer': '\\u6587\\u5b57', "
             "'height': 2.5,\n"
             "                     'insert': (i * 0.5, i / 3.0)})\n"
             "doc.saveas(sys.argv[1])\n",
             path, QString::number(entities), version, codePage,
             accented ? QString::fromLatin1("caf\xE9 \xB1") : QString()});
    if (p.waitForStarted(10000) && p.waitForFinished(600000) && p.exitCode() == 0 && QFile::exists(path)) return path;
    std::fprintf(stderr, "ezdxf did not write the %s file (%s)\n", version, p.readAllStandardError().constData());
    return QString();
}

inline QString VBenchDxfUtf8File(const QString& dir, int entities)
{
    const QString path = dir + QString("/r2013_%1.dxf").arg(entities);
    if (QFile::exists(path)) return path;
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, ezdxf\n"
             "doc = ezdxf.new('R2013')\n"
             "doc.layers.add('\\u6e2c\\u91cf'); doc.layers.add('\\u6587\\u5b57')\n"
             "msp = doc.modelspace()\n"
             "for i in range(int(sys.argv[2])):\n"
             "    if i % 2 == 0:\n"
             "        x = i * 0.125; y = 1000.0 / (i + 1)\n"
             "        msp.add_line((x, y), (x + 12.5, y - 3.25), dxfattribs={'layer': '\\u6e2c\\u91cf'})\n"
             "    else:\n"
             "        msp.add_text('No.%d \\u6e2c\\u70b9' % i, dxfattribs={'layer': '\\u6587\\u5b57', 'height': 2.5,\n"
             "                     'insert': (i * 0.5, i / 3.0)})\n"
             "doc.saveas(sys.argv[1])\n",
             path, QString::number(entities)});
    if (p.waitForStarted(10000) && p.waitForFinished(600000) && p.exitCode() == 0 && QFile::exists(path)) return path;
    std::fprintf(stderr, "ezdxf did not write the file (%s); the program's file recoded instead\n",
                 p.readAllStandardError().constData());
    QFile in(VBenchDxfOwnFile(dir, entities));
    if (!in.open(QIODevice::ReadOnly)) return QString();
    std::string text = in.readAll().toStdString();
    const size_t at = text.find("AC1015");
    if (at != std::string::npos) text.replace(at, 6, "AC1027");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    const std::string utf8 = VCp932ToUtf8(CString(text));
    out.write(utf8.data(), static_cast<qint64>(utf8.size()));
    return path;
}

// MTEXT beside lines, as other programs write them: GDAL's ogr2ogr converting the UTF-8 file
// (R2004 MTEXT with "\~" blanks, its Japanese in UTF-8 under a header that names code page 1252,
// which every reader, GDAL's own too, takes at its word; its lines as polylines), and ezdxf
// writing AutoCAD 2018 texts of two lines each with a font and a height code. Empty when the
// tool is not installed.
inline QString VBenchDxfGdalMTextFile(const QString& dir, int entities)
{
    const QString path = dir + QString("/gdal_mtext_%1.dxf").arg(entities);
    if (QFile::exists(path)) return path;
    const QString source = VBenchDxfUtf8File(dir, entities);
    QProcess p;
    p.start("ogr2ogr", {"-f", "DXF", path, source});
    if (!source.isEmpty() && p.waitForStarted(10000) && p.waitForFinished(600000) && p.exitCode() == 0 &&
        QFile::exists(path))
        return path;
    std::fprintf(stderr, "ogr2ogr did not write the MTEXT file (%s)\n", p.readAllStandardError().constData());
    return QString();
}

// GDAL's MTEXT file as the same entities in UTF-8, for a fair measure of what its code page costs:
// the header of AutoCAD 2013, whose files are UTF-8, and the layer names GDAL encoded twice (each
// byte of their UTF-8 taken for a character of code page 1252) given as their UTF-8. Empty when
// GDAL's file is.
inline QString VBenchDxfGdalMTextTwinFile(const QString& dir, int entities)
{
    const QString path = dir + QString("/gdal_mtext_utf8_%1.dxf").arg(entities);
    if (QFile::exists(path)) return path;
    QFile in(VBenchDxfGdalMTextFile(dir, entities));
    if (!in.open(QIODevice::ReadOnly)) return QString();
    std::string text = in.readAll().toStdString();
    const size_t at = text.find("AC1018");
    if (at != std::string::npos) text.replace(at, 6, "AC1027");
    // The two layers, spelt as escapes: the benchmarks' literals are compiled into Shift-JIS.
    for (const char* name : {"\xE6\xB8\xAC\xE9\x87\x8F", "\xE6\x96\x87\xE5\xAD\x97"}) {
        std::string twice;
        for (const char* c = name; *c; ++c) {
            const unsigned char b = static_cast<unsigned char>(*c);
            twice += static_cast<char>(0xC0 | (b >> 6));
            twice += static_cast<char>(0x80 | (b & 0x3F));
        }
        for (size_t p = 0; (p = text.find(twice, p)) != std::string::npos; p += std::strlen(name))
            text.replace(p, twice.size(), name);
    }
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return QString();
    out.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

inline QString VBenchDxfEzdxfMTextFile(const QString& dir, int entities)
{
    const QString path = dir + QString("/ezdxf_mtext_%1.dxf").arg(entities);
    if (QFile::exists(path)) return path;
    QProcess p;
    p.start(
        "/usr/bin/python3",
        {"-c",
         "import sys, ezdxf\n"
         "doc = ezdxf.new('R2018')\n"
         "doc.layers.add('\\u6e2c\\u91cf'); doc.layers.add('\\u6587\\u5b57')\n"
         "msp = doc.modelspace()\n"
         "for i in range(int(sys.argv[2])):\n"
         "    if i % 2 == 0:\n"
         "        x = i * 0.125; y = 1000.0 / (i + 1)\n"
         "        msp.add_line((x, y), (x + 12.5, y - 3.25), dxfattribs={'layer': '\\u6e2c\\u91cf'})\n"
         "    else:\n"
         "        msp.add_mtext('{\\\\fMS Gothic|b0|i0;No.%d} \\u6e2c\\u70b9\\\\P{\\\\H0.8x;%%%%c%d}' % (i, i % 300),\n"
         "                      dxfattribs={'layer': '\\u6587\\u5b57', 'char_height': 2.5,\n"
         "                                  'insert': (i * 0.5, i / 3.0)})\n"
         "doc.saveas(sys.argv[1])\n",
         path, QString::number(entities)});
    if (p.waitForStarted(10000) && p.waitForFinished(600000) && p.exitCode() == 0 && QFile::exists(path)) return path;
    std::fprintf(stderr, "ezdxf did not write the MTEXT file (%s)\n", p.readAllStandardError().constData());
    return QString();
}
