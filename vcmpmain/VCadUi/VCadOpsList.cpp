/*
 * Turns a comma-separated command list into entries in memory and back. Read takes the file as one
 * block and passes a moving pointer through VCadOpsListReadField, five fields to an entry,
 * stopping at the first incomplete one; Write refuses texts that would break this form. The
 * editing methods work by index on the same vector, and an index out of range gives null, 0 or -1.
 * A library name goes through VCadOpsGetPlugInPath, which refuses it or joins it to the plug-in
 * folder.
 */
#include "VCadOpsList.h"

#include "CException.h"
#include "CFile.h"
#include "VFileIO.h"
#include "VFilePath.h"
#include "VMessageBox.h"
#include "VSaveFile.h"
#include "VSpecialFolder.h"
#include "VSysPath.h"

#include <cstdlib>
#include <string>

namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '{' || c == '}'; }

} // namespace

// One field from p on. False when the text ends before the field starts, so the entry is incomplete.
bool VCadOpsListReadField(const char*& p, const char* end, std::string* out)
{
    out->clear();
    for (;;) {
        // An empty last field, as in "5,Line,a.dll,3,\r\n", starts at the CR LF. It has to be
        // caught before the skipping below, or the next line's id would be read as its text.
        if (end - p >= 2 && p[0] == '\r' && p[1] == '\n') {
            p += 2;
            return true;
        }
        while (p < end && IsSkipped(*p)) ++p;
        if (end - p >= 2 && p[0] == '/' && p[1] == '/') {
            while (p < end && *p != '\r' && *p != '\n') ++p;
            while (p < end && (*p == '\r' || *p == '\n')) ++p;
            continue;
        }
        break;
    }
    if (p >= end) return false;
    const char* start = p;
    while (p < end && *p != ',' && *p != '\r' && *p != '\n') ++p;
    out->assign(start, p);
    // Steps over one character. When a field ends at CR LF, the LF stays and the next call skips
    // it.
    if (p < end) ++p;
    return true;
}

namespace {

// The decimal number the text starts with, 0 when it starts with none; as atoi in the C locale.
int LeadingNumber(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

} // namespace

bool VCadOpsListReadText(const CString& path, std::string* text)
{
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead)) return false;
        const ULONGLONG length = file.GetLength();
        // A command list is a small text; anything near the limit is no list.
        if (length > 64u * 1024u * 1024u) return false;
        text->resize(static_cast<size_t>(length));
        const UINT got = length ? file.Read(text->data(), static_cast<UINT>(length)) : 0;
        // Fewer bytes than the stated length may arrive, so the text is cut to what was read.
        text->resize(got);
        return true;
    } catch (CException&) {
        return false;
    }
}

VCadOpsList::VCadOpsList() = default;
VCadOpsList::~VCadOpsList() = default;

void VCadOpsList::Clear() { m_list.clear(); }

int VCadOpsList::Read(const CString& path)
{
    std::string text;
    if (!VCadOpsListReadText(path, &text)) return 1;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        std::string f[5];
        int n = 0;
        while (n < 5 && VCadOpsListReadField(p, end, &f[n])) ++n;
        // The LF left after the last line still passes p < end; the first field then fails and n
        // stays 0. An entry cut short after four fields is dropped too.
        if (n < 5) break;
        auto entry = std::make_unique<VCadOpsListData>();
        entry->id = static_cast<UINT>(LeadingNumber(f[0]));
        entry->name = CString(f[1]);
        entry->dll = CString(f[2]);
        entry->cmdId = LeadingNumber(f[3]);
        // Keeps the low byte: 257 gives 1 and -1 gives 255.
        entry->flag = static_cast<BYTE>(LeadingNumber(f[4]) & 0xFF);
        m_list.push_back(std::move(entry));
    }
    return 1;
}

int VCadOpsListIsFieldText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == ',' || c == '\r' || c == '\n') return 0;
    }
    return 1;
}

int VCadOpsList::Write(const CString& path) const
{
    std::string out;
    // The whole text is built before the file is opened, so a refused name leaves the disk
    // untouched.
    for (const auto& e : m_list) {
        if (!VCadOpsListIsFieldText(e->name) || !VCadOpsListIsFieldText(e->dll)) return 0;
        CString line;
        // An id above 0x7FFFFFFF is written as a negative number, and the cast in Read turns it
        // back: 0xFFFFFFFF goes out as -1.
        line.Format("%d,%s,%s,%d,%d\r\n", static_cast<int>(e->id), e->name.GetString(), e->dll.GetString(), e->cmdId,
                    static_cast<int>(e->flag));
        out += line.str();
    }
    try {
        VSaveFile file;
        if (!file.Open(path, CFile::modeCreate | CFile::modeWrite)) return 0;
        if (!out.empty() && !VFileWrite(&file, out.data(), static_cast<UINT>(out.size()))) return 0;
        return file.Commit() ? 1 : 0;
    } catch (CException&) {
        return 0;
    }
}

int VCadOpsList::GetNum() const { return static_cast<int>(m_list.size()); }

const VCadOpsListData* VCadOpsList::GetCmdData(int idx) const
{
    return idx >= 0 && idx < GetNum() ? m_list[static_cast<size_t>(idx)].get() : nullptr;
}

// Each entry has its own allocation, so this pointer stays valid while others are inserted or
// deleted; DelCmd of the entry itself or Clear ends it.
VCadOpsListData* VCadOpsList::GetCmdData(int idx)
{
    return idx >= 0 && idx < GetNum() ? m_list[static_cast<size_t>(idx)].get() : nullptr;
}

UINT VCadOpsList::Id(int idx) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    return e ? e->id : 0;
}

const CString* VCadOpsList::CmdName(int idx) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    return e ? &e->name : nullptr;
}

const CString* VCadOpsList::CmdDLL(int idx) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    return e ? &e->dll : nullptr;
}

int VCadOpsList::CmdID(int idx) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    return e ? e->cmdId : 0;
}

BYTE VCadOpsList::Flag(int idx) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    return e ? e->flag : 0;
}

// The first entry wins when ids repeat; -1 when there is none.
int VCadOpsList::IdToIdx(UINT id) const
{
    for (int i = 0; i < GetNum(); ++i)
        if (m_list[static_cast<size_t>(i)]->id == id) return i;
    return -1;
}

int VCadOpsList::AddCmd()
{
    // The new entry is blank, with id 0, until the caller fills it through GetCmdData.
    m_list.push_back(std::make_unique<VCadOpsListData>());
    return GetNum() - 1;
}

int VCadOpsList::IntCmd(int idx)
{
    // idx may equal the count, which appends: with 3 entries, 3 is taken and 4 gives -1.
    if (idx < 0 || idx > GetNum()) return -1;
    m_list.insert(m_list.begin() + idx, std::make_unique<VCadOpsListData>());
    return idx;
}

int VCadOpsList::DelCmd(int idx)
{
    if (idx < 0 || idx >= GetNum()) return 0;
    m_list.erase(m_list.begin() + idx);
    return 1;
}

int VCadOpsList::CmdDLLPath(int idx, CString* path, CString* message) const
{
    const VCadOpsListData* e = GetCmdData(idx);
    if (!e) {
        if (message) *message = "コマンドが見つかりません。";
        return 0;
    }
    return VCadOpsGetPlugInPath(e->dll, path, message);
}

CString VCadOpsGetPlugInFolder()
{
    CString folder = VSysGetProgPath(3);
    if (folder.IsEmpty()) folder = VGetProgramFolder();
    return folder;
}

int VCadOpsGetPlugInPath(const CString& dll, CString* path, CString* message)
{
    if (dll.IsEmpty()) {
        if (message) *message = "コマンドのプラグインが指定されていません。";
        return 0;
    }
    bool bare = !VFileNameLeavesFolder(dll) && dll.Find(':') < 0;
    // Control characters are refused too. The unsigned cast keeps bytes from 0x80 up, as in
    // Japanese names, from comparing as negative.
    for (int i = 0; bare && i < dll.GetLength(); ++i)
        if (static_cast<unsigned char>(dll.GetAt(i)) < 0x20) bare = false;
    if (!bare) {
        if (message)
            message->Format("プラグイン「%s」は読み込めません。\nコマンドリストにはプログラムフォルダにある"
                            "ファイルの名前だけを指定して下さい。",
                            dll.GetString());
        return 0;
    }
    if (path) *path = VFileGetAddName(VCadOpsGetPlugInFolder(), dll);
    return 1;
}

int VCadOpsCheckPlugInPath(const CString& dll, CString* path, CWnd* parent)
{
    CString message;
    if (VCadOpsGetPlugInPath(dll, path, &message)) return 1;
    VMessageBox(parent, message, "コマンドリスト", MB_OK | MB_ICONERROR);
    return 0;
}
