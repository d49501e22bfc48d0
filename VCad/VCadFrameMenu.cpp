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
    {1, 57600},
    {1, 57601},
    {1, 33000},
    {1, 33001},
    {1, VCADMENU_SEP},
    {1, 0, "外部データ(&D)"},
    {2, 0, "取り込み"},
    {3, 33005},
    {3, 33022},
    {3, 33030},
    {3, 33007},
    {3, 33052},
    {3, 33053},
    {3, 33054},
    {3, 33055},
    {3, 33056},
    {2, 0, "保存"},
    {3, 33006},
    {3, 33074},
    {3, 33023},
    {3, 33008},
    {2, 0, "転送"},
    {3, 33026},
    {1, VCADMENU_SEP},
    {1, 57607},
    {1, VCADMENU_SEP},
    {1, VCADMENU_RECENT},
    {1, VCADMENU_SEP},
    {1, 57665},
    {0, 0, "編集(&E)"},
    {1, VCMD_EDIT_UNDO},
    {1, VCMD_EDIT_REDO},
    {1, VCADMENU_SEP},
    {1, VCMD_EDIT_CUT},
    {1, VCMD_EDIT_COPY},
    {1, VCMD_EDIT_PASTE},
    {1, VCMD_EDIT_CLEAR},
    {1, VCADMENU_SEP},
    {1, VCMD_ROW_DELETE},
    {1, VCMD_ROW_INSERT},
    {1, VCADMENU_SEP},
    {1, 33021},
    {1, 33060},
    {1, 0, "検索対象"},
    {2, 33070},
    {2, 33071},
    {2, 33072},
    {2, 33073},
    {1, VCADMENU_SEP},
    {1, 33018},
    {1, 33019},
    {1, 33020},
    {1, VCADMENU_SEP},
    {1, 33660},
    {1, 33661},
    {1, VCADMENU_SEP},
    {1, 33015},
    {1, 33016},
    {1, 33017},
    {1, VCMD_ROW_MENU},
    {0, 0, "表示(&V)"},
    {1, 32772},
    {1, 32773},
    {1, 32774},
    {1, 32775},
    {1, 32776},
    {1, 32777},
    {1, 32778},
    {1, 32779},
    {1, 32780},
    {1, 32781},
    {1, 32782},
    {1, 32783},
    {1, 32784},
    {1, VCADMENU_SEP},
    {1, 0, "パネル"},
    {2, 300},
    {2, 316},
    {2, 321},
    {2, 301},
    {2, 313},
    {2, 303},
    {2, 304},
    {2, VCADMENU_SEP},
    {2, 306},
    {2, 307},
    {2, 308},
    {2, 309},
    {2, 320},
    {2, 318},
    {2, 319},
    {2, 310},
    {2, 311},
    {2, 312},
    {2, 317},
    {2, 314},
    {2, 315},
    {2, VCADMENU_SEP},
    {2, 340},
    {2, 341},
    {2, 342},
    {2, 343},
    {1, 33040},
    {1, VCADMENU_SEP},
    {1, 33049},
    {1, 35001},
    {0, 0, "ツール(&T)"},
    {1, 33033},
    {1, 33031},
    {1, VCADMENU_SEP},
    {1, 33057},
    {1, VCADMENU_SEP},
    {1, 33041},
    {1, 33042},
    {0, 0, "設定(&S)"},
    {1, 33039},
    {1, 33003},
    {1, 33002},
    {1, 33032},
    {1, VCADMENU_SEP},
    {1, 33004},
    {1, 33035},
    {1, 33048},
    {1, 33014},
    {1, VCADMENU_SEP},
    {1, 33011},
    {1, 33012},
    {1, 33013},
    {1, VCADMENU_SEP},
    {1, 33034},
    {0, 0, "ヘルプ(&H)"},
    {1, 57670},
    {1, 57664},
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
