// SPDX-License-Identifier: MIT
#pragma once

#include <QListWidget>

/// A list box in which each click toggles the selection of the one row clicked. Dragging
/// with the button held selects nothing, and there is no range selection.
class ToggleListBox final : public QListWidget
{
    Q_OBJECT

public:
    explicit ToggleListBox(QWidget* parent);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
};
