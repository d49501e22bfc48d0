#pragma once
// How the text commands find their texts: the texts of the selection, and the first text within
// the pick aperture, searched among texts only.

class VCBuff;
class VDocMgr;
class VGdbRec;
class VRect;
class VString;
struct VPt;

// The text of an element record holding one; null for anything else.
const VString* VTextOf(const VGdbRec* rec);
// Appends the selection's text records in selection order (mode as VCBuff::Add); the count added.
int VTextSelTexts(VDocMgr* manager, VCBuff* out);
// The first text record within the aperture at the paper point; extraFlags are search flags
// switched on for this pick. Null when none.
VGdbRec* VTextPickText(VDocMgr* manager, const VPt& paper, unsigned short extraFlags = 0);
// The union of the listed records' boxes; false when none has one.
bool VTextListRect(VDocMgr* manager, const VCBuff& list, VRect* out);
// Repaints the union of the two boxes (each may be missing) and updates the display area.
void VTextRedraw(VDocMgr* manager, bool hasBefore, const VRect& before, bool hasAfter, const VRect& after);

// Bit 1 of the manager's lock word while the text commands change picked records; the word is
// given back as it was.
class VTextLock {
public:
    explicit VTextLock(VDocMgr* manager);
    VTextLock(const VTextLock&) = delete;
    VTextLock& operator=(const VTextLock&) = delete;
    ~VTextLock();

private:
    VDocMgr* m_manager;
    unsigned int m_saved = 0;
};
