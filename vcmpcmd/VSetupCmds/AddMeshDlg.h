#pragma once
// The mesh sheet dialog: every field of the mesh parameters, their save and load as parameter
// files, and the choice of the paper or a rectangle as the area.

#include "VCadMeshPrm.h"
#include "VSetupDlg.h"

#include <memory>

class VCadAttrButtonTheme;
class VGdbAttr;

constexpr int ADDMESH_CANCEL = -1;
constexpr int ADDMESH_PAPER = 0;
constexpr int ADDMESH_RECT = 1;
constexpr int ADDMESH_BTN_PAPER = 27015;
constexpr int ADDMESH_BTN_RECT = 27019;
constexpr int ADDMESH_BTN_SAVE = 25006;
constexpr int ADDMESH_BTN_OPEN = 25004;

class AddMeshDlg : public VSetupDlg {
    Q_OBJECT
public:
    AddMeshDlg(const VGdbAttr* attr, VCadMeshPrm* prm, CWnd* parent);
    ~AddMeshDlg() override;

    void SetMeshPrm(const VCadMeshPrm& prm);
    void GetMeshPrm(VCadMeshPrm* prm);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id) override;
    bool Accept() override;

private:
    void EnableTonboCtrls();
    void EnableHige();

    const VGdbAttr* m_attr;
    VCadMeshPrm* m_prm;
    int m_layers[5] = {};
    std::unique_ptr<VCadAttrButtonTheme> m_themes[5];
};

// -1 cancelled, 0 the paper, 1 a rectangle; the block takes the dialog's values unless cancelled.
int RunAddMeshDlg(const VGdbAttr* attr, VCadMeshPrm* prm, CWnd* parent);

// Ask for a file and write or read the whole parameter file, with the failure messages; the folder
// memory is the one of the figure-condition files.
int SaveMeshPrmFile(const VCadMeshPrm* prm, CWnd* parent);
int LoadMeshPrmFile(VCadMeshPrm* prm, CWnd* parent);
