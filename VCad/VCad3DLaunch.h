#pragma once
// The 3D viewer command: the 3D content of the drawing (what the calculation plug-ins write for
// their shown calculations, and the point clouds linked to image records of the current page)
// goes into a temporary data file of the local folder, and the viewer program is started with
// the marker word and that file, which it deletes after loading.

#include "CString.h"
#include "VCadDesktop.h"

#include <QString>
#include <QStringList>
#include <functional>

class CMainFrame;
class VCadOpsList;
class VDocMgr;

// The viewer program in the program folder.
CString VCad3DViewerPath();

// Results of VCad3DWriteHandOver.
enum : int {
    VCAD3D_NOFILE = -1, // no temporary name was free or the file could not be created
    VCAD3D_NODATA = 0,  // the file was written but holds nothing to show
    VCAD3D_DATA = 1,    // the file holds something to show
};

// Writes the hand-over file under the first free temporary name (created exclusively, so that two
// programs never share one) into *path. docFolder is where point clouds are looked for when their
// link no longer leads to the file.
int VCad3DWriteHandOver(VDocMgr* manager, const VCadOpsList* commands, const CString& docFolder, CString* path);

// The question when nothing is to be shown. Points of the point table are no data of the viewer,
// so it says what is: a user with heights in 座標管理 learns where the viewer's data come from.
inline constexpr const char* kVCad3DNoDataText =
    "表示するデータが存在しません。\n"
    "3Dビュアーには、計算ワークにある３次元トラバース(閉合・結合・開放・放射・放射(任意点))の計算結果と、"
    "カラー点群画像化で配置した点群が表示されます。座標管理の点は表示されません。\n"
    "3Dビュアーを起動しますか？";

// The frame command: writes the file and starts the viewer; without anything to show it asks
// first and, on OK, starts the viewer without a file (the empty file is removed).
void VCad3DViewerLaunch(CMainFrame* frame);
