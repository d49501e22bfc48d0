#pragma once
// A working copy of an image record shown in the record's place while a command changes its
// pixels: the held record is hidden, the copy drawn instead, and on commit the copy replaces the
// record in one undo job; discarding shows the record again unchanged.

#include "CString.h"

#include <memory>

class VCImage;
class VDocMgr;
class VImageBitmap;

class VImgWorkCopy {
public:
    VImgWorkCopy() = default;
    VImgWorkCopy(const VImgWorkCopy&) = delete;
    VImgWorkCopy& operator=(const VImgWorkCopy&) = delete;
    // A copy still shown is unlinked and deleted; the held record is not touched, since it may be
    // gone with its document by then.
    ~VImgWorkCopy();

    // Hides held and shows a clone of it right after it; 0 (and nothing shown) when held is in no
    // record list. A copy shown already stays.
    int Show(VCImage* held);
    // The copy shows bitmap, with the held record's resolution and palette; 0 without a copy.
    int Adopt(std::unique_ptr<VImageBitmap> bitmap);
    // The copy replaces the held record in one undo job titled title and is given back (stored);
    // null, with nothing changed, without a copy, its bitmap or a document.
    VCImage* Commit(VDocMgr* manager, const CString& title);
    // The copy goes and the held record is shown again.
    void Discard();

    VCImage* Get() const { return m_work; }
    VCImage* Held() const { return m_held; }

private:
    void Drop();

    VCImage* m_held = nullptr;
    VCImage* m_work = nullptr;
};
