/*
 * Keeps two process-wide lists, one of dialog templates and one of bitmap makers, which modules
 * fill by registering and look-ups walk in order. A look-up passes over the entries of the current
 * resource module, then the program's, then the whole list. Templates are held by pointer, while a
 * picture is made by its maker at each request.
 */
#include "VResource.h"

#include <vector>

namespace {

struct TemplateEntry {
    HINSTANCE module;
    UINT id;
    const VDlgTemplate* t;
};

struct BitmapEntry {
    HINSTANCE module;
    UINT first;
    UINT last;
    VBitmapMaker maker;
};

// Function statics: libraries register while they load, before any other static is sure to exist.
std::vector<TemplateEntry>& Templates()
{
    static std::vector<TemplateEntry> list;
    return list;
}

std::vector<BitmapEntry>& Bitmaps()
{
    static std::vector<BitmapEntry> list;
    return list;
}

// The modules in search order: current resource module, the program's, then the rest.
template <typename Entry, typename Match> const Entry* Search(const std::vector<Entry>& list, Match match)
{
    const HINSTANCE first[] = {AfxGetResourceHandle(), AfxGetInstanceHandle()};
    for (HINSTANCE module : first)
        for (const Entry& e : list)
            if (e.module == module && match(e)) return &e;
    for (const Entry& e : list)
        if (match(e)) return &e;
    return nullptr;
}

} // namespace

void VRegisterDlgTemplate(HINSTANCE module, UINT id, const VDlgTemplate* t)
{
    for (TemplateEntry& e : Templates()) {
        if (e.module == module && e.id == id) {
            e.t = t;
            return;
        }
    }
    Templates().push_back({module, id, t});
}

const VDlgTemplate* VFindDlgTemplate(UINT id)
{
    // An entry registered with a null template is passed over, so the id can still be found in
    // another module.
    const TemplateEntry* e = Search(Templates(), [id](const TemplateEntry& x) { return x.id == id && x.t; });
    return e ? e->t : nullptr;
}

void VRegisterBitmaps(HINSTANCE module, UINT firstId, UINT lastId, VBitmapMaker maker)
{
    // Ranges are appended and never merged: where two of one module overlap, the earlier one is
    // asked first.
    if (maker && firstId <= lastId) Bitmaps().push_back({module, firstId, lastId, maker});
}

QImage VLoadBitmap(UINT id)
{
    const HINSTANCE first[] = {AfxGetResourceHandle(), AfxGetInstanceHandle()};
    auto inRange = [id](const BitmapEntry& e) { return id >= e.first && id <= e.last; };
    for (HINSTANCE module : first)
        for (const BitmapEntry& e : Bitmaps())
            if (e.module == module && inRange(e)) {
                // A null image means the maker lacks this id inside its range, so the walk goes
                // on; Search would stop at the first matching range.
                QImage image = e.maker(id);
                if (!image.isNull()) return image;
            }
    for (const BitmapEntry& e : Bitmaps())
        if (inRange(e)) {
            QImage image = e.maker(id);
            if (!image.isNull()) return image;
        }
    return QImage();
}
