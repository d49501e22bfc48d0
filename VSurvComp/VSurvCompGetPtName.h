#pragma once
// What the user typed into a point-name field, turned into (point number, point name) results
// over a point table: a plain name gives one result (number 0 when no point bears it), a text
// with wildcard characters the names of a numbered range (mode 0; a text without the range
// character is a plain name) or the points whose names match the pattern (mode 1).

#include "CString.h"
#include "VTypes.h"

#include <memory>

class VCadZahyo;

class VSurvCompGetPtName {
public:
    VSurvCompGetPtName();
    VSurvCompGetPtName(const VSurvCompGetPtName&) = delete;
    VSurvCompGetPtName& operator=(const VSurvCompGetPtName&) = delete;
    virtual ~VSurvCompGetPtName();

    // Binds the table (not owned); results found so far stay.
    void Init(VCadZahyo* table);
    void Clear();
    // Appends the results for text; earlier results stay. Nothing without a bound table.
    void SrchPtName(const CString& text, BYTE mode);
    // At most limit results from one text from here on (0, the default: any number): a text that
    // names more, by a numbered range or a pattern over the table, appends none, which IsTooMany
    // then tells. A range is judged by its count before a name of it is looked up.
    void SetLimit(int limit);
    // Whether the last SrchPtName's text named more than the limit.
    bool IsTooMany() const;

    int GetNum() const;
    // 0 out of range, and for a name no stored point bears.
    UINT GetPtNo(int i) const;
    // Empty out of range.
    CString GetName(int i) const;

private:
    struct Data;
    std::unique_ptr<Data> m_p;
};
