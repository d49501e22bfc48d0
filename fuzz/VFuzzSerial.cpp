// The total-station link's port and time-out handling, driven through a pseudo-terminal whose far
// side plays the instrument: the settings record as the settings store holds it (the first byte
// its stored length, 0 to 40, then its bytes: the port number, line settings and time-outs), the
// direction (the next byte: even receive, odd send), and what the instrument sends, one line of
// the rest for each line the link sends; once the rest is spent the instrument hangs up. Whatever
// the settings and the instrument do, the exchange ends, the port is let go, and no more rows
// arrive than the instrument sent lines.

#include "VCZWorkData.h"
#include "VFuzzTarget.h"
#include "VFuzzWidgets.h"
#include "VSysReg.h"
#include "ZRS232C.h"
#include "ZTsPeer.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The instrument's lines: each up to and including its CR LF, the last one as it stands.
class Instrument {
public:
    explicit Instrument(std::string bytes) : m_bytes(std::move(bytes)) {}
    bool Spent() const { return m_at >= m_bytes.size(); }
    std::string Next()
    {
        const std::size_t end = m_bytes.find("\r\n", m_at);
        const std::size_t stop = end == std::string::npos ? m_bytes.size() : end + 2;
        std::string line = m_bytes.substr(m_at, stop - m_at);
        m_at = stop;
        return line;
    }
    // The lines the link can have received: the port drops null bytes, so a CR, nulls and an LF
    // end a line too.
    int Lines() const
    {
        std::string sent;
        for (char c : m_bytes.substr(0, m_at))
            if (c != '\0') sent += c;
        int n = 0;
        for (std::size_t at = sent.find("\r\n"); at != std::string::npos; at = sent.find("\r\n", at + 2)) ++n;
        return n;
    }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

// A receive of three rows and the closing line, a send answered line by line, each maker's
// preset, a short record, and time-outs of a millisecond.
void WriteSeeds(const char* folder)
{
    const auto record = [](const RS232CPrm& p, std::size_t size) {
        unsigned char b[RS232CPRM_SIZE];
        RS232CPrmToBytes(p, b);
        return std::string(1, static_cast<char>(size)) + std::string(reinterpret_cast<char*>(b), size);
    };
    RS232CPrm plain;
    vfuzz::WriteSeed(folder, "receive.bin",
                     record(plain, RS232CPRM_SIZE) + '\0' + "G,P1,100.5,200.25,10,X,\r\nG,P2,1,2,,Y,\r\n\r\nZ,&,\r\n");
    std::string acks;
    for (int i = 0; i < 6; ++i) acks += ZRS232CAckLine().str();
    vfuzz::WriteSeed(folder, "send.bin", record(plain, RS232CPRM_SIZE) + '\1' + acks);
    for (std::int32_t maker : {RS232C_MAKER_SOKKIA, RS232C_MAKER_TOPCON, RS232C_MAKER_NIKKON, RS232C_MAKER_PENTAX}) {
        RS232CPrm p;
        RS232CApplyMaker(&p, maker);
        p.m_Port = 2;
        vfuzz::WriteSeed(folder, ("maker" + std::to_string(maker) + ".bin").c_str(),
                         record(p, RS232CPRM_SIZE) + '\0' + "G,A,1,1,1,\r\nZ,\r\n");
    }
    vfuzz::WriteSeed(folder, "short.bin", record(plain, 10) + '\0' + "G,B,3,4,\r\n");
    RS232CPrm quick;
    quick.m_ReadTimeout = 1;
    quick.m_WriteTimeout = 1;
    vfuzz::WriteSeed(folder, "quick.bin", record(quick, RS232CPRM_SIZE) + '\1' + acks);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitWidgetApp();
    if (const char* out = std::getenv("VFUZZ_SEEDS_OUT")) WriteSeeds(out);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitWidgetApp();
    if (size < 2) return 0;
    const std::size_t stored = std::min<std::size_t>(data[0] % (RS232CPRM_SIZE + 1), size - 2);
    VSysSetUserReg(ZRS232C_REG_APP, ZRS232C_REG_SECTION, ZRS232C_REG_PRM, data + 1, static_cast<DWORD>(stored));
    const int direction = data[1 + stored] & 1 ? ZRS232C_SEND : ZRS232C_RECEIVE;
    Instrument instrument(std::string(reinterpret_cast<const char*>(data + 2 + stored), size - 2 - stored));

    ztstest::Peer peer;
    if (!peer.IsOpen()) return 0;
    auto link = std::make_unique<CmdZRS232C>();
    // The port the record names is the pseudo-terminal, whatever its number.
    ZTsLink::SetPortDevice(link->Link().Prm().m_Port, CString(peer.path.c_str()));
    VCZWorkData list;
    if (direction == ZRS232C_SEND)
        for (const char* name : {"P1", "境界2", ""}) {
            auto* row = new VCZWorkRec;
            row->name = name;
            row->x = 12.5;
            row->y = -3;
            row->flags = VCZWORK_REC_PT;
            list.AddRec(row);
        }
    const int before = list.GetNum();
    bool hungUp = false;
    // The far side closes outside the peer's own read, and in any case soon after the last line.
    const auto hangUp = [&] {
        if (hungUp) return;
        hungUp = true;
        peer.HangUp();
    };
    QTimer last;
    last.setSingleShot(true);
    QObject::connect(&last, &QTimer::timeout, hangUp);
    peer.onLine = [&](ztstest::Peer& p, std::size_t, const std::string&) {
        if (instrument.Spent()) {
            QTimer::singleShot(0, &last, hangUp);
            return;
        }
        p.Write(instrument.Next());
        last.start(instrument.Spent() ? 200 : 500);
    };
    // An instrument that never hears a line hangs up as well.
    last.start(500);
    link->Run(direction, nullptr, &list, nullptr, nullptr);
    link.reset();
    if (list.GetNum() - before > instrument.Lines()) std::abort();
    QApplication::processEvents();
    return 0;
}
