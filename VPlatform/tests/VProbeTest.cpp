#include "VProbe.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// The copy's answer, crash and hang each come back as the step's result.
TEST(VProbe, AnswerCrashAndHang)
{
    EXPECT_EQ(VProbeInChild([] { return true; }), 1);
    EXPECT_EQ(VProbeInChild([] { return false; }), 0);
    EXPECT_EQ(VProbeInChild([]() -> bool { std::abort(); }), 0);
    EXPECT_EQ(VProbeInChild(
                  [] {
                      pause();
                      return true;
                  },
                  100),
              0);
    EXPECT_EQ(VProbeInChild(nullptr), 0);
}

// What the copy writes to a connection of this process, or reads from it, never reaches the peer
// or takes the peer's bytes: the display server would otherwise take the copy's requests as this
// process's own.
TEST(VProbe, CopyTalksToNoPeerOfThisProcess)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    ASSERT_EQ(write(pair[1], "reply", 5), 5);
    const int ours = pair[0];
    EXPECT_EQ(VProbeInChild([ours] {
                  char c = 0;
                  // The waiting reply is not the copy's to take, and its request goes nowhere.
                  const bool tookNothing = read(ours, &c, 1) <= 0;
                  (void)!write(ours, "request", 7);
                  return tookNothing;
              }),
              1);
    char got[8] = {};
    ASSERT_EQ(fcntl(pair[1], F_SETFL, O_NONBLOCK), 0);
    EXPECT_LT(read(pair[1], got, sizeof got), 1) << "the peer got the copy's bytes";
    ASSERT_EQ(fcntl(ours, F_SETFL, O_NONBLOCK), 0);
    EXPECT_EQ(read(ours, got, sizeof got), 5) << "the copy took this process's reply";
    close(pair[0]);
    close(pair[1]);
}
