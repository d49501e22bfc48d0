/*
 * Draws one chosen scene into a metafile on disk with libEMF and hands the file back as bytes.
 * EmfDraw makes a temporary file, opens a metafile context on it, and lets Draw issue the GDI
 * calls for the scene. The bytes are read only after the metafile is closed, and the temporary
 * file is removed at the end.
 */
#include "VCExEmfFixture.h"

#include <libEMF/emf.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// A scene that wants 0.01 mm units must set MM_HIMETRIC itself before it draws. LineMmText sets no
// mode and so relies on the MM_TEXT a new context starts with.
void Draw(HDC dc, EmfScene scene)
{
    switch (scene) {
    case EmfScene::LineHimetric: {
        SetMapMode(dc, MM_HIMETRIC);
        HPEN pen = CreatePen(PS_SOLID, 35, RGB(255, 0, 0));
        SelectObject(dc, pen);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 1000, 0);
        break;
    }
    case EmfScene::LineNoPen:
        SetMapMode(dc, MM_HIMETRIC);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 1000, 0);
        break;
    case EmfScene::Shapes: {
        SetMapMode(dc, MM_HIMETRIC);
        HPEN pen = CreatePen(PS_DASHDOT, 10, RGB(0, 0, 0));
        LOGBRUSH hatched = {BS_HATCHED, RGB(255, 0, 0), HS_CROSS};
        HBRUSH brush = CreateBrushIndirect(&hatched);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        Rectangle(dc, 0, 0, 1000, 500);
        Ellipse(dc, 2000, 0, 2400, 400);
        // 403 wide against 400 high, so this one is nearly but not exactly a circle, unlike the
        // 400 by 400 one before it.
        Ellipse(dc, 3000, 0, 3403, 400);
        Arc(dc, 3000, 0, 3403, 400, 3403, 200, 3000, 200);
        POINT line[3] = {{0, 1000}, {500, 1500}, {1000, 1000}};
        Polyline(dc, line, 3);
        POINT two[6] = {{0, 2000}, {100, 2000}, {100, 2100}, {500, 2000}, {600, 2000}, {600, 2100}};
        // The counts split the six points into two separate triangles, points 0 to 2 and 3 to 5.
        INT counts[2] = {3, 3};
        PolyPolygon(dc, two, counts, 2);
        break;
    }
    case EmfScene::FilledPath: {
        SetMapMode(dc, MM_HIMETRIC);
        SelectObject(dc, GetStockObject(NULL_PEN));
        HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
        SelectObject(dc, brush);
        BeginPath(dc);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 1000, 0);
        LineTo(dc, 1000, 1000);
        LineTo(dc, 0, 1000);
        CloseFigure(dc);
        EndPath(dc);
        FillPath(dc);
        break;
    }
    case EmfScene::Texts: {
        SetMapMode(dc, MM_HIMETRIC);
        SetTextColor(dc, RGB(0, 128, 0));
        LOGFONTW lf = {};
        // A negative height asks for the character height without internal leading; 500 units are
        // 5 mm here.
        lf.lfHeight = -500;
        lf.lfWeight = 700;
        lf.lfItalic = 1;
        const WCHAR face[] = {'I', 'P', 'A', 'G', 'o', 't', 'h', 'i', 'c', 0};
        for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
        HFONT font = CreateFontIndirectW(&lf);
        SelectObject(dc, font);
        const WCHAR jp[] = {0x6E2C, 0x70B9, 'A'}; // 測点A
        // The count 3 is required because jp has no terminating zero.
        ExtTextOutW(dc, 0, 1000, 0, nullptr, jp, 3, nullptr);
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        ExtTextOutA(dc, 0, 3000, 0, nullptr, "Point", 5, nullptr);
        break;
    }
    case EmfScene::LineMmText: {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        SelectObject(dc, pen);
        MoveToEx(dc, 0, 0, nullptr);
        LineTo(dc, 0, 96);
        break;
    }
    }
}

} // namespace

std::vector<std::uint8_t> EmfDraw(EmfScene scene)
{
    char path[] = "/tmp/alvane-emf-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return {};
    // Only the unique name is needed, as the metafile writer opens the path itself.
    close(fd);
    HDC dc = CreateEnhMetaFileA(0, path, nullptr, "fixture\0"); // the description ends in two NULs
    std::vector<std::uint8_t> bytes;
    if (dc) {
        Draw(dc, scene);
        // Closing completes the file; deleting the handle leaves the file on disk to be read
        // below.
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
        if (FILE* f = std::fopen(path, "rb")) {
            // An int, so that a 0xFF byte is not mistaken for EOF.
            int c;
            while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
            std::fclose(f);
        }
    }
    // Runs without a context too, because mkstemp has already created the file.
    std::remove(path);
    return bytes;
}
