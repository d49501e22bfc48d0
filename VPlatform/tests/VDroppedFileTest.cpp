// The file a drop names: the first local file of the URL list, in the code page; a name the code
// page cannot hold names nothing (it would open another file) and says so.

#include "VDroppedFile.h"

#include <QMimeData>
#include <gtest/gtest.h>

TEST(VDroppedFile, FirstLocalFileInTheCodePage)
{
    struct Case {
        const char* list;
        const char* path;
        bool unnamed;
    } cases[] = {
        {"file:///tmp/a.vcd\r\n", "/tmp/a.vcd", false},
        {"http://example.com/a.vcd\r\nfile:///tmp/b.sim\r\nfile:///tmp/c.vcd\r\n", "/tmp/b.sim", false},
        {"file:///tmp/%E5%9B%B3%E9%9D%A2.vcd\r\n", "/tmp/\x90\x7d\x96\xca.vcd", false}, // 図面
        {"file:///tmp/%E6%B5%8B.vcd\r\n", "", true},                                    // 测: not in the code page
        {"file:///tmp/%FF%FE.vcd\r\n", "", true},                                       // not UTF-8
        {"file:///tmp/%C2%A5100.vcd\r\n", "", true},                                    // ¥ would become a backslash
        {"file:///tmp/a%00b.vcd\r\n", "", false},
        {"http://example.com/a.vcd\r\n", "", false},
        {"# a comment\r\n\r\n", "", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        QMimeData data;
        data.setData(QStringLiteral("text/uri-list"), QByteArray(c.list));
        bool unnamed = !c.unnamed;
        EXPECT_EQ(VDroppedFile(data, &unnamed).str(), c.path) << c.list;
        EXPECT_EQ(unnamed, c.unnamed) << c.list;
    }
}
