#include "VCadFrameMenu.h"

#include "VCadCommandPicture.h"
#include "VCmdIds.h"

#include "VTextCodec.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <iterator>

namespace {

constexpr VCadMenuRow kMenu128[] = {
    {0, 0, "ファイル(&F)"},
    {1, 57600, "新規作成\tCtrl+N(&N)"},
    {1, 57601, "開く...\tCtrl+O(&O)"},
    {1, 33000, "上書き保存\tCtrl+S(&S)"},
    {1, 33001, "名前を付けて保存(&A)..."},
    {1, VCADMENU_SEP, nullptr},
    {1, 0, "外部データ(&D)"},
    {2, 0, "取り込み"},
    {3, 33005, "SIMA"},
    {3, 33022, "DXF"},
    {3, 33030, "VBL/QLF"},
    {3, 33007, "画像"},
    {3, 33052, "GEOTIFF"},
    {3, 33053, "画像(追尾)"},
    {3, 33054, "画像整列"},
    {3, 33055, "座標面積情報"},
    {3, 33056, "カラー点郡画像化"},
    {2, 0, "保存"},
    {3, 33006, "SIMA"},
    {3, 33074, "SIMA(指定)"},
    {3, 33023, "DXF"},
    {3, 33008, "画像"},
    {2, 0, "転送"},
    {3, 33026, "HTML"},
    {1, VCADMENU_SEP, nullptr},
    {1, 57607, "印刷...\tCtrl+P(&P)"},
    {1, VCADMENU_SEP, nullptr},
    {1, VCADMENU_RECENT, "最近使ったファイル"},
    {1, VCADMENU_SEP, nullptr},
    {1, 57665, "アプリケーションの終了(&X)"},
    {0, 0, "編集(&E)"},
    {1, VCMD_EDIT_UNDO, "元に戻す\tCtrl+Z(&U)"},
    {1, VCMD_EDIT_REDO, "やり直し\tCtrl+Y(&R)"},
    {1, VCADMENU_SEP, nullptr},
    {1, VCMD_EDIT_CUT, "切り取り\tCtrl+X(&T)"},
    {1, VCMD_EDIT_COPY, "コピー\tCtrl+C(&C)"},
    {1, VCMD_EDIT_PASTE, "貼り付け\tCtrl+V(&P)"},
    {1, VCMD_EDIT_CLEAR, "削除\tDel(&D)"},
    {1, VCADMENU_SEP, nullptr},
    {1, VCMD_ROW_DELETE, "行削除"},
    {1, VCMD_ROW_INSERT, "行挿入"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33021, "選択データ解除"},
    {1, 33060, "検索(多角指定)"},
    {1, 0, "検索対象"},
    {2, 33070, "検索対象(すべて)"},
    {2, 33071, "検索対象(線分のみ)"},
    {2, 33072, "検索対象(文字のみ)"},
    {2, 33073, "検索対象(画像のみ)"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33018, "図形削除"},
    {1, 33019, "図形移動"},
    {1, 33020, "図形複写"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33660, "グループ化"},
    {1, 33661, "グループ解除"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33015, "(SHIFT)ロック"},
    {1, 33016, "(CONTROL)ロック"},
    {1, 33017, "(INSERT)ロック"},
    {1, VCMD_ROW_MENU, "右ボタンメニュー"},
    {0, 0, "表示(&V)"},
    {1, 32772, "再描画"},
    {1, 32773, "全図⇔拡大"},
    {1, 32774, "枠拡大"},
    {1, 32775, "拡大"},
    {1, 32776, "縮小"},
    {1, 32777, "前拡大"},
    {1, 32778, "次拡大"},
    {1, 32779, "用紙拡大"},
    {1, 32780, "左側へ移動"},
    {1, 32781, "上側へ移動"},
    {1, 32782, "右側へ移動"},
    {1, 32783, "下側へ移動"},
    {1, 32784, "指示移動"},
    {1, VCADMENU_SEP, nullptr},
    {1, 0, "パネル"},
    {2, 300, "計算コマンド"},
    {2, 316, "汎用コマンド"},
    {2, 321, "ユーザーコマンド"},
    {2, 301, "計算ワーク"},
    {2, 313, "計算表示"},
    {2, 303, "全体図"},
    {2, 304, "ルーペ"},
    {2, VCADMENU_SEP, nullptr},
    {2, 306, "レイヤ"},
    {2, 307, "ペン"},
    {2, 308, "色"},
    {2, 309, "面色"},
    {2, 320, "面色２"},
    {2, 318, "ハッチング"},
    {2, 319, "グラデーション"},
    {2, 310, "表示順"},
    {2, 311, "線種"},
    {2, 312, "フォント"},
    {2, 317, "文字"},
    {2, 314, "始点矢印"},
    {2, 315, "終点矢印"},
    {2, VCADMENU_SEP, nullptr},
    {2, 340, "コマンド１"},
    {2, 341, "コマンド２"},
    {2, 342, "コマンド３"},
    {2, 343, "コマンド４"},
    {1, 33040, "座標管理データ表示/非表示"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33049, "レイアウト初期化"},
    {1, 35001, "カスタマイズ..."},
    {0, 0, "ツール(&T)"},
    {1, 33033, "GoogleMaps位置確認"},
    {1, 33031, "GoogleEart表示"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33057, "3Dビュアー"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33041, "円弧三角計算"},
    {1, 33042, "三角形計算"},
    {0, 0, "設定(&S)"},
    {1, 33039, "表示設定"},
    {1, 33003, "環境設定"},
    {1, 33002, "丸め設定"},
    {1, 33032, "測地系設定"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33004, "計算図条件"},
    {1, 33035, "計算図条件(計算ワーク別)"},
    {1, 33048, "計算帳票条件"},
    {1, 33014, "図形属性設定"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33011, "点名自動インクリメント"},
    {1, 33012, "点名自動デクリメント"},
    {1, 33013, "上桁固定入力"},
    {1, VCADMENU_SEP, nullptr},
    {1, 33034, "ユーザーコマンド設定"},
    {0, 0, "ヘルプ(&H)"},
    {1, 57670, "ヘルプ\tF1(&H)"},
    {1, 57664, "バージョン情報(&A)..."},
};

// The attribute bars (506, 507, 508) hold the attribute controls, and the command bars (510,
// 512) the group popups of the command lists; both are filled elsewhere.
constexpr VCadToolBarRow kToolBarRows[] = {
    {128, 57600},        {128, 57601},          {128, 33000},          {128, VCADMENU_SEP},    {128, 57607},
    {128, VCADMENU_SEP}, {128, VCMD_EDIT_CUT},  {128, VCMD_EDIT_COPY}, {128, VCMD_EDIT_PASTE}, {128, VCMD_EDIT_CLEAR},
    {128, VCADMENU_SEP}, {128, VCMD_EDIT_UNDO}, {128, VCMD_EDIT_REDO}, {128, VCADMENU_SEP},    {128, 57670},
    {131, 32772},        {131, 32773},          {131, 32774},          {131, 32775},           {131, 32776},
    {131, 32777},        {131, 32778},          {131, 32779},          {131, VCADMENU_SEP},    {131, 32780},
    {131, 32781},        {131, 32782},          {131, 32783},          {131, VCADMENU_SEP},    {131, 32784},
    {134, 32800},        {134, 32801},          {134, 32802},          {134, 32803},           {134, 32804},
    {134, 32805},        {134, 32806},          {134, 32807},          {134, 32808},           {134, 32809},
    {134, 32810},        {134, 32811},          {134, 32812},          {504, 33018},           {504, 33019},
    {504, 33020},        {504, 33021},          {504, VCADMENU_SEP},   {504, 33060},           {504, VCADMENU_SEP},
    {504, 33660},        {504, 33661},          {504, VCADMENU_SEP},   {504, 33015},           {504, 33016},
    {504, 33017},        {150, 33011},          {150, 33012},          {150, 33013},           {150, VCADMENU_SEP},
    {150, 33040},        {150, VCADMENU_SEP},   {150, 33041},          {150, 33042},           {150, VCADMENU_SEP},
    {150, 33057},
};

struct TextRow {
    UINT id;
    const char* text;
};

// Commands that appear only on toolbars, with their string-table titles.
constexpr TextRow kBarTexts[] = {
    {32800, "FREE"}, {32801, "端点"},   {32802, "交点"},     {32803, "中点"},   {32804, "線上"},
    {32805, "垂線"}, {32806, "円接線"}, {32807, "円中心"},   {32808, "等分点"}, {32809, "グリッド"},
    {32810, "測点"}, {32811, "基準"},   {32812, "ラスター"},
};

constexpr TextRow kPrompts[] = {
    {33057, "3Dビュアーを起動します"},
};

} // namespace

const VCadMenuRow* VCadMenu128(int* count)
{
    *count = static_cast<int>(std::size(kMenu128));
    return kMenu128;
}

const VCadToolBarRow* VCadToolBarCommands(int* count)
{
    *count = static_cast<int>(std::size(kToolBarRows));
    return kToolBarRows;
}

CString VCadCommandText(UINT id)
{
    if (id == 0 || id == VCADMENU_SEP) return CString();
    for (const VCadMenuRow& r : kMenu128)
        if (r.id == id && r.text) return r.text;
    for (const TextRow& r : kBarTexts)
        if (r.id == id) return r.text;
    return CString();
}

CString VCadCommandPrompt(UINT id)
{
    for (const TextRow& r : kPrompts)
        if (r.id == id) return r.text;
    return CString();
}

CString VCadCommandCaption(const CString& text)
{
    CString caption = text;
    const int tab = caption.Find('\t');
    if (tab >= 0) caption = caption.Left(tab);
    const int mark = caption.Find("(&");
    if (mark >= 0 && caption.Find(')', mark) == mark + 3) caption = caption.Left(mark) + caption.Mid(mark + 4);
    return caption;
}

QIcon VCadCommandIcon(UINT id, const CString& caption)
{
    QIcon icon;
    for (int size : {16, 24, 32}) icon.addPixmap(QPixmap::fromImage(VCadCommandPicture(id, caption, size)));
    return icon;
}
