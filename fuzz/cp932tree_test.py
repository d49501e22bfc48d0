#!/usr/bin/env python3
"""The literal converter of the clang fuzz build against GCC itself: a program full of awkward
literals, built once from its source with -fexec-charset=CP932 and once from the converted source
without it (by GCC and, where installed, clang), prints the same bytes."""

import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cp932tree  # noqa: E402

SAMPLE = r'''
#include <cstdio>
#include <cstring>
#define QT_UNICODE_LITERAL(str) u"" str
#define QStringLiteral(str) QT_UNICODE_LITERAL(str)
// A comment's "quotes" and 'apostrophes' and 測点 stay as they are.
/* So do "these" 'ones' 計算 */
static void Show(const char* name, const void* p, size_t n)
{
    std::printf("%s %zu:", name, n);
    for (size_t i = 0; i < n; ++i) std::printf(" %02x", static_cast<const unsigned char*>(p)[i]);
    std::printf("\n");
}
#define SHOW(x) Show(#x, x, sizeof x)
int main()
{
    const char a[] = "測点 計算DATA";
    const char b[] = "ｱｲｳ半角";
    const char c[] = "\x81\x40あ\101い";
    const char d[] = "前" "後" "\"引用\"";
    const char e[] = "～－∥￢";
    const char f[] = R"(a"b'c)";
    const char g[] = u8"測点";
    const wchar_t h[] = L"測点";
    const char16_t i[] = QStringLiteral("é測");
    const char j[] = "'" "\\" "点";
    const char k = 'ｱ';
    const long l = 1'000'000;
    const char m[] = u8"始" "測点"
                     "計算";
    const char16_t n[] = QStringLiteral("é" "測");
    SHOW(a); SHOW(b); SHOW(c); SHOW(d); SHOW(e); SHOW(f); SHOW(g); SHOW(h); SHOW(i); SHOW(j); SHOW(m); SHOW(n);
    Show("k", &k, 1);
    Show("l", &l, sizeof l);
    return 0;
}
'''


def build_and_run(compiler, source, flags, folder, name):
    exe = os.path.join(folder, name)
    subprocess.run([compiler, "-std=c++17", "-w", *flags, "-o", exe, source], check=True)
    return subprocess.run([exe], check=True, stdout=subprocess.PIPE).stdout.decode()


def main():
    gcc = sys.argv[1] if len(sys.argv) > 1 else "g++"
    with tempfile.TemporaryDirectory() as folder:
        original = os.path.join(folder, "original.cpp")
        converted = os.path.join(folder, "converted.cpp")
        with open(original, "w", encoding="utf-8") as fh:
            fh.write(SAMPLE)
        text = cp932tree.convert(SAMPLE)
        if any(ord(ch) > 127 for s, e in cp932tree.narrow_spans(text) for ch in text[s:e]):
            print("a narrow literal still holds non-ASCII text")
            return 1
        with open(converted, "w", encoding="utf-8") as fh:
            fh.write(text)
        want = build_and_run(gcc, original, ["-finput-charset=UTF-8", "-fexec-charset=CP932"], folder, "want")
        status = 0
        compilers = [gcc] + ([shutil.which("clang++")] if shutil.which("clang++") else [])
        for n, cxx in enumerate(compilers):
            got = build_and_run(cxx, converted, [], folder, "got%d" % n)
            if got != want:
                print("%s on the converted source differs:\n--- GCC with CP932\n%s--- %s\n%s" % (cxx, want, cxx, got))
                status = 1
        # Comments keep their text; the sample's literal lines are the only ones changed.
        if "測点 stay as they are" not in text or "'apostrophes'" not in text:
            print("a comment changed")
            status = 1
        if status == 0:
            print(want, end="")
        return status


if __name__ == "__main__":
    sys.exit(main())
