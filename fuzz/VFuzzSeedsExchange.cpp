// The seeds of the files exchanged with other programs and parts of this one: SIMA files, the
// geoid model, the command lists, and the 3D viewer's data file.

#include "VFuzzSeeds.h"

#include "CMemFile.h"
#include "MenZSima.h"
#include "V3DFileSave.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadOpsList.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VCalcBLtoGeoidH.h"
#include "VGBuff.h"
#include "VRound.h"
#include "VSurvCompElm.h"
#include "VTextCodec.h"

#include <QFile>

#include <cstdio>
#include <functional>
#include <string>

namespace vseed {

namespace {

// SIMA files as other programs write them: coordinates with and without heights, parcels and a
// line block, loose rows with LF ends and blanks around the fields, a parcel with an arc.
const char* const kSimaFiles[] = {
    ("G00,01,現場,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\n"
     "A01,3,P3,0.000,10.000,12.5,\r\nA99,\r\n"),
    ("G00,01,現場,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\nA01,3,P3,10.000,10.000,,\r\n"
     "A99,\r\nD00,1,区画1,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nB01,3,P3,\r\nD99,\r\n"
     "D00,2,弧,1,\r\nB01,1,P1,\r\nC01,2,P2,5.000,\r\nB01,3,P3,\r\nD99,\r\nE00,1,線,\r\nF01,1,P1,\r\nF01,2,P2,"
     "\r\nE99,\r\n"),
    "A01,5,P5,100.0,200.0,12.5,\nA01,6,P6,1,2,,\n  A01,  7 ,  Q7  ,3,4\n",
    ("G00,01,現場,\r\nA00,\r\nA01,1,P1,0.000,0.000,,\r\nA01,2,P2,10.000,0.000,,\r\nA01,3,P3,10.000,10.000,,\r\n"
     "A99,\r\nZ00,画地,\r\nD00,1,弧,1,\r\nB01,1,P1,\r\nB01,2,P2,\r\nC01,1,8.000,\r\nB01,3,P3,\r\nD99,\r\n"),
};

template <class Bytes> void PutSima(const char* name, const Bytes& bytes)
{
    Put("sima", name, bytes);
    Put("sima_areas", name, bytes);
}

// What the program writes of a SIMA file it read: the coordinate list as the list's output
// writes it, and the parcels as areas as the drawing's SIMA output writes them.
void WrittenSima(const char* text, int i)
{
    CMemFile in(reinterpret_cast<const BYTE*>(text), static_cast<UINT>(std::char_traits<char>::length(text)));
    VCZWorkData list;
    VGBuff shapes;
    VBuffer elements;
    if (!VCadReadSIMA2(&in, &list, &shapes, &elements, 0)) {
        Missing("sima", "written.sim", "the SIMA reader refused a seed");
        return;
    }
    VRound xy(3, 5, 1), h(3, 5, 1);
    char name[32];
    CMemFile rows;
    std::snprintf(name, sizeof name, "written%d.sim", i);
    if (VCadWriteSIMA(&rows, &list, &xy, &h))
        PutSima(name, rows);
    else
        Missing("sima", name, "the SIMA writer failed");
    if (elements.GetNum() > 0) {
        VCadZahyo table;
        CMemFile parcels;
        std::snprintf(name, sizeof name, "parcels%d.sim", i);
        if (VCadWriteSIMA_KK(&parcels, list.title, &table, &elements, &xy, &h))
            PutSima(name, parcels);
        else
            Missing("sima", name, "the SIMA writer failed");
    }
    shapes.Clear(1);
    for (int k = 0; k < elements.GetNum(); ++k) delete reinterpret_cast<VSurvCompElm*>(elements.Get(k));
}

// A node of the geoid model: its row (1' steps from 20° N) and column (1.5' steps from 120° E).
QByteArray GeoidNode(int row, int column, const char* height, char quote)
{
    char line[96];
    std::snprintf(line, sizeof line, "  <geoid_height id=%c%04d%04d%c>\r\n    <Z>%s</Z>\r\n  </geoid_height>\r\n",
                  quote, row, column, quote, height);
    return line;
}

// The frame's own lists, as the build puts them beside the program.
QString ProgramFile(const char* name) { return QStringLiteral(VFUZZ_PROGRAM_FOLDER "/") + QString::fromLatin1(name); }

} // namespace

void Sima()
{
    MenZInstallSimaArea();
    int i = 0;
    for (const char* text : kSimaFiles) {
        char name[32];
        std::snprintf(name, sizeof name, "sima%d.sim", i);
        PutSima(name, QByteArray(text));
        WrittenSima(text, i);
        ++i;
    }
}

// The geoid model as its publisher distributes it (the program only reads it): the nodes around
// the heights the calculations look up, quoted either way, one without data (999) and one whose
// height is no number, the grid's corners and a node past them; and the reduced copy the program
// writes of it.
void Geoid()
{
    QByteArray model =
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<!-- seed -->\r\n<geoid_model name=\"seed\">\r\n";
    const char* heights[] = {"36.1250", "36.2000", "36.0500", "999.0000"};
    for (int k = 0; k < 4; ++k) {
        model += GeoidNode(936 + k / 2, 788 + k % 2, heights[k], k % 2 ? '\'' : '"');
        model += GeoidNode(960 + k / 2, 800 + k % 2, heights[3 - k], '"');
    }
    model += GeoidNode(961, 802, "abc", '"');
    model += GeoidNode(0, 0, "10.0000", '"');
    model += GeoidNode(1800, 1200, "21.0000", '\'');
    model += GeoidNode(1801, 0, "1.0", '"');
    model += "</geoid_model>\r\n";
    Put("geoid", "model.xml", model);
    const CString source = Scratch("geoid-model.xml"), reduced = Scratch("geoid-reduced.xml");
    QFile f(VToQString(source));
    if (f.open(QIODevice::WriteOnly)) f.write(model);
    f.close();
    if (VCalcBLtoGeoidHSmatFile(source, reduced))
        PutFile("geoid", "reduced.xml", reduced);
    else
        Missing("geoid", "reduced.xml", "the reduced copy was not written");
}

// The command lists the build ships, and a user list as the user command editor writes it from
// entries of the frame's lists.
void CommandLists()
{
    VCadOpsList user;
    for (const char* name : {"VCADOPS.TXT", "VSURVCOMP.TXT", "VCADCMN.TXT"}) {
        QFile f(ProgramFile(name));
        if (!f.open(QIODevice::ReadOnly)) {
            Missing("opslist", name, "the build ships no such list");
            continue;
        }
        Put("opslist", name, f.readAll());
        VCadOpsList shipped;
        shipped.Read(VFromQString(ProgramFile(name)));
        for (int k = 0; k < shipped.GetNum() && k < 4; ++k) {
            const int at = user.AddCmd();
            if (VCadOpsListData* d = user.GetCmdData(at)) *d = *shipped.GetCmdData(k * shipped.GetNum() / 4);
        }
    }
    const CString path = Scratch("VCADUSER.TXT");
    if (user.GetNum() > 0 && user.Write(path))
        PutFile("opslist", "VCADUSER.TXT", path);
    else
        Missing("opslist", "VCADUSER.TXT", "the list writer failed");
}

// The viewer's data file as the program writes it for the viewer: a group of every record kind
// (names holding commas and line ends, a polyline, a point cloud's reference as the hand-over
// writes it), and labels at the view's limits: a text at the largest size, one of 2,000
// characters.
void ViewerFiles()
{
    const auto put = [](const char* name, const std::function<void(V3DFileSave&)>& write) {
        const CString path = Scratch(name);
        V3DFileSave w;
        if (!w.FileOpen(path)) {
            Missing("viewer3d", name, "the viewer file could not be made");
            return;
        }
        write(w);
        w.FileClose();
        PutFile("viewer3d", name, path);
    };
    put("everykind.3dd", [](V3DFileSave& w) {
        w.GrpStart("測点, 1");
        w.AddPt("", 100, 200, 10, 255, 0, 0, 5);
        w.AddPt("BP.1", 110, 205, 11.5, 0, 0, 0, 15);
        w.AddLine(100, 200, 10, 110, 205, 11.5, 0, 255, 0, 10);
        w.AddArc(100, 200, 10, 105, 202, 10.5, 110, 205, 11.5, 0, 0, 255, 10);
        w.AddCir(100, 200, 10, 105, 202, 10.5, 110, 205, 11.5, 1, 2, 3, 4);
        w.AddStr("No.1,中心\r\n右", 110, 205, 11.5, 120, 205, 11.5, 255, 255, 255, 15);
        w.AddPolyS(1, 1, 10, 20, 30, 2);
        w.AddPolyP(100, 200, 10);
        w.AddPolyP(110, 200, 10);
        w.AddPolyP(110, 205, 10);
        w.AddPolyE();
        w.GrpEnd();
        // A point cloud whose file is not there, with a height filter and a preset count.
        w.GrpStart("missing.txt");
        w.Add3D("/nonexistent/missing.txt,3,0.000000,10.000000,5");
        w.GrpEnd();
    });
    put("labels.3dd", [](V3DFileSave& w) {
        w.GrpStart("labels");
        w.AddPt("BP.1", 0, 0, 0, 255, 0, 0, 5);
        w.AddStr("大", 0, 0, 0, 10, 0, 0, 255, 255, 255, 255);
        w.AddStr(CString(std::string(2000, 'W').c_str()), 0, 5, 0, 10, 5, 0, 0, 255, 0, 40);
        w.GrpEnd();
    });
}

} // namespace vseed
