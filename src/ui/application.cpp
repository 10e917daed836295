#include "application.h"

#include <QApplication>
#include <QStyleFactory>

#include "accessibility.h"
#include "builder.h"

namespace orvik::ui {

void ConfigureApplication() {
    QApplication::setApplicationName(QStringLiteral("orvik-config"));
    QApplication::setDesktopFileName(QStringLiteral("de.orvik.config"));
    // Fusion looks the same on every platform and draws without image files.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(WindowFont(FontSize::Default));
    InstallAccessibleInterfaces();
}

}  // namespace orvik::ui
