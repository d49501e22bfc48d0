#include "VCadOpsFarNotice.h"

#include "VCadDocReach.h"

#include <cmath>

namespace {

// A coordinate to a thousandth; one of more digits than a double holds (a file's 1e300) as its
// power of ten, which the digits of its thousandths would only hide.
CString Coordinate(double v)
{
    CString t;
    t.Format(std::fabs(v) < 1e15 ? "%.3f" : "%.4e", v);
    return t;
}

} // namespace

CString VCadOpsFarNotice(const VCadDocReach& reach, bool read, double fitScale)
{
    if (!reach.past) return CString();
    CString text;
    text.Format("図形の座標が扱える範囲（±10,000 km）を超えています。\n図形の範囲: X %s 〜 %s、Y %s 〜 %s\n",
                Coordinate(reach.user.x1).GetString(), Coordinate(reach.user.x2).GetString(),
                Coordinate(reach.user.y1).GetString(), Coordinate(reach.user.y2).GetString());
    text += read ? "図形はすべて読み込み、表示しています。" : "図形はすべて表示しています。";
    text += "範囲の外の点は計算に使えません。";
    if (read && fitScale > 0) {
        // As the paper dialog takes it, to a thousandth, without the zeros after the last digit.
        CString scale;
        scale.Format("%.3f", fitScale);
        scale.TrimRight('0');
        scale.TrimRight('.');
        CString how;
        how.Format(
            "\nファイルの単位が違うとき（ミリメートルなど）は、用紙の縮尺を 1/%s にして読み込み直すと範囲に入ります。",
            scale.GetString());
        text += how;
    } else if (!read) {
        text += "\n範囲に入れるには、図形を移動してください。";
    }
    return text;
}
