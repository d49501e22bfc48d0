#include "VCadUiApp.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <memory>

namespace {
const char kModule = 0;

// The file dialogs name their entries' kinds ("Folder", "Drive") under a context that Qt's shipped
// Japanese translations still keep under the file dialog's own: they are looked up there.
class FileKindTranslator : public QTranslator {
public:
    FileKindTranslator(const QTranslator* qt, QObject* parent) : QTranslator(parent), m_qt(qt) {}
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        if (!m_qt || qstrcmp(context, "QAbstractFileIconProvider") != 0) return QString();
        return m_qt->translate("QFileDialog", source, disambiguation, n);
    }
    bool isEmpty() const override { return false; }

private:
    QPointer<const QTranslator> m_qt;
};

} // namespace

HINSTANCE VCadUiGetInstance() { return &kModule; }

int VCadInstallQtTranslations()
{
    // The whole interface is Japanese, so Qt's texts are too, whatever the desktop's language:
    // its translations, and the locale its dialogs take the names of file types from.
    static QPointer<QTranslator> installed;
    if (installed) return 1;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return 0;
    auto translator = std::make_unique<QTranslator>(app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return 0;
    if (!QCoreApplication::installTranslator(translator.get())) return 0;
    QCoreApplication::installTranslator(new FileKindTranslator(translator.get(), app));
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    installed = translator.release();
    return 1;
}
