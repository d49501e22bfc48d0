// The thumbnail of a parts item: its records drawn into a 110 x 110 bitmap with the insertion
// points over them, kept as JPEG bytes in memory.

#include "CDC.h"
#include "CGdiObject.h"
#include "CRect.h"
#include "VCadDraw.h"
#include "VCadParts.h"
#include "VGdbRec.h"
#include "VMatrix.h"
#include "VPt.h"
#include "VRect.h"
#include "VShapeDraw.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

// Fits the box around the part's records into a small white bitmap, draws the records in display
// number order, marks the insertion points and encodes the result as JPEG. It returns 0 when the
// records give no box or a bitmap or encoding step fails, and fills the output only on success.
// Past the box check, the part's own record list stays sorted.
int VCadParts::MakeThumbnail(const VGdbAttr* attr, std::vector<BYTE>* jpeg)
{
    VRect box;
    if (!m_recs.GetRect(&box)) return 0;
    box.Sort();
    SortByDispNo();

    CDC mem;
    if (!mem.CreateCompatibleDC(nullptr)) return 0;
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(&mem, 110, 110)) return 0;
    CBitmap* oldBmp = mem.SelectObject(&bmp);
    mem.SelectStockObject(NULL_PEN);
    mem.SelectStockObject(WHITE_BRUSH);
    // With no pen the fill stops one pixel short at the right and bottom, so 111 covers all 110
    // pixels.
    mem.Rectangle(0, 0, 111, 111);

    VMatrix m;
    const VPt c = box.GetCenter();
    m.Move(-c.x, -c.y);
    double s = box.GetDx() > 0.0 ? 100.0 / box.GetDx() : 0.0;
    // The tighter side decides: a 50 x 200 box first gets 2, which makes it 400 high, so 0.5 is
    // used.
    if (!(s > 0.0) || box.GetDy() * s > 100.0) s = box.GetDy() > 0.0 ? 100.0 / box.GetDy() : 1.0;
    m.Scale(s);
    m.Move(55, 55);
    m.MirrorY(55);

    VCadDraw draw;
    draw.SetVGdbAttr(attr);
    draw.SetFlag(VCDRAW_FLAG_NOHILITE, 1);
    draw.SetColor(VCD_COLID_PAPER, 0xFFFFFF);
    draw.Begin(&mem, m);
    if (draw.GetDispOrderMode() == VCD_DORDER_DISP)
        for (int i = 0; i < m_recs.GetNum(); ++i)
            if (const VGdbRec* r = m_recs.Get(i)) draw.Draw(r);
    draw.End();

    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    CPen blue(PS_SOLID, 1, RGB(0, 0, 255));
    mem.SelectStockObject(NULL_BRUSH);
    const int base = MatnoToIdx(m_baseMatNo);
    for (int i = 0; i < GetPtNum(); ++i) {
        VPt p = *Pt(i);
        if (base >= 0) VMatrixUP(p, *UPMat(base));
        p *= m;
        mem.SelectObject(i == 0 ? &red : &blue);
        VPtDraw(p, &mem, 1, 4);
    }
    // The pens are destroyed before the device context, so neither may stay selected.
    mem.SelectStockObject(BLACK_PEN);
    mem.SelectObject(oldBmp);

    const QImage* img = bmp.GetImage();
    if (!img) return 0;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    if (!writer.write(*img)) return 0;
    jpeg->assign(bytes.begin(), bytes.end());
    return 1;
}
