#pragma once
// The base of the intersection calculations' elements: the calculation's name, the document's
// number texts, the stored block "計算DATA" (version 1) and the figures. Each calculation states its
// figure once as figure parts; the frame draws the figure of the stored record (also the dialog's
// preview) and the print figure from them.

#include "CString.h"
#include "CrossRec.h"
#include "VCalcFig.h"
#include "VFileFields.h"
#include "VPt.h"
#include "VSurvCompFigElm.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

// Calculation types and command ids of the intersection calculations.
enum : unsigned int {
    CROSS_ID_LL = 241,
    CROSS_ID_LC = 242,
    CROSS_ID_CC = 243,
    CROSS_ID_CLOL = 244,
    CROSS_ID_CLOC = 245,
    CROSS_ID_LL2 = 259,
    CROSS_ID_LC2 = 260,
    CROSS_ID_CC2 = 261,
};

class VCrossData : public VSurvCompFigElm {
public:
    // The print list names a calculation as its command does, a chained one as the single one.
    CString GetPrintListTitle() override { return GetCalcName(); }

    // An input changed: the results no longer hold.
    virtual void Invalidate() = 0;

protected:
    // The record takes the title and the block; the block is version 1 followed by write's bytes.
    int WriteData(VGdbRec* rec, const std::function<int(CFile*)>& write);
    // Version 1 only; read must take every field it needs or fail. The title comes with success.
    int ReadData(const VGdbRec* rec, const std::function<int(CFile*)>& read);
    // A block of n fixed rows, each by its row field list: read into copies that replace the rows
    // only when all of them were read.
    template <class Row> int WriteRows(VGdbRec* rec, const Row* rows, int n)
    {
        return WriteData(
            rec, [&](CFile* f) { return VFileFieldWriter{f}.Each(rows, static_cast<size_t>(n), VCrossRowList()); });
    }
    template <class Row> int ReadRows(const VGdbRec* rec, Row* rows, int n)
    {
        return ReadData(rec, [&](CFile* f) {
            std::vector<Row> read(rows, rows + n);
            if (!VFileFieldReader{f}.Each(read.data(), read.size(), VCrossRowList())) return 0;
            std::copy(read.begin(), read.end(), rows);
            return 1;
        });
    }
};
