#pragma once
// Wildcard matching of point names: '#' any one character, '*' any run, '~' a numbered range
// (P1~20), ',' between patterns. The four characters are process-wide and read at every use.

#include "CString.h"

#include <memory>

void VWCSetOneStr(char c);
void VWCSetStr(char c);
void VWCSetRange(char c);
void VWCSetDivi(char c);
// The character of a numbered range as now set.
char VWCGetRange();
// The character between patterns as now set.
char VWCGetDivi();
// 1 when the text holds any of the four wildcard characters.
int VWCIsStringEX(const CString& text);
// Adds add to the number that ends the name (zero padding is lost); 0 when there is none or the
// result would be negative, and the name is then left as it was.
int VWCStrNoPlus(CString* name, int add);

// One name pattern.
class VWildCardStr {
public:
    VWildCardStr();
    virtual ~VWildCardStr();
    VWildCardStr(const VWildCardStr&) = delete;
    VWildCardStr& operator=(const VWildCardStr&) = delete;

    void Init();
    int SetData(const CString& text);
    int IsOK() const;
    const CString& GetData() const;
    int IsWCOk(const CString& name) const;

private:
    struct State;
    std::unique_ptr<State> m_p;
};

// One numbered-name range, which can also be walked (DoTop, GetText, DoNext) to give its names.
class VWildCardNo {
public:
    VWildCardNo();
    virtual ~VWildCardNo();
    VWildCardNo(const VWildCardNo&) = delete;
    VWildCardNo& operator=(const VWildCardNo&) = delete;

    void Init();
    int SetData(const CString& text);
    int IsOK() const;
    const CString& GetData() const;
    const CString& GetTopStr() const;
    const CString& GetLastStr() const;
    int GetStartNo() const;
    int GetEndNo() const;
    int GetNo() const;
    int GetCnt() const;
    int IsWCOk(const CString& name) const;
    int IsWCOk(int number) const;
    // The walking position is not part of the range, so walking counts as reading.
    int DoTop() const;
    int DoNext() const;
    int GetText(CString& out) const;

private:
    struct State;
    std::unique_ptr<State> m_p;
};

// A list of items separated by the divider, each read both as a pattern and as a range.
class VWildCard {
public:
    VWildCard();
    virtual ~VWildCard();
    VWildCard(const VWildCard&) = delete;
    VWildCard& operator=(const VWildCard&) = delete;

    void Init();
    int SetData(const CString& text);
    int IsOK() const;
    const CString& GetData() const;
    const CString& GetData(int i) const;
    int GetWCradCnt() const;
    int IsStrData(int i) const;
    VWildCardStr* GetWCrad(int i);
    VWildCardNo* GetNoWCrad(int i);
    int IsWCOk(const CString& name) const;
    int IsWCOk(int number) const;

private:
    struct State;
    std::unique_ptr<State> m_p;
};
