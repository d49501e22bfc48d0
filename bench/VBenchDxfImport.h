#pragma once
// What the benchmarks of the DXF import command share: the real program with the DXF plug-in and
// the attribute file of its own, as the program tests start it; the file chooser answered with the
// file to import; and the offscreen platform's note on the progress window kept quiet.

#include "VBenchProgram.h"

#include "CString.h"
#include "MainFrm.h"
#include "VCadView.h"
#include "VChooser.h"
#include "VTextCodec.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

struct VBenchDxfProgram : VBenchProgram {
    VBenchDxfProgram() : VBenchProgram({{QStringLiteral(VDXFCMDS_PLUGIN), QStringLiteral("VDxfCmds.so")}}, true)
    {
        if (frame) frame->resize(1000, 700);
    }
    // What the menu item of the command does when chosen.
    bool Run(UINT id) { return frame->OnMenuCommand(id) != 0; }
    CVCadDocMgr* Man() { return &frame->GetActiveView()->m_docMgr; }
};

// While it lives, every file chooser the program opens answers with path.
class VBenchChosenFile {
public:
    explicit VBenchChosenFile(const QString& path)
        : m_chosen(VPathFromNative(QFile::encodeName(path).toStdString())),
          m_previous(VSetFileChooserHandler([this](const VFileChooserRequest&, CString* out) {
              *out = m_chosen;
              return 1;
          }))
    {
    }
    ~VBenchChosenFile() { VSetFileChooserHandler(m_previous); }
    VBenchChosenFile(const VBenchChosenFile&) = delete;
    VBenchChosenFile& operator=(const VBenchChosenFile&) = delete;

private:
    const CString m_chosen;
    const VFileChooserHandler m_previous;
};

// The offscreen platform says so each time the progress window comes up.
inline void VBenchQuietPlatform(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (text.startsWith(QStringLiteral("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    if (type == QtFatalMsg) std::abort();
}
