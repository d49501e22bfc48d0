#pragma once
// A parcel element of the benchmarks' own, holding its SIMA rows in a vector, so that SIMA output
// can be timed without a calculation's dialog or stored record around it.

#include "VSimaArea.h"
#include "VSurvCompElm.h"

#include <vector>

class BenchArea : public VSurvCompElm, public VSimaArea {
public:
    unsigned int GetID() override { return 252; }
    CString GetSimaTitle() const override { return title; }
    void SetSimaTitle(const CString& t) override { title = t; }
    int GetSimaRowNum() const override { return static_cast<int>(rows.size()); }
    VSimaAreaRow GetSimaRow(int i) const override { return rows[static_cast<size_t>(i)]; }
    void AddSimaRow(const VSimaAreaRow& r) override { rows.push_back(r); }
    CString title = "区画";
    std::vector<VSimaAreaRow> rows;
};
