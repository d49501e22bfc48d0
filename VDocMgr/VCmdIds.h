#pragma once
// The command ids that the frame, the view and the commands pass between them, named once with the
// numbers the menus, the accelerators and the command lists use.

#include "VTypes.h"

// Frame commands with the platform's standard numbers.
constexpr UINT VCMD_FILE_NEW = 57600;    // 新規作成
constexpr UINT VCMD_FILE_OPEN = 57601;   // 開く
constexpr UINT VCMD_APP_ABOUT = 57664;   // バージョン情報
constexpr UINT VCMD_APP_EXIT = 57665;    // アプリケーションの終了
constexpr UINT VCMD_HELP_FINDER = 57670; // ヘルプ
constexpr UINT VCMD_NEXT_PANE = 57680;
constexpr UINT VCMD_PREV_PANE = 57681;
constexpr UINT VCMD_VIEW_STATUS_BAR = 59393; // ステータス バー
// The 3D viewer's own point-cloud commands.
constexpr UINT VCMD_3D_ADD_READ = 101;    // 追加読み込み
constexpr UINT VCMD_3D_SAVE_POINTS = 102; // 保存
// The edit commands of the frame's menu and accelerators.
constexpr UINT VCMD_EDIT_CLEAR = 57632; // 削除
constexpr UINT VCMD_EDIT_COPY = 57634;  // コピー
constexpr UINT VCMD_EDIT_CUT = 57635;   // 切り取り
constexpr UINT VCMD_EDIT_PASTE = 57637; // 貼り付け
constexpr UINT VCMD_EDIT_UNDO = 57643;  // 元に戻す
constexpr UINT VCMD_EDIT_REDO = 57644;  // やり直し

// The frame's own commands of the menus, the bars and the context menu, by their menu numbers.
// The file menu.
constexpr UINT VCMD_FILE_SAVE = 33000;             // 上書き保存
constexpr UINT VCMD_FILE_SAVE_AS = 33001;          // 名前を付けて保存
constexpr UINT VCMD_FILE_DXF_IMPORT = 33022;       // DXF 取り込み
constexpr UINT VCMD_FILE_POINTS_IMPORT = 33030;    // VBL/QLF 取り込み
constexpr UINT VCMD_FILE_IMAGE_IMPORT = 33007;     // 画像 取り込み
constexpr UINT VCMD_FILE_GEOTIFF_IMPORT = 33052;   // GEOTIFF
constexpr UINT VCMD_FILE_IMAGE_TRACKING = 33053;   // 画像(追尾)
constexpr UINT VCMD_FILE_IMAGE_ALIGN = 33054;      // 画像整列
constexpr UINT VCMD_FILE_AREA_INFO_IMPORT = 33055; // 座標面積情報
constexpr UINT VCMD_FILE_POINTCLOUD_IMAGE = 33056; // カラー点郡画像化
constexpr UINT VCMD_FILE_SIMA_SAVE_CHOSEN = 33074; // SIMA(指定)
constexpr UINT VCMD_FILE_DXF_SAVE = 33023;         // DXF 保存
constexpr UINT VCMD_FILE_IMAGE_SAVE = 33008;       // 画像 保存
constexpr UINT VCMD_FILE_HTML = 33026;             // HTML
constexpr UINT VCMD_FILE_PRINT = 57607;            // 印刷
// The edit menu.
constexpr UINT VCMD_EDIT_DESELECT = 33021;    // 選択データ解除
constexpr UINT VCMD_EDIT_SEARCH_POLY = 33060; // 検索(多角指定)
constexpr UINT VCMD_SEARCH_ALL = 33070;       // 検索対象(すべて)
constexpr UINT VCMD_SEARCH_LINES = 33071;     // 検索対象(線分のみ)
constexpr UINT VCMD_SEARCH_TEXTS = 33072;     // 検索対象(文字のみ)
constexpr UINT VCMD_SEARCH_IMAGES = 33073;    // 検索対象(画像のみ)
constexpr UINT VCMD_CLICK_DELETE = 33018;     // 図形削除
constexpr UINT VCMD_CLICK_MOVE = 33019;       // 図形移動
constexpr UINT VCMD_CLICK_COPY = 33020;       // 図形複写
constexpr UINT VCMD_EDIT_GROUP = 33660;       // グループ化
constexpr UINT VCMD_EDIT_UNGROUP = 33661;     // グループ解除
constexpr UINT VCMD_LOCK_SHIFT = 33015;       // (SHIFT)ロック
constexpr UINT VCMD_LOCK_CONTROL = 33016;     // (CONTROL)ロック
constexpr UINT VCMD_LOCK_INSERT = 33017;      // (INSERT)ロック
// The view menu and the pointing switch.
constexpr UINT VCMD_VIEW_REDRAW = 32772;   // 再描画
constexpr UINT VCMD_VIEW_WHOLE = 32773;    // 全図⇔拡大
constexpr UINT VCMD_VIEW_FRAME = 32774;    // 枠拡大
constexpr UINT VCMD_VIEW_ZOOM_IN = 32775;  // 拡大
constexpr UINT VCMD_VIEW_ZOOM_OUT = 32776; // 縮小
constexpr UINT VCMD_VIEW_PREV = 32777;     // 前拡大
constexpr UINT VCMD_VIEW_NEXT = 32778;     // 次拡大
constexpr UINT VCMD_VIEW_PAPER = 32779;    // 用紙拡大
constexpr UINT VCMD_VIEW_LEFT = 32780;     // 左側へ移動
constexpr UINT VCMD_VIEW_UP = 32781;       // 上側へ移動
constexpr UINT VCMD_VIEW_RIGHT = 32782;    // 右側へ移動
constexpr UINT VCMD_VIEW_DOWN = 32783;     // 下側へ移動
constexpr UINT VCMD_VIEW_POINTING = 32784; // 指示移動
// The panes, the layout and the tools menu.
constexpr UINT VCMD_POINT_TABLE = 33040;       // 座標管理データ表示/非表示
constexpr UINT VCMD_LAYOUT_RESET = 33049;      // レイアウト初期化
constexpr UINT VCMD_CUSTOMIZE = 35001;         // カスタマイズ
constexpr UINT VCMD_TOOL_MAP_CHECK = 33033;    // GoogleMaps位置確認
constexpr UINT VCMD_TOOL_KML = 33031;          // GoogleEart表示
constexpr UINT VCMD_TOOL_3D_VIEWER = 33057;    // 3Dビュアー
constexpr UINT VCMD_TOOL_ARC_TRIANGLE = 33041; // 円弧三角計算
constexpr UINT VCMD_TOOL_TRIANGLE = 33042;     // 三角形計算
// The settings menu.
constexpr UINT VCMD_SET_DISPLAY = 33039;       // 表示設定
constexpr UINT VCMD_SET_ENVIRONMENT = 33003;   // 環境設定
constexpr UINT VCMD_SET_ROUNDING = 33002;      // 丸め設定
constexpr UINT VCMD_SET_DATUM = 33032;         // 測地系設定
constexpr UINT VCMD_SET_FIGURES = 33004;       // 計算図条件
constexpr UINT VCMD_SET_WORK_FIGURES = 33035;  // 計算図条件(計算ワーク別)
constexpr UINT VCMD_SET_REPORTS = 33048;       // 計算帳票条件
constexpr UINT VCMD_SET_ATTRIBUTES = 33014;    // 図形属性設定
constexpr UINT VCMD_NAME_INCREMENT = 33011;    // 点名自動インクリメント
constexpr UINT VCMD_NAME_DECREMENT = 33012;    // 点名自動デクリメント
constexpr UINT VCMD_UPPER_DIGITS = 33013;      // 上桁固定入力
constexpr UINT VCMD_SET_USER_COMMANDS = 33034; // ユーザーコマンド設定
// The snap switches of the bar.
constexpr UINT VCMD_SNAP_FREE = 32800;    // FREE
constexpr UINT VCMD_SNAP_END = 32801;     // 端点
constexpr UINT VCMD_SNAP_CROSS = 32802;   // 交点
constexpr UINT VCMD_SNAP_MID = 32803;     // 中点
constexpr UINT VCMD_SNAP_ON = 32804;      // 線上
constexpr UINT VCMD_SNAP_PERP = 32805;    // 垂線
constexpr UINT VCMD_SNAP_TANGENT = 32806; // 円接線
constexpr UINT VCMD_SNAP_CENTRE = 32807;  // 円中心
constexpr UINT VCMD_SNAP_DIVIDE = 32808;  // 等分点
constexpr UINT VCMD_SNAP_GRID = 32809;    // グリッド
constexpr UINT VCMD_SNAP_POINT = 32810;   // 測点
constexpr UINT VCMD_SNAP_BASE = 32811;    // 基準
constexpr UINT VCMD_SNAP_RASTER = 32812;  // ラスター
// The face and text attribute buttons, and a photograph's map position.
constexpr UINT VCMD_FACE_NONE = 33621;       // 透明
constexpr UINT VCMD_FACE_CLIP = 33623;       // クリップ
constexpr UINT VCMD_FACE_SOLID = 33622;      // 塗り
constexpr UINT VCMD_FACE_GRADIENT = 33625;   // グラデーション
constexpr UINT VCMD_FACE_HATCH = 33624;      // ハッチング
constexpr UINT VCMD_ATTR_ALPHA = 33626;      // 透過
constexpr UINT VCMD_ATTR_NO_FRAME = 33627;   // 枠線なし
constexpr UINT VCMD_ATTR_TWO_COLOUR = 33632; // ２色モード
constexpr UINT VCMD_ATTR_BOLD = 33646;       // ボールド
constexpr UINT VCMD_ATTR_ITALIC = 33647;     // イタリック
constexpr UINT VCMD_IMAGE_MAP = 33027;       // "GoogleMap"へ
// The lists of the attribute bars, by the ids the bars and the customisation know them by.
constexpr UINT VCMD_ATTRBAR_LAYER = 33601;        // レイヤ
constexpr UINT VCMD_ATTRBAR_PEN = 33602;          // ペン
constexpr UINT VCMD_ATTRBAR_LINESTYLE = 33603;    // 線種
constexpr UINT VCMD_ATTRBAR_COLOUR = 33604;       // 色
constexpr UINT VCMD_ATTRBAR_ORDER = 33605;        // 表示順
constexpr UINT VCMD_ATTRBAR_START_ARROW = 33606;  // 始点矢印
constexpr UINT VCMD_ATTRBAR_END_ARROW = 33607;    // 終点矢印
constexpr UINT VCMD_ATTRBAR_FACE = 33628;         // 面色
constexpr UINT VCMD_ATTRBAR_HATCH = 33629;        // ハッチングパターン
constexpr UINT VCMD_ATTRBAR_GRADIENT1 = 33630;    // グラデーションパターン１
constexpr UINT VCMD_ATTRBAR_GRADIENT2 = 33631;    // グラデーションパターン２
constexpr UINT VCMD_ATTRBAR_FACE2 = 33633;        // 面色２
constexpr UINT VCMD_ATTRBAR_GAUGE = 33634;        // グラデーションケージ
constexpr UINT VCMD_ATTRBAR_FONT = 33641;         // フォント
constexpr UINT VCMD_ATTRBAR_TEXT_STYLE = 33642;   // 文字スタイル
constexpr UINT VCMD_ATTRBAR_TEXT_POS = 33643;     // 文字位置
constexpr UINT VCMD_ATTRBAR_TEXT_SPACING = 33644; // 文字詰め
constexpr UINT VCMD_ATTRBAR_TEXT_DECOR = 33645;   // 文字装飾
// The group buttons of the command bars: one for each group of the general and of the calculation
// command list, numbered on from these in the list's order.
constexpr UINT VCMD_GROUP_OPS_FIRST = 33701;
constexpr UINT VCMD_GROUP_CALC_FIRST = 33801;
// The ranges of ids that share one handler: view commands, snap switches, plug-in commands and
// the recent files of the file menu.
constexpr UINT VCMD_VIEW_FIRST = 32771;
constexpr UINT VCMD_VIEW_LAST = 32799;
constexpr UINT VCMD_SNAP_FIRST = 32800;
constexpr UINT VCMD_SNAP_LAST = 32819;
constexpr UINT VCMD_PLUGIN_FIRST = 20001;
constexpr UINT VCMD_PLUGIN_LAST = 22000;
constexpr UINT VCMD_RECENT_FIRST = 57616;
constexpr UINT VCMD_RECENT_LAST = 57631;

// The row commands a running calculation receives from the frame.
constexpr UINT VCMD_ROW_DELETE = 33024; // 行削除
constexpr UINT VCMD_ROW_INSERT = 33025; // 行挿入
constexpr UINT VCMD_ROW_MENU = 33028;   // the current cell's right-click menu

// The file menu's SIMA import and save (取り込み / 保存), which a running command may take over.
constexpr UINT VCMD_FILE_SIMA_IMPORT = 33005;
constexpr UINT VCMD_FILE_SIMA_SAVE = 33006;

// The notice a command receives when the document's rounding rules changed.
constexpr UINT VCMD_MSG_ROUNDING = 1001;

// The drawing commands of the command lists (the line plug-in).
constexpr UINT VCMD_DRAW_LINE = 20001;     // 線分
constexpr UINT VCMD_DRAW_FREEHAND = 20002; // FREE線分
constexpr UINT VCMD_DRAW_RECT = 20003;     // 四角形
constexpr UINT VCMD_DRAW_POLYLINE = 20004; // 連続線
constexpr UINT VCMD_DRAW_POLYGON = 20005;  // 多角形
constexpr UINT VCMD_DRAW_CIRCLE = 20006;   // 円
constexpr UINT VCMD_DRAW_ARC3 = 20007;     // 円弧(3点)
constexpr UINT VCMD_DRAW_POINT = 20008;    // 点
constexpr UINT VCMD_DRAW_ELLIPSE = 20009;  // 楕円
constexpr UINT VCMD_DRAW_SPLINE = 20010;   // スプライン
constexpr UINT VCMD_DRAW_TICK = 20011;     // ひげ線
constexpr UINT VCMD_DRAW_PARALLEL = 20013; // 平行線

// The arc commands of the command lists (the arc plug-in).
constexpr UINT VCMD_ARC_SEH = 20021;      // 円弧(始点と終点と円周点)
constexpr UINT VCMD_SECTOR_SEH = 20022;   // 扇形(始点と終点と円周点)
constexpr UINT VCMD_ARC_SER = 20027;      // 円弧(始点と終点と半径)
constexpr UINT VCMD_SECTOR_SER = 20019;   // 扇形(始点と終点と半径)
constexpr UINT VCMD_ARC_RSET = 20029;     // 半径設定
constexpr UINT VCMD_ARC_HSET = 20020;     // 円周点設定
constexpr UINT VCMD_ARC_PARALLEL = 20033; // 円弧平行

// Route calculation and the inverse calculations it hands its points to.
constexpr UINT VCMD_CALC_INVERSE_SINGLE = 20207; // 逆計算(単点)
constexpr UINT VCMD_CALC_INVERSE_SERIES = 20208; // 逆計算(連続)
constexpr UINT VCMD_CALC_INVERSE_ANY = 20209;    // 逆計算(任意点)
constexpr UINT VCMD_CALC_ROSEN = 20227;          // 路線座標計算
// The perpendicular feet on a line, a circular curve and a clothoid.
constexpr UINT VCMD_CALC_VERTL = 20224; // 垂線計算(直線)
constexpr UINT VCMD_CALC_VERTA = 20225; // 垂線計算(円)
constexpr UINT VCMD_CALC_VERTC = 20226; // 垂線計算(クロソイド)
// The stakes on a circular curve.
constexpr UINT VCMD_CALC_KUIL = 20221; // 杭計算(直線)
constexpr UINT VCMD_CALC_KUIA = 20222; // 杭計算(円)
constexpr UINT VCMD_CALC_KUIC = 20223; // 杭計算(クロソイド)
// The point calculations from given points.
constexpr UINT VCMD_CALC_VMOVE = 20262; // 垂直移動点
constexpr UINT VCMD_CALC_PMOVE = 20263; // 平行移動点
constexpr UINT VCMD_CALC_VERT = 20264;  // 垂線
constexpr UINT VCMD_CALC_ATOD = 20265;  // １点方向と距離
constexpr UINT VCMD_CALC_DIVPT = 20266; // 等分割点
// The area calculations.
constexpr UINT VCMD_CALC_MENH = 20251;        // ヘロン法面積計算
constexpr UINT VCMD_CALC_MENZ = 20252;        // 座標法面積計算
constexpr UINT VCMD_CALC_MENZR = 20293;       // 座標法面積計算(R)
constexpr UINT VCMD_CALC_MENS = 20271;        // 三斜法面積計算
constexpr UINT VCMD_CALC_DAN = 20253;         // 断面積計算
constexpr UINT VCMD_CALC_ROKU = 20254;        // 体積計算(６分法)
constexpr UINT VCMD_CALC_DORYO = 20255;       // 土量計算
constexpr UINT VCMD_CALC_SMEN = 20267;        // 斜面積計算
constexpr UINT VCMD_CALC_SDIST = 20268;       // 斜距離計算
constexpr UINT VCMD_CALC_MENTP = 20290;       // 三角多角計算
constexpr UINT VCMD_CALC_MENSZ = 20291;       // 法面面積計算
constexpr UINT VCMD_AREA_INFO_IMPORT = 20292; // 座標系面積情報インポート
// Levelling by EDM, the resection and the eccentric corrections.
constexpr UINT VCMD_CALC_SUIJUN = 20213;  // 水準計算(光波)
constexpr UINT VCMD_CALC_KOUHO = 20214;   // 後方交会法
constexpr UINT VCMD_CALC_HENSINM = 20215; // 偏心補正計算(目標点)
constexpr UINT VCMD_CALC_HENSINK = 20216; // 偏心補正計算(器械点)
constexpr UINT VCMD_CALC_TRI = 20256;     // 三角形の解法
constexpr UINT VCMD_CALC_SDAN = 20233;    // 横断成果入力
// The batter boards.
constexpr UINT VCMD_CALC_CHO1 = 20246; // 丁張計算1
constexpr UINT VCMD_CALC_CHO2 = 20247; // 丁張計算2
constexpr UINT VCMD_CALC_CHO3 = 20248; // 丁張計算3
// The 3D traverses.
constexpr UINT VCMD_CALC_TRAV3D_CLOSED = 20282; // 閉合トラバース３次元
constexpr UINT VCMD_CALC_TRAV3D_LINK = 20283;   // 結合トラバース３次元
constexpr UINT VCMD_CALC_TRAV3D_OPEN = 20284;   // 開放トラバース３次元
constexpr UINT VCMD_CALC_TRAV3D_RADIAL = 20285; // 放射トラバース３次元
constexpr UINT VCMD_CALC_TRAV3D_FREE = 20286;   // 放射(任意点)トラバース３次元
// The traverses observed by azimuth.
constexpr UINT VCMD_CALC_TRAVHA_CLOSED = 20272; // 閉合トラバース方位角
constexpr UINT VCMD_CALC_TRAVHA_LINK = 20273;   // 結合トラバース方位角
constexpr UINT VCMD_CALC_TRAVHA_OPEN = 20274;   // 開放トラバース方位角
constexpr UINT VCMD_CALC_TRAVHA_RADIAL = 20275; // 放射トラバース方位角
constexpr UINT VCMD_CALC_TRAVHA_FREE = 20276;   // 放射(任意点)トラバース方位角
// Compass traverses.
constexpr UINT VCMD_CALC_TRAVCP_CLOSED = 20277; // 閉合トラバースコンパス
constexpr UINT VCMD_CALC_TRAVCP_LINK = 20278;   // 結合トラバースコンパス
constexpr UINT VCMD_CALC_TRAVCP_OPEN = 20279;   // 開放トラバースコンパス
constexpr UINT VCMD_CALC_TRAVCP_RADIAL = 20287; // 放射トラバースコンパス
constexpr UINT VCMD_CALC_TRAVCP_FREE = 20288;   // 放射(任意点)トラバースコンパス
// The coordinate plug-in's point management and main/sub and two-point transforms.
constexpr UINT VCMD_CALC_ZAHYO = 20201; // 座標管理
constexpr UINT VCMD_CALC_ZMAT1 = 20210; // 座標変換(主→副)
constexpr UINT VCMD_CALC_ZMAT2 = 20211; // 座標変換(副→主)
constexpr UINT VCMD_CALC_ZMAT3 = 20212; // 座標変換(２点)
constexpr UINT VCMD_CALC_BLXY = 20217;  // BLXY変換
constexpr UINT VCMD_CALC_XYBL = 20218;  // XYBL変換
constexpr UINT VCMD_CALC_ZLIST = 20257; // 座標リスト
// The change commands of the command lists (the change plug-in).
constexpr UINT VCMD_MOD_DELPT = 20150;   // 頂点削除
constexpr UINT VCMD_MOD_CHGHV = 20151;   // 水平垂直
constexpr UINT VCMD_MOD_MOVEPT = 20152;  // 構成点移動
constexpr UINT VCMD_MOD_FIT = 20153;     // フィット
constexpr UINT VCMD_MOD_ZOOM = 20154;    // 拡大図
constexpr UINT VCMD_MOD_EXP = 20155;     // 伸縮
constexpr UINT VCMD_MOD_MENTORI = 20156; // 面取り
constexpr UINT VCMD_MOD_BBDEL = 20157;   // 部分削除
constexpr UINT VCMD_MOD_SPLIT = 20158;   // 連続線分解
// The text commands of the command lists (the text plug-in).
constexpr UINT VCMD_TEXT_ADD1 = 20101;       // 文字(1点)
constexpr UINT VCMD_TEXT_ADD2 = 20102;       // 文字(2点)
constexpr UINT VCMD_TEXT_CHANGE = 20012;     // 文字列変更
constexpr UINT VCMD_TEXT_CONVERT = 20109;    // 文字列変換
constexpr UINT VCMD_TEXT_CALC = 20116;       // 文字計算
constexpr UINT VCMD_TEXT_LEADER = 20117;     // 文字引き出し
constexpr UINT VCMD_TEXT_LEADER_DEL = 20107; // 文字引き出し解除
constexpr UINT VCMD_TEXT_REDINK = 20017;     // 朱書き
constexpr UINT VCMD_TEXT_ALIGN_NONE = 20110; // 文字整列(なし); 20111 to 20115 the modes 11 to 15
constexpr UINT VCMD_TEXT_ALIGN_FRONT = 20160;
constexpr UINT VCMD_TEXT_ALIGN_BACK = 20161;
constexpr UINT VCMD_TEXT_ALIGN_TOP = 20162;
constexpr UINT VCMD_TEXT_ALIGN_BOTTOM = 20163;
constexpr UINT VCMD_TEXT_ALIGN_CENTER = 20164;
// The edit commands of the command lists (the edit plug-in).
constexpr UINT VCMD_EDIT_MOVE1 = 20050;      // １点移動
constexpr UINT VCMD_EDIT_MOVE2 = 20051;      // ２点移動
constexpr UINT VCMD_EDIT_COPY1 = 20052;      // １点複写
constexpr UINT VCMD_EDIT_COPY2 = 20053;      // ２点複写
constexpr UINT VCMD_EDIT_PASTECMD = 20054;   // 貼り付け (what the frame's paste starts)
constexpr UINT VCMD_EDIT_CHGPT = 20055;      // 構成点変更 (started by the view on a grip)
constexpr UINT VCMD_EDIT_CLIPPING = 20056;   // クリッピング
constexpr UINT VCMD_EDIT_FACE = 20057;       // 色塗り
constexpr UINT VCMD_EDIT_SRCHPOLY = 20028;   // 検索(多角指定)
constexpr UINT VCMD_EDIT_IMAGEMOVE1 = 20077; // 画像１点移動
constexpr UINT VCMD_EDIT_IMAGEMOVE2 = 20078; // 画像２点移動
// The setup and placement commands of the command lists (the setup plug-in).
constexpr UINT VCMD_SETUP_PAPER = 20040;       // 用紙設定
constexpr UINT VCMD_SETUP_HOUI = 20041;        // 方位配置
constexpr UINT VCMD_SETUP_SCALE = 20042;       // スケール配置
constexpr UINT VCMD_SETUP_GRID = 20043;        // グリッド設定
constexpr UINT VCMD_SETUP_SYRINGE = 20103;     // スポイト(図形属性)
constexpr UINT VCMD_SETUP_PARTSBUFF = 20045;   // 帳票配置 (started by the calc-work list with its records)
constexpr UINT VCMD_SETUP_CREATEPARTS = 20046; // パーツ作成
constexpr UINT VCMD_SETUP_PARTS1 = 20047;      // パーツ１点配置
constexpr UINT VCMD_SETUP_PARTS2 = 20048;      // パーツ２点配置
constexpr UINT VCMD_SETUP_MESH = 20049;        // メッシュ配置

// The dimension commands of the command lists (the dimension plug-in, commands 1 to 10).
constexpr UINT VCMD_DIM_PARALLEL = 20060;   // 平行寸法
constexpr UINT VCMD_DIM_HORIZONTAL = 20061; // 水平寸法
constexpr UINT VCMD_DIM_VERTICAL = 20062;   // 垂直寸法
constexpr UINT VCMD_DIM_TWOPOINT = 20063;   // ２点間寸法
constexpr UINT VCMD_DIM_DISTANCE = 20064;   // 距離寸法
constexpr UINT VCMD_DIM_DIRECTION = 20065;  // 方向角寸法
constexpr UINT VCMD_DIM_ARC = 20066;        // 弧長寸法
constexpr UINT VCMD_DIM_RADIUS = 20067;     // 半径寸法
constexpr UINT VCMD_DIM_DIAMETER = 20068;   // 直径寸法
constexpr UINT VCMD_DIM_INANGLE = 20069;    // 内角寸法
// The frame service that runs the view's left-click selection on a record's element.
constexpr UINT VCMD_FRAME_CLICKREC = 31039;
// The DXF commands of the command lists (the DXF plug-in); the frame starts the import for a
// DXF file that the user opens.
constexpr UINT VCMD_DXF_READ = 20104;  // DXF読み込み
constexpr UINT VCMD_DXF_WRITE = 20105; // DXF書き込み
// The frame service that refreshes the status bar's coordinate system after a command set it.
constexpr UINT VCMD_FRAME_RESETSTATUS = 31038;
// The image commands (plug-in VRasterCmds) under the numbers the main program starts them by.
constexpr UINT VCMD_IMAGE_PLACE = 20030;        // 画像配置
constexpr UINT VCMD_IMAGE_CHGPRM = 20031;       // 画像パラメータ変更
constexpr UINT VCMD_IMAGE_GEOTIFF_READ = 20099; // GEOTIFF読み込み
constexpr UINT VCMD_IMAGE_DILATE = 20038;       // 画像膨張
constexpr UINT VCMD_IMAGE_ERODE = 20039;        // 画像収縮
constexpr UINT VCMD_IMAGE_NOIZU = 20072;        // 画像雑音除去
constexpr UINT VCMD_IMAGE_OUTPUT = 20032;       // 画像ファイル出力
constexpr UINT VCMD_IMAGE_RASVEC = 20094;       // ラスベク変換
constexpr UINT VCMD_IMAGE_THINNING = 20095;     // 画像細線化
constexpr UINT VCMD_IMAGE_PAINT = 20097;        // 画像ペイント
constexpr UINT VCMD_IMAGE_POINTCLOUD = 20106;   // カラー点群画像化
constexpr UINT VCMD_IMAGE_CHG4 = 20034;         // 画像４点補正
constexpr UINT VCMD_IMAGE_CHG4HOSEI = 20035;    // 台形歪み補正
constexpr UINT VCMD_IMAGE_HOSEI = 20090;        // レンズ歪補正
constexpr UINT VCMD_IMAGE_HOSEICAMERA = 20096;  // レンズ歪補正(自動)
// Clipping, cut-out, size, flips, colour changes, compositing and the photograph series.
constexpr UINT VCMD_IMAGE_CUT = 20037;      // 画像切り抜き
constexpr UINT VCMD_IMAGE_CLIP = 20071;     // 画像クリッピング
constexpr UINT VCMD_IMAGE_SIZE = 20074;     // 画像サイズ調整
constexpr UINT VCMD_IMAGE_FLIPLR = 20140;   // 画像左右反転
constexpr UINT VCMD_IMAGE_FLIPUD = 20141;   // 画像上下反転
constexpr UINT VCMD_IMAGE_BINARY = 20091;   // 画像２値化
constexpr UINT VCMD_IMAGE_GREY = 20092;     // 画像グレー化
constexpr UINT VCMD_IMAGE_COLOUR = 20093;   // 画像カラー化
constexpr UINT VCMD_IMAGE_INVERT = 20098;   // 画像色反転
constexpr UINT VCMD_IMAGE_GOUSEI = 20036;   // 画像合成
constexpr UINT VCMD_IMAGE_GOUSEI2 = 20075;  // 画像合成２
constexpr UINT VCMD_IMAGE_TRACKING = 20073; // 画像(追尾)
constexpr UINT VCMD_IMAGE_AUTOPOS2 = 20076; // 画像整列配置

// The check commands (the check plug-in); the map position check is also the tools menu's.
constexpr UINT VCMD_CHECK_PT2DIST = 20130;  // ２点距離
constexpr UINT VCMD_CHECK_PT4CROSS = 20131; // ４点交点
constexpr UINT VCMD_CHECK_INANG = 20132;    // ３点内角
constexpr UINT VCMD_CHECK_TRICALC = 20133;  // 円弧三角計算
constexpr UINT VCMD_CHECK_PTBL = 20024;     // GoogleMaps位置確認
constexpr UINT VCMD_CHECK_MEN = 20134;      // 面積
constexpr UINT VCMD_CHECK_ELM = 20135;      // 図形確認
constexpr UINT VCMD_CHECK_PT3VERT = 20136;  // ３点垂線
