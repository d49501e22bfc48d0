#pragma once
// Resources by module: every library registers its dialog templates and pictures under its own
// module handle, and a look-up searches the current resource module first, then the program's,
// then every other module in the order they registered, as resources are found on the platform the
// system came from.

#include "VDialogTemplate.h"
#include "VResModule.h"
#include "VTypes.h"

#include <QImage>

// Registers template t (which must outlive the program) as dialog id of module; a later
// registration of the same module and id replaces it.
void VRegisterDlgTemplate(HINSTANCE module, UINT id, const VDlgTemplate* t);
// The template of dialog id; null when no module has one.
const VDlgTemplate* VFindDlgTemplate(UINT id);

// A maker of the pictures firstId to lastId of a module; it gives a null image for an id it lacks.
using VBitmapMaker = QImage (*)(UINT id);
void VRegisterBitmaps(HINSTANCE module, UINT firstId, UINT lastId, VBitmapMaker maker);
// The picture id; a null image when no module has it.
QImage VLoadBitmap(UINT id);

// Registers at load time: `static const VDlgTemplateEntry entry(module, id, &table);`.
struct VDlgTemplateEntry {
    VDlgTemplateEntry(HINSTANCE module, UINT id, const VDlgTemplate* t) { VRegisterDlgTemplate(module, id, t); }
};
