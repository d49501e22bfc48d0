#pragma once
// The coordinate-method area records as the SIMA reader and writers see them, so that parcels read
// from a file become real area records and stored ones can be written as parcels.

#include "MenZData.h"
#include "MenZRData.h"
#include "VSimaArea.h"

template <class Base> class MenZSimaArea : public Base, public VSimaArea {
public:
    CString GetSimaTitle() const override { return this->Name; }
    void SetSimaTitle(const CString& title) override { this->Name = title; }
    int GetSimaRowNum() const override { return this->GetRecNum(); }
    VSimaAreaRow GetSimaRow(int i) const override;
    void AddSimaRow(const VSimaAreaRow& row) override;
    CString SimaRowsDone() override { return this->ReCalcMen() ? CString() : this->CrossText(); }
};

using MenZSimaData = MenZSimaArea<MenZData>;
using MenZRSimaData = MenZSimaArea<MenZRData>;

// A new area element of type 252 or 293 that is also a VSimaArea; null for any other type.
VSurvCompElm* MenZMakeSimaArea(unsigned int id);
// Installs MenZMakeSimaArea as the SIMA reader's maker.
void MenZInstallSimaArea();
