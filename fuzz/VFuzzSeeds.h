#pragma once
// What the seed writer's families share: where a seed goes, the check that it holds what its
// writer made, and the records the drawing seeds are built of. Each family writes the seeds of
// the targets whose forms it knows (VFuzzSeeds*.cpp).

#include "CString.h"
#include "VTypes.h"

#include <QByteArray>

class CMemFile;
class VCElm;
class VCadPage;
class VShape;
struct VCElmAttr;

namespace vseed {

// The seed name of target; the seed is read back, and one empty or not holding the bytes fails
// the run.
void Put(const char* target, const char* name, const QByteArray& bytes);
void Put(const char* target, const char* name, const CMemFile& mem);
// A file a writer made at path, as a seed.
void PutFile(const char* target, const char* name, const CString& path);
// A writer that should have made the seed and did not: the run fails, naming it.
void Missing(const char* target, const char* name, const char* why);
// A file of the run's own folder for a writer that takes a path.
CString Scratch(const char* name);
QByteArray Png(int w, int h);

VCElmAttr Attr(BYTE color, BYTE pen = 0);
VCElm* Elm(VShape* shape, BYTE color, BYTE pen = 0);
// A page of one record of each common kind, a mask, an image and an embedded object.
VCadPage* FullPage(const char* name);
// A page whose numbers lie beyond any device.
VCadPage* FarPage();

// VFuzzSeedsDrawing.cpp: drawings, record trees, attributes, parts, clipboard records, metafiles.
void Drawings();
void Metafiles();
// VFuzzSeedsForms.cpp: the settings' blocks and stores, condition files, texts of other programs.
void Conditions();
void Settings();
void Placements();
void EditPaste();
void Urls();
void Registry();
void Layout();
void StrPrm();
void AttrSet();
void MeshPrm();
// VFuzzSeedsExchange.cpp: DXF, SIMA, the geoid model, the command lists, the viewer's data file.
void Dxf();
void Sima();
void Geoid();
void CommandLists();
void ViewerFiles();
// VFuzzSeedsImages.cpp: image files with tags, clipboard pictures, GeoTIFFs, photographs with
// GPS tags, camera calibrations.
void ImageFiles();
void ClipImages();
void GeoTiffs();
void GpsPhotos();
void Calibrations();

} // namespace vseed
