#pragma once
// The point chooser of the calculation panels: a modal list of every point of a page's point
// table (number, name, X, Y, height) that keeps the point numbers of the points the user chose.

#include <memory>

class CWnd;
class VCadZahyo;
class VDocMgr;

class VCadZahyoSelDlg {
public:
    VCadZahyoSelDlg();
    VCadZahyoSelDlg(const VCadZahyoSelDlg&) = delete;
    VCadZahyoSelDlg& operator=(const VCadZahyoSelDlg&) = delete;
    virtual ~VCadZahyoSelDlg();

    // ptNo: the point the cursor starts on (-1 none); singleSelect 1 allows one row only. 1 when
    // closed with OK (also with no row chosen); 0 on Cancel or when the table has no point, which
    // is reported in a box owned by parent when one is given.
    int SelDialog(VDocMgr* manager, VCadZahyo* points, int ptNo, int singleSelect, CWnd* parent);
    int GetSelCnt() const;
    // The point number of chosen point i, in the grid's selection order; 0 out of range and for a
    // point stored without a number.
    int GetSelPtNo(int i) const;

private:
    struct Result;
    std::unique_ptr<Result> m_p;
};
