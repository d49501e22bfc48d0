#include "VCadUiApp.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace {
const char kModule = 0;
} // namespace

HINSTANCE VCadUiGetInstance() { return &kModule; }

int VCadInstallQtTranslations()
{
    // The whole interface is Japanese, so Qt's texts are too, whatever the desktop's language.
    static QPointer<QTranslator> installed;
    if (installed) return 1;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return 0;
    auto translator = std::make_unique<QTranslator>(app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return 0;
    if (!QCoreApplication::installTranslator(translator.get())) return 0;
    installed = translator.release();
    return 1;
}
