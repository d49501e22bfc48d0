#pragma once
// SIGTERM and SIGINT end the program through its event loop, as closing it without saving would:
// the normal shutdown then removes the temporary folders and lets go of the instance's slot, and
// no file is written on the way out. A second signal during that shutdown ends the process at once.

#include <QObject>

#include <memory>

class QSocketNotifier;

class VCadQuitSignals : public QObject {
public:
    // Installs the handlers; they stay until the object goes.
    VCadQuitSignals();
    ~VCadQuitSignals() override;
    VCadQuitSignals(const VCadQuitSignals&) = delete;
    VCadQuitSignals& operator=(const VCadQuitSignals&) = delete;

    // The signal that ended the event loops, 0 when none came.
    int Received() const { return m_received; }

private:
    void OnSignal();

    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_received = 0;
};
