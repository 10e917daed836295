#include "application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>
#include <memory>

#include "accessibility.h"
#include "builder.h"

namespace orvik::ui {

namespace {

// Where Qt's own translations are: on Windows shipped beside the program, elsewhere in the
// system's Qt.
QString QtTranslationsFolder() {
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath();
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

// Qt's own texts (the text fields' context menu, its shortcuts) in German, whatever the
// regional settings: every other text of the window is German too. Without the file they
// stay English; the program works the same.
void InstallGermanQtTexts() {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(QStringLiteral("qtbase_de"), QtTranslationsFolder())) {
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator.release());
    }
}

}  // namespace

void ConfigureApplication() {
    QApplication::setApplicationName(QStringLiteral("orvik-config"));
    QApplication::setDesktopFileName(QStringLiteral("de.orvik.config"));
    // Fusion looks the same on every platform and draws without image files.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(WindowFont(FontSize::Default));
    InstallGermanQtTexts();
    InstallAccessibleInterfaces();
}

}  // namespace orvik::ui
