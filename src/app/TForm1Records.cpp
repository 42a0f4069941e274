// The replacement records: the car list that ListView1 shows, and the bookkeeping in the
// game folder after an installation.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/TForm1.h"
#include "platform/Dialogs.h"
#include "records/Bookkeeping.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

namespace {

// Runs a recording step and then refreshes the shown list, also when the step fails half-way.
template <class Step, class Refresh>
std::optional<std::string> refreshedAfter(Step step, Refresh refresh)
{
    std::optional<std::string> notice;
    try {
        notice = step();
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
    return notice;
}

} // namespace

records::Replacement TForm1::replacementRecord() const
{
    return {gameFolder(), toAnsi(Label6->text()), m_state.TextureList};
}

void TForm1::RecordSingleReplacement()
{
    const int index = ComboBox1->currentIndex();
    if (index < 0)
        return;
    const records::ReplacedCar car{index, toAnsi(ComboBox1->itemText(index))};
    showCarListNotice(refreshedAfter(
        [&] {
            return records::RecordSingleReplacement(m_services.fileSystem, m_state.CarList,
                                                    replacementRecord(), car);
        },
        [this] { ShowCarList(); }));
}

void TForm1::RecordMultipleReplacements()
{
    std::vector<records::ReplacedCar> selected;
    for (const QListWidgetItem* item : ListBox2->selectedItems())
        selected.push_back({ListBox2->row(item), toAnsi(item->text())});
    showCarListNotice(refreshedAfter(
        [&] {
            return records::RecordMultipleReplacements(m_services.fileSystem, m_state.CarList,
                                                       replacementRecord(), std::move(selected),
                                                       m_state.Catalog);
        },
        [this] { ShowCarList(); }));
}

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
        items.append(new QTreeWidgetItem(columns));
    }
    ListView1->addTopLevelItems(items);
}

void TForm1::showCarListNotice(const std::optional<std::string>& notice)
{
    if (notice)
        m_services.dialogs.showIoError(*notice);
}
