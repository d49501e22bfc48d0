#pragma once
// The trapezoid correction's modeless dialog: an offset in pixels for each coordinate of the four
// corners, each a scroll bar and a number box, the preview switch and the reset.

#include "VImgValueBar.h"
#include "VImgValueDlg.h"

class VDocMgr;

// Shared by the command and its dialog; the offsets x1, y1 (upper left), x2, y2 (upper right),
// x3, y3 (lower left), x4, y4 (lower right), x to the right and y downward.
struct Chg4HoseiData {
    VDocMgr* man = nullptr;
    int Chg4HoseiX1 = 0, Chg4HoseiY1 = 0;
    int Chg4HoseiX2 = 0, Chg4HoseiY2 = 0;
    int Chg4HoseiX3 = 0, Chg4HoseiY3 = 0;
    int Chg4HoseiX4 = 0, Chg4HoseiY4 = 0;
    int IsDispSw = 1;
    int* Offset(int i);
};

// The scroll bar and number box of each offset, in the order of the block.
constexpr int kChg4HoseiBars[8] = {21013, 21015, 21018, 21019, 21022, 21023, 21026, 21027};
constexpr int kChg4HoseiBoxes[8] = {21014, 21016, 21017, 21020, 21021, 21024, 21025, 21028};

class Chg4HoseiDlg : public VImgValueDlg {
    Q_OBJECT
public:
    Chg4HoseiDlg(Chg4HoseiData* data, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override;
    void Reset() override;

private:
    Chg4HoseiData* m_data;
    VImgValueBar m_bars[8];
};
