// The undo record of each installation: made around the run and its bookkeeping.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/TForm1.h"
#include "catalogue/Catalogue.h"
#include "undo/UndoRecorder.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

std::vector<int> TForm1::bookedCars() const
{
    const std::vector<int> rows = selectedRows();
    if (!rows.empty())
        return rows;
    const int chosen = ComboBox1->currentIndex();
    return chosen >= 0 ? std::vector<int>{chosen} : std::vector<int>{};
}

std::unique_ptr<undo::UndoRecorder> TForm1::startUndoRecord() const
{
    // Named as the car lists show them, for the history.
    std::vector<std::string> cars;
    const std::vector<int> rows = selectedRows();
    for (const int row : bookedCars()) {
        if (!rows.empty() && catalogue::rowKind(row) != catalogue::RowKind::Car)
            continue;
        const QString name = rows.empty() ? ComboBox1->itemText(row) : ListBox2->item(row)->text();
        cars.push_back(toAnsi(name) + " (" + std::to_string(row) + ")");
    }
    return std::make_unique<undo::UndoRecorder>(m_services.fileSystem, gameFolder(),
                                                toAnsi(Label6->text()), std::move(cars));
}
