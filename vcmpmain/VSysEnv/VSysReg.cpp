#include "VSysReg.h"

#include "VMessageBox.h"
#include "VSysError.h"
#include "VTextCodec.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

namespace {

CString& Company()
{
    static CString name("QUILLFEN");
    return name;
}

CString& Product()
{
    static CString name("ALVANECAD");
    return name;
}

CString BaseKey() { return CString("Software\\") + Company() + "\\" + Product(); }

// What the user has been told of each store: its steps and causes, and how many times the store
// had been written then. A store that takes a write again is heard of again when it fails again.
struct ToldFailures {
    std::mutex lock;
    std::set<std::tuple<int, bool, DWORD>> causes;
    std::uint64_t writes[2] = {};
};

ToldFailures& ToldOfStores()
{
    static ToldFailures told;
    return told;
}

// A call on the store went through: once the store has been written again since the user was
// told, its failures are news again.
void StoreWorked(VRegHive hive)
{
    const int h = static_cast<int>(hive);
    std::lock_guard<std::mutex> guard(ToldOfStores().lock);
    if (ToldOfStores().causes.empty() || VRegWrites(hive) == ToldOfStores().writes[h]) return;
    for (auto it = ToldOfStores().causes.begin(); it != ToldOfStores().causes.end();)
        it = std::get<0>(*it) == h ? ToldOfStores().causes.erase(it) : std::next(it);
}

// A caller that tries a second store keeps the first one's failure while it does.
thread_local VSysRegHold* t_hold = nullptr;

// The system's text for cause, or its number where the system has none.
CString CauseText(DWORD cause)
{
    CString why = VSystemErrorText(cause);
    if (why.IsEmpty()) why.Format("エラー番号 %u。", static_cast<unsigned>(cause));
    return why;
}

// What the user is told of a store that cannot be read or saved, by its cause.
CString FailureText(VRegHive hive, bool reading, DWORD cause)
{
    if (cause == static_cast<DWORD>(EFBIG))
        return reading ? "設定ファイルが読み込める大きさ (64 MB) を超えているため、設定を読み込めません。"
                         "既定の設定で動作し、変更した設定は保存されません。設定ファイルはそのまま残してあります。"
                       : "設定ファイルが読み込める大きさ (64 MB) を超えるため、設定を保存できません。"
                         "これまでの設定はそのまま残ります。";
    // A store with lines that are not of its form is read for what it holds, but saving it would
    // drop those lines: it is kept, and the changed settings are not saved.
    if (!reading && cause == static_cast<DWORD>(EILSEQ))
        return "設定ファイルに読み取れない行があるため、変更した設定を保存できません。"
               "設定ファイルはそのまま残してあります。";
    // The system's text for it says the path is not found, where the path is there: a file.
    const std::string inTheWay = cause == static_cast<DWORD>(ENOTDIR) ? VRegFileInTheWay(hive) : std::string();
    if (!reading && !inTheWay.empty())
        return "設定を保存できません。「" + VPathFromNative(inTheWay) +
               "」はファイルで、フォルダーではないため、設定ファイルを置くフォルダーを作れません。"
               "\n変更した設定は保存されません。そのファイルはそのまま残してあります。";
    const CString why = CauseText(cause);
    if (reading)
        return "設定ファイルを読み込めません。" + why +
               "\n既定の設定で動作し、変更した設定は保存されません。設定ファイルはそのまま残してあります。";
    // Another program's lock keeps the changes out for a while only: the store keeps them and
    // writes them with the first write that takes the lock, at the latest at the close.
    if (cause == static_cast<DWORD>(EAGAIN))
        return "設定を保存できません。" + why + "\n変更した設定はこのまま使い、設定ファイルが空いてから保存します。";
    return "設定を保存できません。" + why + "\n変更した設定は保存されず、これまでの設定がそのまま残ります。";
}

// Shows text, from any thread: another thread hands it to the application's.
void Show(const CString& text)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    if (QThread::currentThread() == app->thread())
        AfxMessageBox(text, MB_OK | MB_ICONWARNING);
    else
        QMetaObject::invokeMethod(
            app, [text] { AfxMessageBox(text, MB_OK | MB_ICONWARNING); }, Qt::QueuedConnection);
}

// While the program closes, the failures met, each once, to be told when it is over. Guarded by
// ToldOfStores().lock.
struct Closing {
    bool on = false;
    std::vector<std::tuple<VRegHive, bool, DWORD>> kept;
};

Closing& TheClose()
{
    static Closing close;
    return close;
}

} // namespace

// Every setting the program keeps is read and written through here, so a store that cannot be
// read or saved is told of once for each cause, not at every window that puts its place back.
// Before the application runs there is nobody to tell yet: a later call tells. Another thread
// hands the message to the application's.
void VSysRegTellFailure(VRegHive hive, bool reading, DWORD cause)
{
    if (!cause) return;
    if (t_hold) {
        t_hold->Keep(hive, reading, cause);
        return;
    }
    if (!QCoreApplication::instance()) return;
    {
        std::lock_guard<std::mutex> guard(ToldOfStores().lock);
        if (TheClose().on) {
            const auto failure = std::make_tuple(hive, reading, cause);
            auto& kept = TheClose().kept;
            if (std::find(kept.begin(), kept.end(), failure) == kept.end()) kept.push_back(failure);
            return;
        }
        if (!ToldOfStores().causes.emplace(static_cast<int>(hive), reading, cause).second) return;
        ToldOfStores().writes[static_cast<int>(hive)] = VRegWrites(hive);
    }
    Show(FailureText(hive, reading, cause) + "\n" + VPathFromNative(VRegStoreFile(hive)));
}

void VSysRegBeginClose()
{
    std::lock_guard<std::mutex> guard(ToldOfStores().lock);
    // What the windows put back as they close is written once, at the end of the close.
    if (!TheClose().on) VRegBeginBatch();
    TheClose().on = true;
}

void VSysRegEndClose()
{
    std::vector<std::tuple<VRegHive, bool, DWORD>> kept;
    bool closing;
    {
        std::lock_guard<std::mutex> guard(ToldOfStores().lock);
        kept.swap(TheClose().kept);
        closing = TheClose().on;
        TheClose().on = false;
    }
    if (closing) {
        // A refusal of the lock keeps its changes for the save below; another failure is told.
        for (const auto& [hive, cause] : VRegEndBatch())
            if (cause != static_cast<DWORD>(EAGAIN)) kept.emplace_back(hive, false, cause);
    }
    // A refusal of the lock kept its change: once that is written, or told of below, the refusal
    // is no news.
    const auto refusal = [](const std::tuple<VRegHive, bool, DWORD>& f) {
        return !std::get<1>(f) && std::get<2>(f) == static_cast<DWORD>(EAGAIN);
    };
    kept.erase(std::remove_if(kept.begin(), kept.end(), refusal), kept.end());
    for (const VRegHive hive : {VRegHive::CurrentUser, VRegHive::LocalMachine}) {
        SetLastError(0);
        if (VRegSaveUnsaved(hive)) {
            StoreWorked(hive);
            continue;
        }
        const DWORD cause = GetLastError();
        const size_t left = VRegUnsaved(hive);
        if (!left || !QCoreApplication::instance()) continue;
        const CString why = CauseText(cause);
        CString text;
        text.Format("設定を保存できません。%s\n変更した設定のうち %u 件は保存されていません。"
                    "設定ファイルは前に保存したときのまま残してあり、次の起動ではその設定で始まります。\n%s",
                    why.GetString(), static_cast<unsigned>(left), VPathFromNative(VRegStoreFile(hive)).GetString());
        Show(text);
        VRegDropUnsaved(hive);
    }
    for (const auto& [hive, reading, cause] : kept) VSysRegTellFailure(hive, reading, cause);
}

VSysRegBatch::VSysRegBatch() { VRegBeginBatch(); }

VSysRegBatch::~VSysRegBatch()
{
    for (const auto& [hive, cause] : VRegEndBatch()) VSysRegTellFailure(hive, false, cause);
}

VSysRegHold::VSysRegHold() : m_outer(t_hold) { t_hold = this; }

VSysRegHold::~VSysRegHold() { t_hold = m_outer; }

void VSysRegHold::Keep(VRegHive hive, bool reading, DWORD cause)
{
    if (m_cause) return;
    m_hive = hive;
    m_reading = reading;
    m_cause = cause;
}

void VSysRegHold::Tell()
{
    const DWORD cause = m_cause;
    m_cause = 0;
    t_hold = m_outer;
    VSysRegTellFailure(m_hive, m_reading, cause);
    t_hold = this;
}

namespace {

// The store's failure as the last error holds it, told; a refused key path sets none.
void TellLastFailure(VRegHive hive, bool reading) { VSysRegTellFailure(hive, reading, GetLastError()); }

// A write that failed: a store that does not even read is told of as such, since its settings are
// the defaults then too; else the cause of the write.
void TellWriteFailure(VRegHive hive, const CString& key, const CString& valueName)
{
    const DWORD cause = GetLastError();
    if (!cause) return;
    const bool reads = VRegQueryValue(hive, key, valueName, nullptr, nullptr) != VRegResult::Failed;
    SetLastError(cause);
    VSysRegTellFailure(hive, !reads, cause);
}

int SetValue(VRegHive hive, const CString& section, const CString& entry, const CString& name, VRegType type,
             const void* data, size_t size)
{
    CString key, valueName;
    VSysMakeRegKey(section, entry, name, &key, &valueName);
    SetLastError(0);
    if (VRegSetValue(hive, key, valueName, type, data, size)) {
        StoreWorked(hive);
        return 1;
    }
    TellWriteFailure(hive, key, valueName);
    return 0;
}

// A read of the store: one that cannot be read is told of.
VRegResult QueryValue(VRegHive hive, const CString& key, const CString& name, VRegType* type, std::string* data)
{
    SetLastError(0);
    const VRegResult r = VRegQueryValue(hive, key, name, type, data);
    if (r == VRegResult::Failed) TellLastFailure(hive, true);
    return r;
}

int SetDword(VRegHive hive, const CString& section, const CString& entry, const CString& name, DWORD value)
{
    // Stored as four bytes, low byte first, whatever the machine's order.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                    static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
    return SetValue(hive, section, entry, name, VRegType::Dword, bytes, 4);
}

int SetText(VRegHive hive, const CString& section, const CString& entry, const CString& name, const CString& value)
{
    // The terminating zero is stored with the text, so an empty text still has a size.
    return SetValue(hive, section, entry, name, VRegType::Text, value.GetString(),
                    static_cast<size_t>(value.GetLength()) + 1);
}

bool Query(VRegHive hive, const CString& section, const CString& entry, const CString& name, VRegType* type,
           std::string* data)
{
    CString key, valueName;
    VSysMakeRegKey(section, entry, name, &key, &valueName);
    return QueryValue(hive, key, valueName, type, data) == VRegResult::Ok;
}

int GetDword(VRegHive hive, const CString& section, const CString& entry, const CString& name, DWORD* value)
{
    VRegType type;
    std::string data;
    if (!value || !Query(hive, section, entry, name, &type, &data) || type != VRegType::Dword || data.size() != 4)
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(data.data());
    *value = static_cast<DWORD>(b[0]) | (static_cast<DWORD>(b[1]) << 8) | (static_cast<DWORD>(b[2]) << 16) |
             (static_cast<DWORD>(b[3]) << 24);
    return 1;
}

int GetText(VRegHive hive, const CString& section, const CString& entry, const CString& name, CString* value)
{
    CString key, valueName;
    VSysMakeRegKey(section, entry, name, &key, &valueName);
    return VSysQueryRegString(hive, key, value, valueName);
}

int GetBlock(VRegHive hive, const CString& section, const CString& entry, const CString& name, void* data, DWORD size)
{
    VRegType type;
    std::string bytes;
    if (!Query(hive, section, entry, name, &type, &bytes) || type != VRegType::Binary || bytes.size() > size ||
        (!bytes.empty() && !data))
        return 0;
    if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
    return 1;
}

int IsValue(VRegHive hive, const CString& section, const CString& entry, const CString& name)
{
    std::string data;
    return Query(hive, section, entry, name, nullptr, &data) && !data.empty() ? 1 : 0;
}

DWORD SizeOf(VRegHive hive, const CString& section, const CString& entry, const CString& name)
{
    VRegType type;
    std::string data;
    if (!Query(hive, section, entry, name, &type, &data) || type != VRegType::Binary) return 0;
    return static_cast<DWORD>(data.size());
}

int DeleteKey(VRegHive hive, const CString& section, const CString& entry, const CString& name)
{
    CString key, unused;
    VSysMakeRegKey(section, entry, CString(), &key, &unused);
    SetLastError(0);
    if (!VRegKeyExists(hive, key)) {
        TellLastFailure(hive, true);
        return 0;
    }
    if (!name.IsEmpty()) key += CString("\\") + name;
    if (VRegDeleteTree(hive, key)) {
        StoreWorked(hive);
        return 1;
    }
    TellWriteFailure(hive, key, CString());
    return 0;
}

} // namespace

void VSysSetRegINC(const CString& company) { Company() = company; }

CString VSysGetRegINC() { return Company(); }

void VSysSetRegAPP(const CString& product) { Product() = product; }

CString VSysGetRegAPP() { return Product(); }

void VSysMakeRegKey(const CString& section, const CString& entry, const CString& name, CString* key, CString* valueName)
{
    CString k = BaseKey();
    if (!section.IsEmpty()) k += CString("\\") + section;
    if (!entry.IsEmpty()) k += CString("\\") + entry;
    if (key) *key = k;
    if (valueName) *valueName = name;
}

int VSysQueryRegString(VRegHive hive, const CString& key, CString* out, const CString& valueName)
{
    VRegType type;
    std::string data;
    if (!out || QueryValue(hive, key, valueName, &type, &data) != VRegResult::Ok) return 0;
    if (type != VRegType::Text && type != VRegType::MultiText && type != VRegType::ExpandText) return 0;
    // A text of any length reads back whole; a multi-text gives its first string.
    const CString text(data.c_str());
    *out = type == VRegType::ExpandText ? VExpandEnvironmentStrings(text) : text;
    return 1;
}

int VSysSetUserReg(const CString& s, const CString& e, const CString& n, DWORD v)
{
    return SetDword(VRegHive::CurrentUser, s, e, n, v);
}
int VSysSetUserReg(const CString& s, const CString& e, const CString& n, const CString& v)
{
    return SetText(VRegHive::CurrentUser, s, e, n, v);
}
int VSysSetUserReg(const CString& s, const CString& e, const CString& n, const void* data, DWORD size)
{
    return SetValue(VRegHive::CurrentUser, s, e, n, VRegType::Binary, data, size);
}
int VSysSetMachineReg(const CString& s, const CString& e, const CString& n, DWORD v)
{
    return SetDword(VRegHive::LocalMachine, s, e, n, v);
}
int VSysSetMachineReg(const CString& s, const CString& e, const CString& n, const CString& v)
{
    return SetText(VRegHive::LocalMachine, s, e, n, v);
}
int VSysSetMachineReg(const CString& s, const CString& e, const CString& n, const void* data, DWORD size)
{
    return SetValue(VRegHive::LocalMachine, s, e, n, VRegType::Binary, data, size);
}

int VSysGetUserReg(const CString& s, const CString& e, const CString& n, DWORD* v)
{
    return GetDword(VRegHive::CurrentUser, s, e, n, v);
}
int VSysGetUserReg(const CString& s, const CString& e, const CString& n, CString* v)
{
    return GetText(VRegHive::CurrentUser, s, e, n, v);
}
int VSysGetUserReg(const CString& s, const CString& e, const CString& n, void* data, DWORD size)
{
    return GetBlock(VRegHive::CurrentUser, s, e, n, data, size);
}
int VSysGetMachineReg(const CString& s, const CString& e, const CString& n, DWORD* v)
{
    return GetDword(VRegHive::LocalMachine, s, e, n, v);
}
int VSysGetMachineReg(const CString& s, const CString& e, const CString& n, CString* v)
{
    return GetText(VRegHive::LocalMachine, s, e, n, v);
}
int VSysGetMachineReg(const CString& s, const CString& e, const CString& n, void* data, DWORD size)
{
    return GetBlock(VRegHive::LocalMachine, s, e, n, data, size);
}

int VSysIsUserReg(const CString& s, const CString& e, const CString& n)
{
    return IsValue(VRegHive::CurrentUser, s, e, n);
}
int VSysIsMachineReg(const CString& s, const CString& e, const CString& n)
{
    return IsValue(VRegHive::LocalMachine, s, e, n);
}

DWORD VSysSizeUserReg(const CString& s, const CString& e, const CString& n)
{
    return SizeOf(VRegHive::CurrentUser, s, e, n);
}
DWORD VSysSizeMachineReg(const CString& s, const CString& e, const CString& n)
{
    return SizeOf(VRegHive::LocalMachine, s, e, n);
}

int VSysDelUserReg(const CString& s, const CString& e, const CString& n)
{
    return DeleteKey(VRegHive::CurrentUser, s, e, n);
}
int VSysDelMachineReg(const CString& s, const CString& e, const CString& n)
{
    return DeleteKey(VRegHive::LocalMachine, s, e, n);
}
