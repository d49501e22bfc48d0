/*
 * Keeps a file as an object in a drawing, either embedded with its bytes or linked by its path,
 * and shows it as a picture or as a frame with its name. VCOle is the record: it holds the
 * rectangle and one VOleClientItem, and passes drawing, opening and clipboard calls to that item.
 * The item stores its size in hundredths of a millimetre, so sizes passed between the two are
 * scaled by 100. On disk the record wraps the item's Serialize bytes, which Load checks in full
 * before it makes an item.
 */
#include "VCOle.h"

#include "CDC.h"
#include "CVGdbApp.h"
#include "VCCdb.h"
#include "VChooser.h"
#include "VFileIO.h"
#include "VGDist.h"
#include "VGeom.h"
#include "VImageBitmap.h"
#include "VMatrix.h"
#include "VOpenUrl.h"
#include "VRect.h"
#include "VTextCodec.h"

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Load accepts this number only, so a changed layout in Serialize needs a new one and a way to
// read the old.
constexpr std::int32_t kItemVersion = 1;
// Embedded files above this size are refused rather than carried in the drawing.
constexpr qint64 kMaxEmbedded = 512LL * 1024 * 1024;
// The most an object's picture may take decoded: the limit Qt's decoders keep by default.
constexpr qint64 kOlePictureBytes = 256LL * 1024 * 1024;
// The extent of an object without a picture: a frame wide enough for a file name.
constexpr LONG kFrameCx = 5000, kFrameCy = 1500;

int DesktopOpen(const QString& path) { return VOpenUrl(QUrl::fromLocalFile(path)); }

VCOleOpenFunc g_open = DesktopOpen;

template <typename T> int Put(CFile* f, const T& v) { return VFileWrite(f, &v, sizeof v); }

template <typename T> int Get(CFile* f, T* v) { return VFileRead(f, v, sizeof *v); }

QString NativePath(const CString& path) { return QString::fromStdString(VPathToNative(path)); }

void PutInt(QByteArray& out, std::int32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// Reads the item's stored form, every length checked against what is left.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& b) : m_b(b) {}
    bool Int(std::int32_t* v)
    {
        if (m_b.size() - m_pos < 4) return false;
        std::memcpy(v, m_b.constData() + m_pos, 4);
        m_pos += 4;
        return true;
    }
    bool Bytes(QByteArray* out)
    {
        std::int32_t n = 0;
        // A length that is negative or beyond the rest is refused before mid, which would quietly
        // shorten it: with 10 bytes left, 12 fails.
        if (!Int(&n) || n < 0 || m_b.size() - m_pos < n) return false;
        *out = m_b.mid(m_pos, n);
        m_pos += n;
        return true;
    }
    bool AtEnd() const { return m_pos == m_b.size(); }

private:
    const QByteArray& m_b;
    qsizetype m_pos = 0;
};

// Files that the desktop would run rather than show: refused whatever the user confirmed.
bool IsProgram(const QString& path, const QByteArray& head)
{
    static const QStringList programs = {"exe",     "com", "bat",     "cmd", "msi",  "msp", "scr", "pif", "cpl",
                                         "lnk",     "url", "reg",     "hta", "vbs",  "vbe", "js",  "jse", "wsf",
                                         "wsh",     "ps1", "psm1",    "sh",  "bash", "csh", "ksh", "zsh", "fish",
                                         "py",      "pyw", "pl",      "rb",  "php",  "jar", "bin", "run", "appimage",
                                         "desktop", "app", "command", "deb", "rpm",  "so",  "dll"};
    // Only the last suffix counts, in lower case: "a.txt.SH" is tested as "sh".
    if (programs.contains(QFileInfo(path).suffix().toLower())) return true;
    // The first bytes catch a program stored under another extension. The ELF literal is split
    // because the E would otherwise be read as a further hex digit of the escape.
    return head.startsWith("\x7f"
                           "ELF") ||
           head.startsWith("#!") || head.startsWith("MZ");
}

} // namespace

// Returns the handler in force so that the caller can put it back; null brings back the desktop's.
VCOleOpenFunc VCOleSetOpenHandler(VCOleOpenFunc handler)
{
    VCOleOpenFunc old = g_open;
    g_open = handler ? handler : DesktopOpen;
    return old;
}

// ---------------------------------------------------------------- the item

CString VOleClientItem::GetName() const
{
    // The later of the two separators wins, so "C:\docs/a.txt" gives "a.txt". Without a separator
    // cut is -1 and the whole path is the name.
    int cut = std::max(m_path.ReverseFind('/'), m_path.ReverseFind('\\'));
    return cut >= 0 ? m_path.Mid(cut + 1) : m_path;
}

// Reads at most max bytes of a regular file, or its first max bytes with head. The open never
// waits: a path naming a FIFO, a device or a socket is refused rather than blocking the program.
static bool ReadRegularFile(const QString& path, qint64 max, bool head, QByteArray* out)
{
    out->clear();
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty()) return false;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    // The check is made on the open descriptor, so it describes the very file that is read, even
    // if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (head || st.st_size <= max);
    if (ok) {
        const qint64 want = std::min<qint64>(st.st_size, max);
        out->resize(static_cast<qsizetype>(want));
        qint64 got = 0;
        // read may deliver less than asked for or be interrupted by a signal, so it is repeated
        // until the wanted size is reached. End of file or another error ends the loop with what
        // has arrived.
        while (got < want) {
            const ssize_t n = ::read(fd, out->data() + got, static_cast<size_t>(want - got));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += n;
        }
        out->resize(static_cast<qsizetype>(got));
        // A head may be short, as for a file of 2 bytes; a full read must reach the size that
        // fstat reported.
        ok = head || got == want;
    }
    ::close(fd);
    return ok;
}

void VOleClientItem::LoadPicture() const
{
    m_image = QImage();
    // Clearing the mark before the first return makes a missing linked file cost one attempt, not
    // one for each drawing.
    m_linkPending = false;
    QByteArray bytes;
    if (m_link && !ReadRegularFile(NativePath(m_path), kMaxEmbedded, false, &bytes)) return;
    QBuffer buffer(m_link ? &bytes : const_cast<QByteArray*>(&m_data));
    if (!buffer.open(QIODevice::ReadOnly)) return;
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // An object's picture keeps the decoder's own default limit, and draws on the drawing's budget.
    m_image = VImageDecodeWithin(reader, nullptr, kOlePictureBytes);
}

const QImage& VOleClientItem::GetImage() const
{
    // A linked file is read when the picture is first wanted, never while the drawing is read.
    if (m_linkPending) LoadPicture();
    return m_image;
}

int VOleClientItem::CreateFromFile(const CString& path, int link)
{
    const QString native = NativePath(path);
    const QFileInfo info(native);
    if (!info.isFile()) return 0;
    // The fields are overwritten from here on, so after a later return of 0 the item is half set;
    // CreateOle drops it then.
    m_link = link ? 1 : 0;
    m_path = path;
    m_data.clear();
    if (!m_link) {
        QFile f(native);
        if (info.size() > kMaxEmbedded || !f.open(QIODevice::ReadOnly)) return 0;
        m_data = f.readAll();
        if (m_data.size() != info.size()) return 0;
    }
    LoadPicture();
    if (!m_image.isNull()) {
        // A picture keeps its printed size; without a resolution it counts at 96 dots per inch.
        const double dpmX = m_image.dotsPerMeterX() > 0 ? m_image.dotsPerMeterX() : 3780.0;
        const double dpmY = m_image.dotsPerMeterY() > 0 ? m_image.dotsPerMeterY() : 3780.0;
        // The extent is in hundredths of a millimetre, 100000 to the metre: 378 pixels at 3780 per
        // metre give 10000, that is 100 mm.
        m_extent = CSize(static_cast<LONG>(std::lround(m_image.width() * 100000.0 / dpmX)),
                         static_cast<LONG>(std::lround(m_image.height() * 100000.0 / dpmY)));
    } else {
        m_extent = CSize(kFrameCx, kFrameCy);
    }
    return 1;
}

// The copy gets the document and owner of its new record. The pending mark is copied too, so
// cloning a link does not read its file.
std::unique_ptr<VOleClientItem> VOleClientItem::Clone(VOleDocument* doc, VCOle* owner) const
{
    auto c = std::make_unique<VOleClientItem>(doc, owner);
    c->m_link = m_link;
    c->m_aspect = m_aspect;
    c->m_extent = m_extent;
    c->m_path = m_path;
    c->m_data = m_data;
    c->m_image = m_image;
    c->m_linkPending = m_linkPending;
    return c;
}

// Load reads the same fields in the same order, so both must change together. The decoded picture
// is left out, since it can be made again from the data or the linked file.
QByteArray VOleClientItem::Serialize() const
{
    QByteArray out;
    PutInt(out, kItemVersion);
    PutInt(out, m_link);
    PutInt(out, m_aspect);
    PutInt(out, static_cast<std::int32_t>(m_extent.cx));
    PutInt(out, static_cast<std::int32_t>(m_extent.cy));
    PutInt(out, m_path.GetLength());
    out.append(m_path.GetString(), m_path.GetLength());
    PutInt(out, static_cast<std::int32_t>(m_data.size()));
    out.append(m_data);
    return out;
}

std::unique_ptr<VOleClientItem> VOleClientItem::Load(const QByteArray& bytes, VOleDocument* doc, VCOle* owner)
{
    ItemReader r(bytes);
    std::int32_t version = 0, link = 0, aspect = 0, cx = 0, cy = 0;
    QByteArray path, data;
    if (!r.Int(&version) || version != kItemVersion || !r.Int(&link) || !r.Int(&aspect) || !r.Int(&cx) || !r.Int(&cy) ||
        !r.Bytes(&path) || !r.Bytes(&data) || !r.AtEnd())
        return nullptr;
    // CreateFromFile clears the data of a linked item, so stored data beside a link marks damaged
    // input.
    if ((link != 0 && link != 1) || (link && !data.isEmpty())) return nullptr;
    auto item = std::make_unique<VOleClientItem>(doc, owner);
    item->m_link = link;
    item->m_aspect = aspect == VOLE_ASPECT_ICON ? VOLE_ASPECT_ICON : VOLE_ASPECT_CONTENT;
    item->m_extent = CSize(cx, cy);
    item->m_path = CString(path.constData(), static_cast<int>(path.size()));
    item->m_data = data;
    if (link)
        item->m_linkPending = true;
    else
        item->LoadPicture();
    return item;
}

void VOleClientItem::Draw(CDC* dc, const CRect& rect) const
{
    if (!dc || rect.Width() <= 0 || rect.Height() <= 0) return;
    // The aspect is tested first, so an object shown as an icon does not cause its linked file to
    // be read.
    if (m_aspect == VOLE_ASPECT_CONTENT && !GetImage().isNull()) {
        // Filtered only when reduced, so that enlarged pictures keep their pixels sharp.
        const int smooth = rect.Width() < m_image.width() || rect.Height() < m_image.height() ? 1 : 0;
        dc->DrawImage(rect.left, rect.top, rect.Width(), rect.Height(), m_image, 0, 0, m_image.width(),
                      m_image.height(), smooth);
        return;
    }
    const int saved = dc->SaveDC();
    dc->SelectStockObject(NULL_BRUSH);
    dc->Rectangle(&rect);
    // Clipped only after the frame is drawn, so that a long name is cut at the border; RestoreDC
    // takes back the clip and the other settings.
    dc->IntersectClipRect(&rect);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_LEFT | TA_TOP);
    dc->TextOut(rect.left + 2, rect.top + 2, GetName());
    dc->RestoreDC(saved);
}

int VOleClientItem::Open() const
{
    if (m_link) {
        const QString native = NativePath(m_path);
        const QFileInfo info(native);
        // A linked file with execute permission is refused whatever its name. For the others, four
        // bytes of head are enough for the longest signature in IsProgram.
        if (!info.isFile() || info.isExecutable()) return 0;
        QByteArray head;
        if (!ReadRegularFile(native, 4, true, &head) || IsProgram(native, head)) return 0;
        return g_open(native);
    }
    const QString name = VToQString(GetName());
    if (IsProgram(name, m_data.left(4))) return 0;
    // A private folder per opening keeps the file's own name for the desktop to choose by.
    QTemporaryDir dir(VGdbGetTempImagePath() + QStringLiteral("/OLE-XXXXXX"));
    if (!dir.isValid()) return 0;
    // The program that opens the file may read it after this function has returned, so the folder
    // is not removed along with dir.
    dir.setAutoRemove(false);
    const QString file = dir.filePath(name.isEmpty() || name.contains('/') ? QStringLiteral("object") : name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(m_data) != m_data.size()) return 0;
    out.close();
    // Read only: the copy shows the object, it does not stand for it.
    out.setPermissions(QFileDevice::ReadOwner);
    return g_open(file);
}

void VOleClientItem::CopyToClipboard(int includeLink) const
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    auto mime = std::make_unique<QMimeData>();
    if (!GetImage().isNull()) mime->setImageData(m_image);
    if (!m_link) {
        const QString type = QMimeDatabase().mimeTypeForFileNameAndData(VToQString(GetName()), m_data).name();
        mime->setData(type, m_data);
    }
    if (m_link && includeLink) mime->setUrls({QUrl::fromLocalFile(NativePath(m_path))});
    mime->setText(VToQString(GetName()));
    QGuiApplication::clipboard()->setMimeData(mime.release());
}

void VOleClientItem::OnChange()
{
    if (m_owner) m_owner->ReDrawOle();
}

// ---------------------------------------------------------------- the record

VCOle::VCOle() : m_doc(std::make_unique<VOleDocument>(this)) {}

VCOle::~VCOle()
{
    // The item was made with a pointer to the document, so it goes first.
    m_item.reset();
    m_doc.reset();
}

VCOle* VCOleClone(VShape* shape, const VCElmAttr* attr)
{
    auto* r = new VCOle;
    // SetVShape refuses a shape that is not a rectangle. A refused shape still belongs to this
    // function and is deleted here.
    if (!r->SetVShape(shape)) delete shape;
    if (attr) r->SetElmAttr(VCElmAttrClone(attr));
    return r;
}

int VCOle::SetVShape(VShape* shape)
{
    if (shape && shape->GetID() != VShapeIDRect) return 0;
    // The item's extent follows the rectangle: a width of 50 becomes 5000.
    if (shape && m_item) {
        const auto* r = static_cast<const VRect*>(shape);
        m_item->SetExtent(CSize(VGDtoI(r->GetDx() * 100.0), VGDtoI(r->GetDy() * 100.0)));
    }
    return VCElm::SetVShape(shape);
}

void VCOle::TakeItem(std::unique_ptr<VOleClientItem> item, const VPt& pos)
{
    // The item must be in place before SetVShape, which writes the extent back to it. An extent of
    // 10000 by 5000 at (10, 20) gives the rectangle from (10, 20) to (110, 70).
    m_item = std::move(item);
    const CSize e = m_item->GetExtent();
    SetVShape(new VRect(pos.x, pos.y, pos.x + e.cx / 100.0, pos.y + e.cy / 100.0));
}

int VCOle::CreateOle(const VPt& pos, CWnd* parent)
{
    // Created from a file: the object may be any file in any folder, so the system's open dialog.
    VFileChooserRequest req;
    req.parent = parent;
    req.open = 1;
    req.title = "オブジェクトの挿入";
    req.filter = "すべてのファイル (*.*)|*.*||";
    req.flags = OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST;
    CString path;
    if (!VFileChooser(req, &path)) return 0;
    return CreateOle(pos, path, 0, 1);
}

int VCOle::CreateOle(const VPt& pos, const CString& path, int link, int asContent)
{
    // Built aside, so that a file that cannot be used leaves the present item and shape as they
    // are.
    auto item = std::make_unique<VOleClientItem>(m_doc.get(), this);
    if (!item->CreateFromFile(path, link)) return 0;
    item->SetDrawAspect(asContent ? VOLE_ASPECT_CONTENT : VOLE_ASPECT_ICON);
    TakeItem(std::move(item), pos);
    return 1;
}

int VCOle::CreateOle(const VRect& rect, CWnd* parent)
{
    if (!CreateOle(VPt{rect.x1, rect.y1}, parent)) return 0;
    // The object was first placed at its own size; the given rectangle now replaces that one and
    // sets the extent.
    SetVShape(new VRect(rect));
    return 1;
}

int VCOle::CreateOle(const VRect& rect, const CString& path, int link, int asContent)
{
    if (!CreateOle(VPt{rect.x1, rect.y1}, path, link, asContent)) return 0;
    SetVShape(new VRect(rect));
    return 1;
}

void VCOle::DoVerb()
{
    if (m_item) m_item->Open();
}

void VCOle::Draw(CDC* dc, const VMatrix* toDevice) const
{
    const VShape* s = GetVShape();
    if (!dc || !m_item || !s || s->GetID() != VShapeIDRect) return;
    const auto* r = static_cast<const VRect*>(s);
    double x1 = r->x1, y1 = r->y1, x2 = r->x2, y2 = r->y2;
    if (toDevice) {
        toDevice->ConvXY(&x1, &y1);
        toDevice->ConvXY(&x2, &y2);
    }
    // The transform may flip an axis, so the corners are sorted before the CRect is made; the item
    // draws nothing in a rectangle of negative width or height.
    const int ax = VGDtoI(x1), ay = VGDtoI(y1), bx = VGDtoI(x2), by = VGDtoI(y2);
    m_item->Draw(dc, CRect(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)));
}

void VCOle::ReDrawOle() const
{
    if (VCCdb* cdb = GetCdb()) cdb->Update(VGDBUPD_OLE, reinterpret_cast<LPARAM>(this));
}

void VCOle::CopyToClipboard(int includeLink)
{
    if (m_item) m_item->CopyToClipboard(includeLink);
}

int VCOle::GetOleSize(double* width, double* height) const
{
    if (!m_item) return 0;
    const CSize e = m_item->GetExtent();
    if (width) *width = e.cx / 100.0;
    if (height) *height = e.cy / 100.0;
    return 1;
}

VGdbRec* VCOle::Clone() const
{
    auto* r = new VCOle;
    InitDefCopy(r);
    return r;
}

void VCOle::InitDefCopy(VGdbRec* target) const
{
    VCElm::InitDefCopy(target);
    auto* t = dynamic_cast<VCOle*>(target);
    if (!t || t == this) return;
    // Cloned rather than shared, because each item is tied to the document and record it was made
    // for. A source without an item clears the target's.
    t->m_item = m_item ? m_item->Clone(t->m_doc.get(), t) : nullptr;
}

int VCOle::Write(CFile* f, VGdbRecFunc) const
{
    if (!WriteBase(f) || !WriteElm(f)) return 0;
    if (!Put(f, kTag)) return 0;
    const std::int32_t hasItem = m_item ? 1 : 0;
    if (!Put(f, hasItem)) return 0;
    if (!hasItem) return 1;
    const QByteArray bytes = m_item->Serialize();
    const std::int32_t len = static_cast<std::int32_t>(bytes.size());
    if (!Put(f, len)) return 0;
    return VFileWrite(f, bytes.constData(), static_cast<UINT>(bytes.size()));
}

int VCOle::Read(CFile* f, VGdbRecFunc)
{
    if (!ReadBase(f) || !ReadElm(f)) return 0;
    std::int32_t tag = 0, hasItem = 0;
    if (!Get(f, &tag) || tag != kTag || !Get(f, &hasItem)) return 0;
    if (hasItem == 0) return 1;
    std::int32_t len = 0;
    if (!Get(f, &len) || len < 0) return 0;
    if (len == 0) return 1;
    // Checked before the array is allocated, so a damaged length cannot ask for up to 2 GB that
    // the file does not hold.
    if (!VFileCanRead(f, static_cast<ULONGLONG>(len))) return 0;
    QByteArray bytes(len, Qt::Uninitialized);
    if (!VFileRead(f, bytes.data(), static_cast<UINT>(len))) return 0;
    // The present item is replaced only after Load has accepted all the bytes.
    std::unique_ptr<VOleClientItem> item = VOleClientItem::Load(bytes, m_doc.get(), this);
    if (!item) return 0;
    m_item = std::move(item);
    return 1;
}
