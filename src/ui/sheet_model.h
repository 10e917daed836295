// The rows of a sheet as a table model for a QTableView: one row per point, in order, none
// left out, the columns of the CSV (TemperatureColumns). The cells are the CSV's fields,
// made when a view asks for them, so that 10,000 rows are set at once.
#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "measuring_points.h"

namespace orvik::ui {

class SheetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<SheetRow> rows);
    [[nodiscard]] const std::vector<SheetRow>& Rows() const { return rows_; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role) const override;

private:
    std::vector<SheetRow> rows_;
};

}  // namespace orvik::ui
