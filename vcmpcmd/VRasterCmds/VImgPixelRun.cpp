/*
 * Guards pixel work with a fault box and a size check, both answering 1 to go on and 0 once the
 * user has been told, so a caller needs no box of its own on 0.
 */
#include "VImgPixelRun.h"

#include "VImageBitmap.h"
#include "VImgLimits.h"
#include "VMessageBox.h"

#include <QCursor>
#include <QGuiApplication>

#include <cmath>

namespace {

// The wait cursor for the time of a step, whatever way it ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

int VImgRunPixels(CWnd* parent, const CString& title, const CString& what, const std::function<void()>& work)
{
    VImgFault fault = VImgFault::None;
    {
        // The block ends before the box is shown, so the override cursor is gone while the user
        // answers it.
        WaitCursor wait;
        fault = VImgRun(work);
    }
    if (fault == VImgFault::None) return 1;
    CString text = what + "に失敗しました。";
    if (fault == VImgFault::Memory) text += "\nメモリーが不足しています。";
    VMessageBox(parent, text, title, MB_OK | MB_ICONERROR);
    return 0;
}

int VImgResultFits(CWnd* parent, const CString& title, const CString& what, double width, double height, int bits)
{
    // Counted as the records keep their rows, padded to four bytes.
    const double bytes = std::ceil(width * bits / 32.0) * 4.0 * height;
    // Reckoned in doubles, so a huge size cannot overflow an integer: 101 pixels at 24 bits are
    // 2424 bits or 75.75 words, rounded up to 76, which makes 304 bytes a row.
    if (!(width > 0 && height > 0) || bytes <= static_cast<double>(kVImagePerImageBytes)) return 1;
    CString text;
    text.Format("%sの結果の画像 (%.0f × %.0f 画素) は展開して %lld MB を超えるため、処理できません。", what.GetString(),
                width, height, static_cast<long long>(kVImagePerImageBytes / (1024 * 1024)));
    VMessageBox(parent, text, title, MB_OK | MB_ICONERROR);
    return 0;
}
