#include "sheet_model.h"

#include <QString>
#include <array>
#include <cstddef>
#include <utility>

#include "sheet_csv.h"
#include "wording.h"

namespace orvik::ui {

namespace {
constexpr int kColumns = std::tuple_size_v<decltype(TemperatureColumns())>;
}  // namespace

void SheetModel::SetRows(std::vector<SheetRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SheetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SheetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant SheetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)) {
        return {};
    }
    const SheetRow& row = rows_[static_cast<std::size_t>(index.row())];
    const std::array fields = SheetFields(row.name, row.temperatureText, row.result);
    return QString::fromStdString(fields[static_cast<std::size_t>(index.column())]);
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Vertical) {
        return section + 1;
    }
    return QString::fromStdString(TemperatureColumns()[static_cast<std::size_t>(section)]);
}

}  // namespace orvik::ui
