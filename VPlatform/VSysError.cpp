/*
 * Keeps one error number per thread and turns errno values into text, with fixed Japanese wording
 * for common ones and the C library's message for others.
 */
#include "VSysError.h"
#include "VTextCodec.h"

#include <cerrno>
#include <cstring>

namespace {
// Only SetLastError changes it: errno has to be handed over explicitly, and reading does not clear
// it.
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD id) { t_lastError = id; }

CString VSystemErrorText(DWORD id)
{
    switch (id) {
    case 0: return CString();
    case ENOENT: return "指定されたファイルが見つかりません。";
    case ENOTDIR: return "指定されたパスが見つかりません。";
    case EACCES:
    case EPERM: return "アクセスが拒否されました。";
    case EROFS: return "メディアは書き込み禁止になっています。";
    case EISDIR: return "ファイルではなくフォルダーが指定されました。";
    case EEXIST: return "ファイルが既に存在します。";
    case ENOSPC:
    case EDQUOT: return "ディスクに十分な空き領域がありません。";
    case EFBIG: return "ファイル サイズが制限値を超えているため、操作を完了できません。";
    case ETXTBSY:
    case EAGAIN: return "プロセスはファイルにアクセスできません。別のプロセスが使用中です。";
    case EMFILE:
    case ENFILE: return "開いているファイルが多すぎます。";
    case ENAMETOOLONG: return "ファイル名が長すぎます。";
    case EIO: return "I/O デバイス エラーです。";
    case ENOMEM: return "メモリが不足しています。";
    case EINVAL: return "パラメーターが間違っています。";
    case EBUSY: return "リソースは使用中です。";
    case ENOTEMPTY: return "フォルダーが空ではありません。";
    default: break;
    }
    // A larger id would not keep its value in the cast to int.
    if (id > 0x7FFFFFFF) return CString();
    char buf[256];
    // GNU strerror_r gives a pointer that may or may not be buf.
    const char* text = strerror_r(static_cast<int>(id), buf, sizeof buf);
    // The C library words a number it does not know as "Unknown error" and the number; matching
    // those 13 characters gives empty text instead.
    if (!text || !*text || std::strncmp(text, "Unknown error", 13) == 0) return CString();
    return VUtf8ToCp932(text);
}
