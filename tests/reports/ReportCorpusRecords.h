#pragma once
// The stored records of the report corpus (tests/data/reports/records, one "id variant name
// block" line each, name and block in hex) and the document that reads them through the
// calculations' plug-ins, as a drawing reads its calc works back.

#include "VCadCalcGrp.h"
#include "VGdbTbl.h"
#include "VSurvCompCalcDocFixture.h"
#include "VSurvCompElm.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

// One document whose only page carries the calculation storage, under a manager that knows the
// calculation commands the build ships.
struct CorpusDoc : VSurvCompCalcDoc {
    CorpusDoc() : VSurvCompCalcDoc(ALVANE_BIN_DIR) {}
};

// A stored calculation: its command, the variant's name, the record's name and its block.
struct Record {
    UINT id = 0;
    std::string variant;
    std::string name;
    std::vector<BYTE> block;
};

inline std::vector<BYTE> FromHex(const std::string& hex)
{
    std::vector<BYTE> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

inline std::string Folder() { return ALVANE_REPORT_CORPUS; }

// Every record line of the files in records/, in file and line order.
inline std::vector<Record> ReadRecords()
{
    std::vector<Record> out;
    const QString dir = QString::fromStdString(Folder() + "/records");
    QStringList files = QDir(dir).entryList({"*.txt"}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(dir + "/" + name);
        if (!f.open(QIODevice::ReadOnly)) continue;
        std::istringstream in(f.readAll().toStdString());
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#') continue;
            std::istringstream fields(line);
            Record r;
            std::string name, hex;
            fields >> r.id >> r.variant >> name >> hex;
            const std::vector<BYTE> n = FromHex(name == "-" ? std::string() : name);
            r.name.assign(n.begin(), n.end());
            r.block = FromHex(hex == "-" ? std::string() : hex);
            out.push_back(r);
        }
    }
    return out;
}

// Reads the record into the element as a reopened calc work is read; 1 when it took it.
inline bool ReadInto(VSurvCompElm& e, const Record& r)
{
    std::unique_ptr<VCParts> rec(VCPartsClone());
    rec->SetName(CString(r.name.c_str()));
    if (!r.block.empty()) rec->SetUserData(VCALC_KEY_DATA, r.block.data(), static_cast<DWORD>(r.block.size()));
    return e.GetVGdbRecCalcData(rec.get()) == 1;
}
