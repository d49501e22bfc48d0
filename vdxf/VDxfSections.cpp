// The fixed CLASSES and OBJECTS sections that every written file carries.

#include "VDxfObject.h"

#include "VDxfPair.h"

#include "CFile.h"

#include <string>

namespace {

// The texts of one CLASS record, written under 1, 2, 3, 90 and 281 in the order of the members.
// The last is "1" for a class of drawn entities, such as HATCH, and "0" for a class of objects.
struct ClassEntry {
    const char* record;
    const char* name;
    const char* app;
    const char* flags;
    const char* entity;
};

// The order matters, because WriteClasses takes entries from the front: level 1 ends with XRECORD,
// and higher levels add the four raster classes. An entry inserted before those moves the
// boundary.
const ClassEntry kClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", "AutoCAD 2000", "0", "0"},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", "AutoCAD 2000", "0", "0"},
    {"LAYOUT", "AcDbLayout", "AutoCAD 2000", "0", "0"},
    {"DICTIONARYVAR", "AcDbDictionaryVar", "AutoCAD 2000", "0", "0"},
    {"LONG_TRANSACTION", "AcDbLongTransaction", "AutoCAD 2000", "0", "0"},
    {"LWPOLYLINE", "AcDbPolyline", "AutoCAD 2000", "0", "1"},
    {"HATCH", "AcDbHatch", "AutoCAD 2000", "0", "1"},
    {"XRECORD", "AcDbXrecord", "AutoCAD 2000", "0", "0"},
    {"RASTERVARIABLES", "AcDbRasterVariables", "ISM", "0", "0"},
    {"IMAGEDEF", "AcDbRasterImageDef", "ISM", "0", "0"},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", "ISM", "1", "0"},
    {"IMAGE", "AcDbRasterImage", "ISM", " 127", "1"},
};

void Pair(CFile* file, const char* code, const char* value) { VDxfObject::WritePair(file, code, value); }

// Opens an object: type, handle, the reactor group when asked, and the owner.
void Frame(CFile* file, const char* type, const char* handle, const char* owner, bool reactor)
{
    Pair(file, "0", type);
    Pair(file, "5", handle);
    // With the reactor group the owner's handle is written twice: MLINESTYLE 18 names 17 inside
    // the braces and again as its owner after them.
    if (reactor) {
        Pair(file, "102", "{ACAD_REACTORS");
        Pair(file, "330", owner);
        Pair(file, "102", "}");
    }
    Pair(file, "330", owner);
}

// The entries of the header-record dictionary 50 and the data of the XRECORD behind each;
// a data text "P" stands for a point of three zero coordinates.
struct HeaderRecord {
    const char* key;
    const char* handle;
    // Null together with value for a point; WriteObjects then writes zeros under 10, 20 and 30.
    const char* code;
    const char* value;
};

// Each handle is used twice, as an entry of dictionary 50 and as the handle of the XRECORD itself.
// Together they fill 51 to 6F without a gap, so a new record needs a handle outside that range
// that no other object in the file has. LAYOUTDICT, PLOTSETDICT and PLOTSTYLNAMDICT point at the
// dictionaries 1A, 19 and E that WriteObjects writes.
const HeaderRecord kHeaderRecords[] = {
    {"CEPSNTYPE", "5A", "90", "0"},
    {"FINGERPRINTGUID", "5B", "1", "{}"},
    {"HYPERLINKBASE", "53", "1", ""},
    {"INSUNITS", "59", "90", "4"},
    {"LAYOUTDICT", "55", "340", "1A"},
    {"LWETCUNION", "58", "90", " 10781"},
    {"PLOTSETDICT", "56", "340", "19"},
    {"PLOTSTYLNAMDICT", "57", "340", "E"},
    {"PSVPSCALE", "5D", "40", "0.0"},
    {"PUCSBASE", "60", "340", "0"},
    {"PUCSORGBACK", "66", nullptr, nullptr},
    {"PUCSORGBOTTOM", "62", nullptr, nullptr},
    {"PUCSORGFRONT", "65", nullptr, nullptr},
    {"PUCSORGLEFT", "63", nullptr, nullptr},
    {"PUCSORGRIGHT", "64", nullptr, nullptr},
    {"PUCSORGTOP", "61", nullptr, nullptr},
    {"PUCSORTHOREF", "5E", "340", "0"},
    {"PUCSORTHOVIEW", "5F", "70", "0"},
    {"STYLESHEET", "54", "1", ""},
    {"TSTACKALIGN", "51", "90", "1"},
    {"TSTACKSIZE", "52", "90", "70"},
    {"UCSBASE", "69", "340", "0"},
    {"UCSORGBACK", "6F", nullptr, nullptr},
    {"UCSORGBOTTOM", "6B", nullptr, nullptr},
    {"UCSORGFRONT", "6E", nullptr, nullptr},
    {"UCSORGLEFT", "6C", nullptr, nullptr},
    {"UCSORGRIGHT", "6D", nullptr, nullptr},
    {"UCSORGTOP", "6A", nullptr, nullptr},
    {"UCSORTHOREF", "67", "340", "0"},
    {"UCSORTHOVIEW", "68", "70", "0"},
    {"VERSIONGUID", "5C", "1", "{}"},
};

} // namespace

void VDxfObject::WritePair(CFile* file, const CString& code, const CString& value)
{
    // Code and value take a line each, ended by CR LF. An empty value still writes its line end;
    // without it a reader would take the next code for the value.
    std::string line = code.str();
    line += "\r\n";
    file->Write(line.data(), static_cast<UINT>(line.size()));
    line = value.str();
    line += "\r\n";
    file->Write(line.data(), static_cast<UINT>(line.size()));
}

void VDxfObject::WriteClasses(CFile* file, int level)
{
    Pair(file, "0", "SECTION");
    Pair(file, "2", "CLASSES");
    // Level 0 or below leaves an empty section, still opened and closed. The 12 is the full length
    // of kClasses and the 8 its part before the raster classes, so both follow changes to the
    // table.
    const int entries = level <= 0 ? 0 : level == 1 ? 8 : 12;
    for (int i = 0; i < entries; ++i) {
        const ClassEntry& c = kClasses[i];
        Pair(file, "0", "CLASS");
        Pair(file, "1", c.record);
        Pair(file, "2", c.name);
        Pair(file, "3", c.app);
        Pair(file, "90", c.flags);
        Pair(file, "280", "0");
        Pair(file, "281", c.entity);
    }
    Pair(file, "0", "ENDSEC");
}

// Writes the objects alone, without the SECTION and ENDSEC pairs that WriteClasses puts around its
// records. The handles are fixed texts that refer to one another across the blocks, so one that
// changes must change wherever it stands as handle, owner, entry or pointer.
void VDxfObject::WriteObjects(CFile* file)
{
    // The root dictionary comes first, as DXF expects, and its owner "0" means none. Each handle
    // in its entries is that of an object written further down.
    Frame(file, "DICTIONARY", "C", "0", false);
    Pair(file, "100", "AcDbDictionary");
    const char* const root[][2] = {
        {"ACAD_GROUP", "D"},
        {"ACAD_LAYOUT", "1A"},
        {"ACAD_MLINESTYLE", "17"},
        {"ACAD_PLOTSETTINGS", "19"},
        {"ACAD_PLOTSTYLENAME", "E"},
        {"ACDBHEADERROUNDTRIPXREC", "50"},
        {"ACDBVARIABLEDICTIONARY", "2B"},
    };
    for (const auto& e : root) {
        Pair(file, "3", e[0]);
        Pair(file, "350", e[1]);
    }

    // The columns are handle, owner and the entry held. The links form a ring: 1F owns 72, 72
    // holds XRECORD 73, and 73 points back at 1F; 1B, 70 and 71 do the same.
    const char* const selfRef[][3] = {{"72", "1F", "73"}, {"70", "1B", "71"}};
    for (const auto& d : selfRef) {
        Frame(file, "DICTIONARY", d[0], d[1], false);
        Pair(file, "100", "AcDbDictionary");
        Pair(file, "280", "1");
        Pair(file, "3", "ACAD_LAYOUTSELFREF");
        Pair(file, "360", d[2]);
    }

    for (const char* h : {"D", "1A"}) {
        Frame(file, "DICTIONARY", h, "C", true);
        Pair(file, "100", "AcDbDictionary");
    }
    Frame(file, "DICTIONARY", "17", "C", true);
    Pair(file, "100", "AcDbDictionary");
    Pair(file, "3", "STANDARD");
    Pair(file, "350", "18");
    Frame(file, "DICTIONARY", "19", "C", true);
    Pair(file, "100", "AcDbDictionary");

    // The default under 340 is the same placeholder F that the entry "Normal" names, so a lookup
    // of an unknown name also ends there. F is written below with E as its owner.
    Frame(file, "ACDBDICTIONARYWDFLT", "E", "C", true);
    Pair(file, "100", "AcDbDictionary");
    Pair(file, "281", "1");
    Pair(file, "3", "Normal");
    Pair(file, "350", "F");
    Pair(file, "100", "AcDbDictionaryWithDefault");
    Pair(file, "340", "F");

    Frame(file, "DICTIONARY", "50", "C", true);
    Pair(file, "100", "AcDbDictionary");
    // First of two passes over the table: the names and handles go into the dictionary here, the
    // XRECORDs behind them follow near the end.
    for (const HeaderRecord& r : kHeaderRecords) {
        Pair(file, "3", r.key);
        Pair(file, "350", r.handle);
    }

    Frame(file, "DICTIONARY", "2B", "C", true);
    Pair(file, "100", "AcDbDictionary");
    Pair(file, "3", "DIMASSOC");
    Pair(file, "350", "2D");
    Pair(file, "3", "HIDETEXT");
    Pair(file, "350", "2C");

    // The columns here are handle, owner and the object pointed back at; handle and owner must
    // match the selfRef rows above.
    const char* const selfRec[][3] = {{"73", "72", "1F"}, {"71", "70", "1B"}};
    for (const auto& x : selfRec) {
        Frame(file, "XRECORD", x[0], x[1], true);
        Pair(file, "100", "AcDbXrecord");
        Pair(file, "340", x[2]);
    }

    Frame(file, "MLINESTYLE", "18", "17", true);
    Pair(file, "100", "AcDbMlineStyle");
    Pair(file, "2", "STANDARD");
    Pair(file, "70", "0");
    Pair(file, "3", "");
    Pair(file, "62", "256");
    Pair(file, "51", "90.0");
    Pair(file, "52", "90.0");
    Pair(file, "71", "2");
    // One element for each offset, 0.5 to either side of the line. The count under 71 above must
    // equal the number of offsets.
    for (const char* offset : {"0.5", "-0.5"}) {
        Pair(file, "49", offset);
        Pair(file, "62", "256");
        Pair(file, "6", "BYLAYER");
    }

    Frame(file, "ACDBPLACEHOLDER", "F", "E", true);

    for (const HeaderRecord& r : kHeaderRecords) {
        Frame(file, "XRECORD", r.handle, "50", true);
        Pair(file, "100", "AcDbXrecord");
        // INSUNITS, for example, puts "4" under 90, while PUCSORGTOP has no code and gets the
        // point 0, 0, 0.
        if (r.code) {
            Pair(file, r.code, r.value);
        } else {
            Pair(file, "10", "0.0");
            Pair(file, "20", "0.0");
            Pair(file, "30", "0.0");
        }
    }

    // Handle and value of each variable: 2D is DIMASSOC with 2, 2C is HIDETEXT with 1, as
    // dictionary 2B lists them.
    const char* const vars[][2] = {{"2D", "2"}, {"2C", "1"}};
    for (const auto& v : vars) {
        Frame(file, "DICTIONARYVAR", v[0], "2B", true);
        Pair(file, "100", "DictionaryVariables");
        Pair(file, "280", "0");
        Pair(file, "1", v[1]);
    }
}
