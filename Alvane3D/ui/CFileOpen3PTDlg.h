#pragma once
// The file dialog of the point-cloud commands: the system's file dialog with the height filter
// below it (drop points above a maximum height, below a minimum height). The filter is kept per
// user, apart for reading and for writing: read when the object is made, written when it goes,
// also after Cancel.

#include "CString.h"
#include "CWnd.h"
#include "VTypes.h"

#include <QFileDialog>

class QCheckBox;
class VEdit;

class CFileOpen3PTDlg : public QFileDialog, public CWnd {
    Q_OBJECT
public:
    // open 1 an open dialog, 0 a save dialog; filter as "title|pattern|...||".
    CFileOpen3PTDlg(int open, const CString& defExt, const CString& fileName, DWORD flags, const CString& filter,
                    CWnd* parent);
    ~CFileOpen3PTDlg() override;

    void SetTitle(const CString& title);
    // IDOK or IDCANCEL.
    int DoModal();
    CString GetPathName() const { return m_Path; }

    int m_i_flag = 0;
    double m_i_minh = -1000.0;
    double m_i_maxh = 1000.0;

    // The controls, by their ids 32771, 32772 (check boxes), 32774 (maximum), 32775 (minimum).
    QWidget* GetDlgItem(int id) const;

protected:
    void done(int result) override;

private:
    void OnCheck(int bit);
    void TakeEdits();

    int m_Open;
    CString m_Path;
    QCheckBox* m_Check[2] = {nullptr, nullptr};
    VEdit* m_MaxH = nullptr;
    VEdit* m_MinH = nullptr;
};
