#pragma once
// The chooser among several stored points near a click: a modal list of the candidate point
// records (number, name, X, Y, height) that gives back the rows the user chose.

#include "VCBuff.h"
#include "VCadZahyoSelDlgBase.h"
#include "VTypes.h"

#include <memory>

class CWnd;
class VDocMgr;
class SelZahyoBuffDlg;

class VCadZahyoSelBuffDlg {
public:
    VCadZahyoSelBuffDlg();
    VCadZahyoSelBuffDlg(const VCadZahyoSelBuffDlg&) = delete;
    VCadZahyoSelBuffDlg& operator=(const VCadZahyoSelBuffDlg&) = delete;
    virtual ~VCadZahyoSelBuffDlg();

    // 1 when confirmed with OK (also with no row chosen); 0 when there was nothing to choose
    // from or the user cancelled.
    int DoModal(VDocMgr* man, VCBuff* candidates, CWnd* parent);
    int GetSelNum() const;
    // A position in the candidates list; -1 out of range.
    int GetSelIdx(int i) const;

private:
    int m_SelNum = 0;
    std::unique_ptr<int[]> m_pSel;
};

// The grid of the chooser.
class SelZahyoBuffList : public VCadZahyoSelList {
public:
    explicit SelZahyoBuffList(SelZahyoBuffDlg* dlg, QWidget* parent = nullptr);

    SelZahyoBuffDlg* m_pDlg;
};

class SelZahyoBuffDlg : public VCadZahyoSelDlgBase {
    Q_OBJECT
public:
    explicit SelZahyoBuffDlg(CWnd* parent);
    ~SelZahyoBuffDlg() override;

    VCBuff* m_pSrcBuff = nullptr;
    SelZahyoBuffList* m_List = nullptr;

protected:
    VCadZahyoSelList* MakeList(QWidget* parent) override;
};
