#pragma once
// What the image commands share: the status text "[title] instruction", the monitor gate that
// keeps rubber bands off while a dialog or a long step runs, the images taken from the selection
// or picked under the cursor, and the store of new image records as one undo job.

#include "CString.h"
#include "VCadOpsPtCmd.h"

#include <memory>
#include <vector>

class VCImage;
struct VCadPage;
class VDocMgr;
class VGdbRec;
struct VPt;

// Right-button items and ids every image command shares.
constexpr int VIMGCMD_ITEM_BACK = 4;
constexpr int VIMGCMD_ITEM_QUIT = 5;
constexpr UINT VIMGCMD_ID_QUIT = 1;
constexpr UINT VIMGCMD_ID_BACK = 2;
constexpr UINT VIMGCMD_ID_PICKED = 10;
constexpr UINT VIMGCMD_ID_SELECTED = 11;

class VImgCmd : public VCadOpsPtCmd {
public:
    VImgCmd(VDocMgr* manager, const CString& title);

    void Begin() override;
    void End() override;
    UINT GetRButtonMouseMoveCmdID(int item) override;
    CString GetRButtonMouseMoveCmdTitle(int item) override;

    const CString& GetTitle() const { return m_title; }
    int IsMonitorActive() const { return m_monitorActive; }

protected:
    CString GetPrompt() override;
    void DrawRubber(CDC*, const VMatrix&) override {}
    // The instruction after the title; shown at once.
    void SetPrompt(const CString& text);
    // Rubber bands off (and the view's monitor) around dialogs and long steps.
    void MonitorOff();
    void MonitorOn();
    // Undo and redo stay locked while an image is held, so the record cannot go under the command.
    void LockUndo(int on);
    // The first image of the selection, the selection then emptied; null (selection kept) without.
    VCImage* TakeSelectedImage();

private:
    CString m_title;
    CString m_prompt;
    int m_monitorActive = 0;
    int m_undoLocked = 0;
};

// The image records of the manager's selection, in selection order.
std::vector<VCImage*> VImgSelectedImages(VDocMgr* manager);
// Empties the manager's selection.
void VImgClearSelection(VDocMgr* manager);
// Adds the records (user coordinates, bookkeeping set by the caller) to the current group as one
// undo job and redraws them; the stored ones are given, the others stay the caller's. Nothing is
// stored without a current group.
std::vector<VCImage*> VImgAddImages(VDocMgr* manager, const CString& undoTitle,
                                    std::vector<std::unique_ptr<VCImage>>* images);
// The natural size of the record's bitmap in millimetres from its resolution; 0 without pixels.
int VImgNaturalSize(VCImage* image, double* width, double* height);
// A record of the file's pixels with the page's current attributes, linked to the file and standing
// at its natural size at the origin, framed and blended as those attributes say. Null when the file
// does not decode.
std::unique_ptr<VCImage> VImgReadNew(VCadPage* page, const CString& path);
