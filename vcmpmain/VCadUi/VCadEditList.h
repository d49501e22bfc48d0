#pragma once
// The editable grid of the system's dialogs: the grid of the controls library with its column
// widths remembered per user (section = the grid's key, entry "Size", values "no1", "no2", ...)
// and its colours taken from the shared dialog background at every paint.

#include "CString.h"
#include "VEditList.h"

#include <memory>

struct VCadEditListColPrm {
    CString title;
    int width = 50;
};

class VCadEditList : public VEditList {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VCadEditList)
public:
    explicit VCadEditList(QWidget* parent = nullptr);
    ~VCadEditList() override;

    // Once, after the grid exists: row height, then the columns with their stored widths. cols is
    // an array of nCols made with new[]; the grid owns it from here on.
    void InitVCadEditList(const CString& key, int nCols, VCadEditListColPrm* cols, int rowHeight);
    // Before the grid goes: stores the columns' current widths.
    void EndVCadEditList();

    int GetBackColor(int index, COLORREF* colour) override;
    int GetItemBackColor(int row, int column, COLORREF* colour) override;

    const CString& GetKey() const { return m_Key; }
    int GetColNum() const { return m_ColNum; }
    const VCadEditListColPrm* GetColPrm(int column) const;

protected:
    CString m_Key;
    int m_ColNum = 0;
    std::unique_ptr<VCadEditListColPrm[]> m_pColPrm;
};

// The settings entry and value name of column i (from 0).
constexpr const char* VCADEDITLIST_ENTRY = "Size";
CString VCadEditListValueName(int column);
