/*
 * Turns a command id into a library path and sub-id through the command list, then loads the
 * library and hands back its entry function. Loaded libraries stay in a process-wide map, so a
 * repeated request skips the file check and the load. A failed load is not recorded, so the next
 * call tries again.
 */
#include "VCadOpsPlugIn.h"

#include "VCadOpsList.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <QFile>
#include <QLibrary>

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>

VCadExtCmdEntryFunc VCadOpsLoadPlugIn(const CString& path, CString* message)
{
    static std::mutex lock;
    static std::map<std::string, std::unique_ptr<QLibrary>> loaded;
    // Held through the load as well, so two threads asking for one path cannot both load it.
    std::lock_guard<std::mutex> guard(lock);
    if (message) message->Empty();
    auto it = loaded.find(path.str());
    if (it == loaded.end()) {
        const QString file = QFile::decodeName(QByteArray::fromStdString(VPathToNative(path)));
        if (!QFile::exists(file)) {
            if (message) message->Format("%s(%d)%s", path.GetString(), ENOENT, VSystemErrorText(ENOENT).GetString());
            return nullptr;
        }
        auto lib = std::make_unique<QLibrary>(file);
        if (!lib->load()) {
            if (message)
                message->Format("%s(%d)%s", path.GetString(), ENOEXEC, VFromQString(lib->errorString()).GetString());
            return nullptr;
        }
        it = loaded.emplace(path.str(), std::move(lib)).first;
    }
    // The library is already in the map here, so one without this symbol stays loaded and yields
    // null on each call.
    return reinterpret_cast<VCadExtCmdEntryFunc>(it->second->resolve("VCadExtCmdEntry"));
}

VCadExtCmdEntryFunc VCadOpsGetCmdEntry(const VCadOpsList* list, UINT id, UINT* subId, CString* message)
{
    if (message) message->Empty();
    const int idx = list ? list->IdToIdx(id) : -1;
    if (idx < 0) {
        if (message) *message = "コマンドが見つかりません。";
        return nullptr;
    }
    CString path;
    if (!list->CmdDLLPath(idx, &path, message)) return nullptr;
    VCadExtCmdEntryFunc entry = VCadOpsLoadPlugIn(path, message);
    // The sub-id is written only on success; otherwise the caller's value stays.
    if (entry && subId) *subId = static_cast<UINT>(list->CmdID(idx));
    return entry;
}
