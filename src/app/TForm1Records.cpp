// SPDX-License-Identifier: MIT
// The replacement records: the car list that ListView1 shows.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/Dialogs.h"
#include "app/TForm1.h"
#include "records/CarList.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

// Rebuilds ListView1 from m_state.CarList and passes on notices about the list. The view is a
// copy, so code that changes the list calls ShowCarList again, as afterUndo does.
void TForm1::ShowCarList()
{
    ListView1->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_state.CarList.rows().size()));
    for (const auto& row : m_state.CarList.rows()) {
        QStringList columns;
        columns.reserve(static_cast<qsizetype>(row.SubItems.size() + 1));
        columns.append(fromAnsi(row.Caption));
        for (const auto& text : row.SubItems)
            columns.append(fromAnsi(text));
        // The item has no parent yet; addTopLevelItems hands it to the tree, whose clear() deletes
        // it on the next rebuild.
        items.append(new QTreeWidgetItem(columns));
    }
    ListView1->addTopLevelItems(items);
}

void TForm1::showCarListNotice(const std::optional<std::string>& notice)
{
    if (notice)
        m_services.dialogs.showIoError(*notice);
}
