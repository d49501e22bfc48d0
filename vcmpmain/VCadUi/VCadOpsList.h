#pragma once
// A command list file in memory: per entry the menu command id, its caption, the plug-in library
// that carries the command, the sub-id the library's entry receives and the stacking rule. The main
// program, the calculation framework and the user command list editor all read the same lists.
//
// The library is held as the file names it. Only a bare file name is accepted for loading, and it
// is looked for in the program folder alone: the user's own list lives in a folder the user can
// write, so no list may point the program at a library elsewhere.

#include "CString.h"
#include "VTypes.h"

#include <memory>
#include <string>
#include <vector>

class CWnd;

struct VCadOpsListData {
    UINT id = 0;
    CString name;
    CString dll;
    int cmdId = 0;
    BYTE flag = 0;
};

class VCadOpsList {
public:
    VCadOpsList();
    VCadOpsList(const VCadOpsList&) = delete;
    VCadOpsList& operator=(const VCadOpsList&) = delete;
    virtual ~VCadOpsList();

    void Clear();
    // Appends the entries of the file; a missing or empty file adds nothing. Always 1.
    int Read(const CString& path);
    // Writes every entry, one line each, beside the file and puts it in place when complete. 0 when
    // it cannot be written, or when a text holds a comma or a line end, which the form cannot keep
    // (the old file then stays as it was).
    int Write(const CString& path) const;

    int GetNum() const;
    UINT Id(int idx) const;
    const CString* CmdName(int idx) const;
    // The library as the list names it (a bare file name in a sound list).
    const CString* CmdDLL(int idx) const;
    int CmdID(int idx) const;
    BYTE Flag(int idx) const;
    int IdToIdx(UINT id) const;
    VCadOpsListData* GetCmdData(int idx);
    const VCadOpsListData* GetCmdData(int idx) const;
    int AddCmd();
    int IntCmd(int idx);
    int DelCmd(int idx);

    // The library file of entry idx in the program folder; 0 as VCadOpsGetPlugInPath when the
    // entry names anything but a bare file name, or idx is out of range.
    int CmdDLLPath(int idx, CString* path, CString* message = nullptr) const;

private:
    std::vector<std::unique_ptr<VCadOpsListData>> m_list;
};

// The folder plug-ins are loaded from: the program folder of the settings, else the folder of the
// running program.
CString VCadOpsGetPlugInFolder();

// The path of the plug-in named dll in the plug-in folder. 0, and a Japanese reason in *message,
// when dll is empty or is not a bare file name (a folder, "." or "..", a drive or an absolute path).
int VCadOpsGetPlugInPath(const CString& dll, CString* path, CString* message = nullptr);

// As VCadOpsGetPlugInPath, and shows the reason in a message box on parent when it refuses.
int VCadOpsCheckPlugInPath(const CString& dll, CString* path, CWnd* parent);

// 1 when text can be written as a field of a command list (no comma, no line end).
int VCadOpsListIsFieldText(const CString& text);

// The list files' field reading, shared with the other comma-separated lists of the system. A
// field starts after blanks, tabs, line ends, braces and "//" comment lines (a field that starts
// at a CR LF pair is empty) and runs to the next comma or line end, which it steps over; false
// when the text ends before the field starts.
bool VCadOpsListReadField(const char*& p, const char* end, std::string* out);
// The whole of a small list file; false when it cannot be opened or read.
bool VCadOpsListReadText(const CString& path, std::string* text);
