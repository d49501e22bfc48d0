#pragma once
// The image record: a raster image placed by a rotated rectangle. It owns the decoded bitmap with
// the private file that backs it, an optional drawing area that limits what is shown, its display
// parameters, and a reduced display copy drawn when the image is shown much smaller than its
// pixels. Its stored form embeds the image file itself.

#include "CVGdbApp.h"
#include "VCElm.h"
#include "VCImagePrm.h"

#include <QImage>

#include <memory>

class CPoint;
class VGMatrix;
class VImageBitmap;
class VRectAng;

// Record flag: no reduced display copy is built for the record while it is set.
constexpr DWORD VCIMAGE_FLAG_NOREDUCE = 0x10000;

// Bits of the mode byte of VCImage::DrawImage.
constexpr BYTE VCIMAGEDRAW_INVERT = 0x01;  // 1-bit images black and white exchanged
constexpr BYTE VCIMAGEDRAW_MONO = 0x02;    // 1-bit images black and white; no replacements
constexpr BYTE VCIMAGEDRAW_NOFRAME = 0x04; // no frame after the image
constexpr BYTE VCIMAGEDRAW_ALPHA = 0x08;   // the transparent range applied
constexpr BYTE VCIMAGEDRAW_FAST = 0x10;    // screens: nearest pixel, the reduced copy
constexpr BYTE VCIMAGEDRAW_REDUCE = 0x20;  // mapped output: the reduced copy for big images

// Drawn beside the frame of an image that the drawing's decode budget left undecoded.
constexpr const char* kVCImageOverBudgetText = "大きすぎて表示できない画像";

class VCImage : public VCElm {
public:
    static constexpr std::int32_t kTag = 33003;
    static constexpr std::int32_t kTagV1 = 33001;
    static constexpr std::int32_t kTagV2 = 33002;

    VCImage();
    ~VCImage() override;

    // mode 1: a 1-bit indexed bitmap (black, white); otherwise 24-bit RGB. 1 when it was made.
    int NewImage(unsigned width, unsigned height, int mode);
    // Loads a copy of the file; 0, with no bitmap and no file left, when it does not decode.
    int ReadImage(const CString& path);
    // Encodes the bitmap into a file, the encoder chosen by the extension.
    int SaveImage(const CString& path) const;
    // After the pixels changed: drops the reduced copy and rewrites the backing file.
    int ResetImageData();
    // mode 1 rebuilds the reduced copy (for a 1-bit image its palette colours become the
    // replacement colours); always 0.
    int ResetImagePrm(int mode);
    int SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    unsigned GetWidth() const;
    unsigned GetHeight() const;
    int GetDpiX() const;
    int GetDpiY() const;
    int GetBitsPixel() const;

    // The bitmap object (a VImageBitmap), still the record's; may be null.
    void* GetBitmap();
    // Takes bitmap as the in-memory bitmap; gives the previous one to the caller, except a
    // file-backed one, which is deleted with its file (null is returned then).
    void* AttachBitmap(void* bitmap);
    void* DetachBitmap();

    const VShape* GetDrawArea() const;
    // Takes ownership; change 16 (no redraw) under an open undo job.
    void SetDrawArea(VShape* area);
    const VCImagePrm* GetImagePrm() const;
    // Takes ownership; change 17 under an open undo job.
    void SetImagePrm(VCImagePrm* prm);
    // Only a rotated rectangle or null; anything else gives 0 and stays the caller's.
    int SetVShape(VShape* shape) override;

    // Paper coordinates to pixels of the bitmap: the placing rectangle's upper-left corner in its
    // own frame goes to (0, 0), the opposite one to (width, height). 0 without bitmap.
    int GetPToImageMat(const VGMatrix* userToPaper, VMatrix* out) const;

    void Draw(CDC* dc, const VMatrix* toDevice) const override;
    virtual void DrawImage(CDC* dc, const VMatrix& paperToDevice, BYTE mode) const;

    // The reduced display copy, null until it is built.
    const QImage* GetReducedImage() const { return m_reduced.get(); }

    VGdbRec* Clone() const override;
    VGdbRect GetRect() const override;
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    VGDBID GetID() const override { return VGDBID_IMAGE; }
    void InitDefCopy(VGdbRec* target) const override;
    void SetNoRec(int on) override;
    void* ChgUndoPtr(WORD code, void* value) override;
    // 1 when the drawing's decode budget left the pixels undecoded: drawn as the frame only.
    int IsOverBudget() const;

private:
    const QImage* Pixels() const;
    void DropBitmap();
    // The placing rectangle, or null when the shape is missing or of another kind.
    const VRectAng* Place() const;
    // Builds the reduced copy from the bitmap; the display parameters are left as they are.
    void MakeReduced() const;
    int GetPToImageMat(const VGMatrix* userToPaper, VMatrix* out, int width, int height) const;

    std::unique_ptr<VImageBitmap> m_bmp;
    // A cache of the drawing, built on demand by const drawing.
    mutable std::unique_ptr<QImage> m_reduced;
    std::unique_ptr<VShape> m_area;
    std::unique_ptr<VCImagePrm> m_prm;
};

// An image record owning shape; with attributes it gets a copy of them and default display
// parameters.
VCImage* VCImageClone(VShape* shape, const VCElmAttr* attr);

// Lines and points drawn into the bitmap's pixels with an opaque pen of width pixels; 0 without
// bitmap, else 1.
int VCImageDrawLine(VCImage* image, const CPoint& p1, const CPoint& p2, int width, COLORREF color);
int VCImageDrawPt(VCImage* image, const CPoint& p, int width, COLORREF color);
int VCImageDrawPolyline(VCImage* image, int count, const CPoint* points, int width, COLORREF color);

// The message for a file that ReadImage refused, for the command that shows it: missing,
// unreadable, damaged or of a kind no decoder knows, or not copied to the temporary folder.
CString VCImageReadErrorText(const CString& path);

// The size of the reduced display copy of an image, or 0 when it gets none.
int VCImageReducedSize(unsigned width, unsigned height, int bitsPixel, unsigned* outWidth, unsigned* outHeight);

// Frees a change value of codes 15 to 17 that the undo history lets go.
void VCImageDelUndoValue(WORD code, void* value);
