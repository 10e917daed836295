#include "desktop_contrast.h"

#include <QtGlobal>
#include <cstddef>
#include <string_view>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <QByteArray>
#endif

namespace orvik::ui {

Contrast ContrastOfGtkTheme(std::string_view theme) noexcept {
    const std::string_view name = theme.substr(0, theme.find(':'));
    return name == "HighContrast" || name == "HighContrastInverse" ? Contrast::High
                                                                   : Contrast::Standard;
}

Contrast DesktopContrast() {
#ifdef Q_OS_WIN
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    const bool read = SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) != 0;
    return read && (setting.dwFlags & HCF_HIGHCONTRASTON) != 0 ? Contrast::High
                                                               : Contrast::Standard;
#else
    // GTK_THEME is what GNOME and GTK programs read; the desktop's settings daemons need
    // a connection (XSETTINGS, D-Bus) that the window does not otherwise make.
    const QByteArray theme = qgetenv("GTK_THEME");
    return ContrastOfGtkTheme(
        std::string_view(theme.constData(), static_cast<std::size_t>(theme.size())));
#endif
}

}  // namespace orvik::ui
