/*
 * Declares the traverse commands as thin subclasses of one shared command, so that choosing a
 * class chooses the calculation. The subclasses take the same two arguments, the document manager
 * and the record, and add no state or behaviour of their own. Code that needs the traverse dialog
 * gets it typed through the shared class.
 */
#pragma once
// The command object of every traverse: the calculation frame's command with the traverse's
// dialog. The Parts' command classes are this command with their dialog and layout key.

#include "TravDlg.h"
#include "VCmdCalcCmd.h"

class VCadOpsTrav : public VCmdCalcCmd {
public:
    // Taking the pointer as VTravDlg, not as a general panel, is what the cast in GetDlg relies
    // on.
    VCadOpsTrav(VDocMgr* manager, std::unique_ptr<VTravDlg> dlg, VGdbRec* rec, const char* layoutKey);

    // The cast has no run-time check: it holds while the panel is the dialog given to the
    // constructor. The command keeps ownership, so the reference must not outlive it.
    VTravDlg& GetDlg() const { return static_cast<VTravDlg&>(GetPanel()); }
};

class VCadOpsTravC : public VCadOpsTrav {
public:
    VCadOpsTravC(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravJ : public VCadOpsTrav {
public:
    VCadOpsTravJ(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravC3D : public VCadOpsTrav {
public:
    VCadOpsTravC3D(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravJ3D : public VCadOpsTrav {
public:
    VCadOpsTravJ3D(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravO : public VCadOpsTrav {
public:
    VCadOpsTravO(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravR : public VCadOpsTrav {
public:
    VCadOpsTravR(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravRN : public VCadOpsTrav {
public:
    VCadOpsTravRN(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsRTravO : public VCadOpsTrav {
public:
    VCadOpsRTravO(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsRTravP : public VCadOpsTrav {
public:
    VCadOpsRTravP(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsRTravN : public VCadOpsTrav {
public:
    VCadOpsRTravN(VDocMgr* manager, VGdbRec* rec);
};
// The traverses observed by azimuth.
class VCadOpsTravCHA : public VCadOpsTrav {
public:
    VCadOpsTravCHA(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravJHA : public VCadOpsTrav {
public:
    VCadOpsTravJHA(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravOHA : public VCadOpsTrav {
public:
    VCadOpsTravOHA(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravRHA : public VCadOpsTrav {
public:
    VCadOpsTravRHA(VDocMgr* manager, VGdbRec* rec);
};
class VCadOpsTravRNHA : public VCadOpsTrav {
public:
    VCadOpsTravRNHA(VDocMgr* manager, VGdbRec* rec);
};
