#pragma once
// The embedded-object record: a document of another application shown in a placing rectangle.
// An embedded object is the bytes of the file it was made from, with the file's name and the
// object's extent; a linked object is the file's path. It draws as its picture where the bytes
// are an image, else as a frame with the file's name, and it opens in the desktop's application
// for its kind of file.

#include "CRect.h"
#include "CSize.h"
#include "CString.h"
#include "VCElm.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class CWnd;
class VCOle;
class VRect;
struct VPt;

// Aspects an object is drawn in.
constexpr int VOLE_ASPECT_CONTENT = 1;
constexpr int VOLE_ASPECT_ICON = 4;

// The container document of one record.
class VOleDocument {
public:
    explicit VOleDocument(VCOle* owner = nullptr) : m_owner(owner) {}
    // The document's own flag; the items are not consulted.
    int IsModified() const { return m_modified; }
    void SetModifiedFlag(int modified = 1) { m_modified = modified ? 1 : 0; }
    int OnNewDocument() { return 1; }
    VCOle* GetOwner() const { return m_owner; }

private:
    VCOle* m_owner = nullptr;
    int m_modified = 0;
};

// The object itself.
class VOleClientItem {
public:
    VOleClientItem(VOleDocument* doc, VCOle* owner) : m_doc(doc), m_owner(owner) {}

    // Embeds a copy of the file's bytes, or links to the file; 0 when it cannot be read.
    int CreateFromFile(const CString& path, int link);
    std::unique_ptr<VOleClientItem> Clone(VOleDocument* doc, VCOle* owner) const;
    // The item's stored form, and an item made from one (null when it is damaged).
    QByteArray Serialize() const;
    static std::unique_ptr<VOleClientItem> Load(const QByteArray& bytes, VOleDocument* doc, VCOle* owner);

    // In hundredths of a millimetre.
    CSize GetExtent() const { return m_extent; }
    void SetExtent(const CSize& extent) { m_extent = extent; }
    int GetDrawAspect() const { return m_aspect; }
    void SetDrawAspect(int aspect) { m_aspect = aspect; }
    int IsLinked() const { return m_link; }
    // The file the object was made from (its path for a link); its name alone.
    const CString& GetPath() const { return m_path; }
    CString GetName() const;
    const QByteArray& GetData() const { return m_data; }
    // The picture the object shows, null when it has none.
    const QImage& GetImage() const;

    void Draw(CDC* dc, const CRect& rect) const;
    // Hands the object to the desktop; 0 for files that could run as programs or that are gone.
    int Open() const;
    void CopyToClipboard(int includeLink) const;
    // What the server reports: the tree's windows hear of the changed record.
    void OnChange();

private:
    void LoadPicture() const;

    // The container the item was made on, as an item of the platform's keeps it; no call of the
    // item's needs it yet.
    [[maybe_unused]] VOleDocument* m_doc = nullptr;
    VCOle* m_owner = nullptr;
    int m_link = 0;
    int m_aspect = VOLE_ASPECT_CONTENT;
    CSize m_extent;
    CString m_path;
    QByteArray m_data;
    // The picture is a cache: a linked file is read on first use, not when the record is read.
    mutable QImage m_image;
    mutable bool m_linkPending = false;
};

class VCOle : public VCElm {
public:
    static constexpr std::int32_t kTag = 34001;

    VCOle();
    ~VCOle() override;

    // Only a rectangle or null; with an item, the item's extent follows the rectangle's size.
    int SetVShape(VShape* shape) override;
    // From a file the user chooses, embedded and drawn as content.
    int CreateOle(const VPt& pos, CWnd* parent);
    int CreateOle(const VPt& pos, const CString& path, int link, int asContent);
    int CreateOle(const VRect& rect, CWnd* parent);
    int CreateOle(const VRect& rect, const CString& path, int link, int asContent);
    // Opens the object in the desktop's application; the caller asks the user first.
    void DoVerb();
    void Draw(CDC* dc, const VMatrix* toDevice) const override;
    void ReDrawOle() const;
    void CopyToClipboard(int includeLink);
    int GetOleSize(double* width, double* height) const;

    VOleDocument* GetDocument() const { return m_doc.get(); }
    VOleClientItem* GetItem() const { return m_item.get(); }

    VGdbRec* Clone() const override;
    int Read(CFile* f, VGdbRecFunc func) override;
    int Write(CFile* f, VGdbRecFunc func) const override;
    VGDBID GetID() const override { return VGDBID_OLE; }
    void InitDefCopy(VGdbRec* target) const override;

private:
    // Takes a new item in place of the old one, with the placing rectangle from its extent at pos.
    void TakeItem(std::unique_ptr<VOleClientItem> item, const VPt& pos);

    std::unique_ptr<VOleDocument> m_doc;
    std::unique_ptr<VOleClientItem> m_item;
};

VCOle* VCOleClone(VShape* shape, const VCElmAttr* attr);

// How objects are handed to the desktop; tests put their own in. Gives the previous handler.
using VCOleOpenFunc = int (*)(const QString& path);
VCOleOpenFunc VCOleSetOpenHandler(VCOleOpenFunc handler);
