#pragma once
// A total station played by the test on the far end of a pseudo-terminal pair: the link opens the
// pair's terminal side as its port, the test reads and writes the other side. Lines the link sends
// arrive through the event loop, so the peer answers them while the link's exchange runs.

#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ztstest {

class Peer {
public:
    // Each complete line (CR LF included) the link sends, in order.
    std::vector<std::string> lines;
    // Every byte the link sent.
    std::string stream;
    // Called for each line the link sends; the index is the line's position in lines.
    std::function<void(Peer&, size_t index, const std::string& line)> onLine;
    // Lines received while an earlier one still waited for its answer.
    int early = 0;
    // The lines the link sent and the peer has answered so far.
    int answered = 0;
    // The terminal side, which the link opens as its port.
    std::string path;

    Peer();
    ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    bool IsOpen() const { return m_master >= 0 && !path.empty(); }
    // Bytes to the link, counted as one answer.
    void Write(const std::string& bytes);
    // The instrument unplugged: the far side closes, the link's port hangs up.
    void HangUp();

private:
    int m_master = -1;
    int m_slave = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::string m_partial;

    void Read();
};

// True when nobody holds the device any more (the link closed its port).
bool PortFree(const std::string& path);

} // namespace ztstest
