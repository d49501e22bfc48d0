#pragma once
// The window behind VCadZahyoSelDlg: the list of a point table's points and its grid.

#include "VCadZahyoSelDlgBase.h"

class SelZahyoDlg;
class VCadZahyo;

class SelZahyoList : public VCadZahyoSelList {
public:
    explicit SelZahyoList(SelZahyoDlg* dlg, QWidget* parent = nullptr);

    SelZahyoDlg* m_pDlg;
};

class SelZahyoDlg : public VCadZahyoSelDlgBase {
    Q_OBJECT
public:
    explicit SelZahyoDlg(CWnd* parent);
    ~SelZahyoDlg() override;

    // Lists every point record of the table, in its order, skipping empty slots.
    void SetZahyo(VCadZahyo* points);

    SelZahyoList* m_List = nullptr;
    VCadZahyo* m_pZahyo = nullptr;

protected:
    VCadZahyoSelList* MakeList(QWidget* parent) override;
};
