/*
 * Checks how the last error is stored, turned into text and shown. Two values take part, the
 * system error and a stored id, and both outlive a test, so ErrorReset zeroes them when a test
 * that sets them ends. BoxRecorder takes the place of the message box, which lets a test inspect
 * the request instead of waiting for a click.
 */
#include "VLastError.h"

#include "CWnd.h"
#include "VMessageBox.h"
#include "VSysError.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Records the boxes shown and restores the test main's handler afterwards.
class BoxRecorder {
public:
    BoxRecorder()
    {
        // The handler captures this, so it must be taken out again before the recorder is
        // destroyed.
        m_old = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
    }
    ~BoxRecorder() { VSetMessageBoxHandler(m_old); }
    std::vector<VMessageBoxRequest> boxes;

private:
    VMessageBoxHandler m_old;
};

struct ErrorReset {
    ~ErrorReset()
    {
        SetLastError(0);
        VSetLastErrorID(0);
    }
};
} // namespace

TEST(VLastErrorTest, TheVersionIdHasTheLibrarysOwnText)
{
    EXPECT_EQ(VGetLastErrorString(50000), CString("ファイルバージョンが違います。"));
    EXPECT_EQ(VGetLastErrorString(ENOENT), CString("指定されたファイルが見つかりません。"));
    EXPECT_TRUE(VGetLastErrorString(0).IsEmpty());
}

TEST(VLastErrorTest, TheSystemErrorComesBeforeTheStoredId)
{
    ErrorReset reset;
    SetLastError(0);
    VSetLastErrorID(50000);
    EXPECT_EQ(VGetLastErrorID(), 50000u);
    EXPECT_EQ(VGetLastError(), 50000u);
    // 50000 is still stored here, so the result shows which value wins.
    SetLastError(ENOENT);
    EXPECT_EQ(VGetLastError(), static_cast<DWORD>(ENOENT));
}

TEST(VLastErrorTest, TheBoxShowsOnlyWhenThereIsAnErrorAndAParent)
{
    ErrorReset reset;
    BoxRecorder rec;
    CWnd parent;
    SetLastError(0);
    VSetLastErrorID(0);
    EXPECT_EQ(VLastErrorMessageBox("読込", &parent), 1);
    EXPECT_TRUE(rec.boxes.empty());

    VSetLastErrorID(50000);
    // 0 reports that there was an error, even though no box appeared without a parent.
    EXPECT_EQ(VLastErrorMessageBox("読込", nullptr), 0);
    EXPECT_TRUE(rec.boxes.empty());

    EXPECT_EQ(VLastErrorMessageBox("読込", &parent), 0);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, CString("ファイルバージョンが違います。"));
    EXPECT_EQ(rec.boxes[0].caption, CString("読込"));
    EXPECT_EQ(rec.boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_EQ(rec.boxes[0].parent, &parent);

    // An id without a text counts as nothing to show.
    VSetLastErrorID(0x7FFFFF00u);
    EXPECT_EQ(VLastErrorMessageBox("読込", &parent), 1);
    // Still 1: the box counted is the earlier one.
    EXPECT_EQ(rec.boxes.size(), 1u);
}
