#pragma once
// A grid over a small table of strings, as the calculation lists derive theirs: column 0 the
// fixed row number, 1 a name (text), 2 an integer 0..100, 3 a distance (0..1000, 3 decimals),
// 4 a choice from a plain drop-down list. Hooks that report row work are logged.

#include "VEditList.h"

#include <map>
#include <string>
#include <vector>

class TestGrid : public VEditList {
public:
    explicit TestGrid(QWidget* parent = nullptr) : VEditList(parent)
    {
        AddItem("No", 40, LVCFMT_LEFT);
        AddItem("点名", 80, LVCFMT_LEFT);
        AddItem("回数", 50, LVCFMT_RIGHT);
        AddItem("距離", 80, LVCFMT_RIGHT);
        AddItem("種別", 60, LVCFMT_LEFT);
    }

    std::vector<std::string> log;
    bool logSelect = false;
    std::vector<std::vector<std::string>> cells;
    std::map<int, int> drawModes{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}};
    std::map<int, int> editModes{{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 3}};
    int acceptInt = 1;
    int insertAllowed = 1;

    std::string& Cell(int row, int column)
    {
        if (row >= static_cast<int>(cells.size())) cells.resize(static_cast<size_t>(row) + 1);
        auto& r = cells[static_cast<size_t>(row)];
        if (column >= static_cast<int>(r.size())) r.resize(static_cast<size_t>(column) + 1);
        return r[static_cast<size_t>(column)];
    }
    void Log(const std::string& s) { log.push_back(s); }
    static std::string Call(const char* name, int a) { return std::string(name) + "(" + std::to_string(a) + ")"; }
    static std::string Call(const char* name, int a, int b)
    {
        return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    }

    int GetItemDrawMode(int, int column) override { return drawModes[column]; }
    int GetItemEditMode(int, int column) override { return editModes[column]; }
    void GetItemText(int row, int column, CString& text) override
    {
        text = column == 0 ? CString(std::to_string(row + 1)) : CString(Cell(row, column));
    }
    int SetItemText(int row, int column, const CString& text) override
    {
        Cell(row, column) = text.str();
        Log(Call("SetItemText", row, column) + "=" + text.str());
        return 1;
    }
    void GetItemIntMinMax(int, int, int& minimum, int& maximum) override
    {
        minimum = 0;
        maximum = 100;
    }
    void GetItemInt(int row, int column, int& value) override { value = std::atoi(Cell(row, column).c_str()); }
    int SetItemInt(int row, int column, int value) override
    {
        Log(Call("SetItemInt", row, column) + "=" + std::to_string(value));
        if (acceptInt) Cell(row, column) = std::to_string(value);
        return acceptInt;
    }
    void GetItemDblMinMax(int, int, double& minimum, double& maximum, int& digits, int& round) override
    {
        minimum = 0;
        maximum = 1000;
        digits = 3;
        round = -1;
    }
    void GetItemDbl(int row, int column, double& value) override { value = std::atof(Cell(row, column).c_str()); }
    int SetItemDbl(int row, int column, const double& value) override
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f", value);
        Cell(row, column) = buf;
        Log(Call("SetItemDbl", row, column) + "=" + buf);
        return 1;
    }
    int GetItemSelModeNum(int, int) override { return 3; }
    void GetItemSelModeString(int, int, int entry, CString& text) override
    {
        static const char* names[] = {"境界", "道路", "水路"};
        text = names[entry];
    }
    void GetItemSelIdx(int row, int column, int& entry) override { entry = std::atoi(Cell(row, column).c_str()); }
    int SetItemSelIdx(int row, int column, int entry) override
    {
        Cell(row, column) = std::to_string(entry);
        Log(Call("SetItemSelIdx", row, column) + "=" + std::to_string(entry));
        return 1;
    }
    void GetClipboardItem(int row, int column, CString& text) override
    {
        text = column == 0 ? CString(std::to_string(row + 1)) : CString(Cell(row, column));
    }
    void SetClipboardItem(int row, int column, const CString& text) override
    {
        Cell(row, column) = text.str();
        Log(Call("Paste", row, column) + "=" + text.str());
    }
    void InitRec(int row) override
    {
        Log(Call("InitRec", row));
        Cell(row, 4) = "0";
        for (int c = 1; c < 4; ++c) Cell(row, c).clear();
    }
    void InitCol(int row, int column) override
    {
        Log(Call("InitCol", row, column));
        Cell(row, column).clear();
    }
    void MoveRec(int to, int from) override
    {
        Log(Call("MoveRec", to, from));
        for (int c = 0; c < 5; ++c) Cell(to, c) = Cell(from, c);
    }
    int DelRec(int row, int count) override
    {
        Log(Call("DelRec", row, count));
        return VEditList::DelRec(row, count);
    }
    int IsInsert() override { return insertAllowed; }
    void ChgSelect(int row, int selected) override
    {
        if (logSelect) Log(Call("ChgSelect", row, selected));
    }
    void LClick(int row, int column) override { Log(Call("LClick", row, column)); }
    void LDblClick(int row, int column) override { Log(Call("LDblClick", row, column)); }
    void RClick(int row, int column) override { Log(Call("RClick", row, column)); }
    void ReturnClick(int row, int column) override { Log(Call("ReturnClick", row, column)); }
    void TClick(int column) override { Log(Call("TClick", column)); }
    void VListJobStart(int job) override { Log(Call("JobStart", job)); }
    void VListJobEnd(int job) override { Log(Call("JobEnd", job)); }

    // Reaches the protected body for the tests of row work.
    using VEditList::GetItemAllText;
    using VEditList::ShowCombo;
    using VEditList::ShowEdit;
};
