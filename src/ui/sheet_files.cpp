#include "sheet_files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "sheet_csv.h"
#include "wording.h"

namespace orvik::ui {

namespace {

QString FileMessage(std::string_view sentence, const QString& path) {
    return QString::fromStdString(WithFile(sentence, QFileInfo(path).fileName().toStdString()));
}

}  // namespace

std::variant<std::string, QString> ReadListFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return FileMessage(kNotReadMessage, path);
    }
    // One byte more than the limit tells a file at the limit from a larger one, also where
    // the size is not known beforehand (a pipe, a device).
    const QByteArray bytes = file.read(kListByteLimit + 1);
    if (bytes.size() > kListByteLimit) {
        return QString::fromStdString(ListTooLargeMessage());
    }
    if (file.error() != QFileDevice::NoError) {
        return FileMessage(kNotReadMessage, path);
    }
    return bytes.toStdString();
}

std::string CsvFileBytes(const std::vector<SheetRow>& rows, const Separators& separators) {
    return "\xEF\xBB\xBF" + CsvSheet(rows, separators);
}

std::optional<QString> SaveFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return FileMessage(kNotSavedMessage, path);
    }
    if (!write(file)) {
        file.cancelWriting();  // the temporary file goes with `file`
        return FileMessage(kNotSavedMessage, path);
    }
    if (!file.commit()) {
        return FileMessage(kNotSavedMessage, path);
    }
    return std::nullopt;
}

}  // namespace orvik::ui
