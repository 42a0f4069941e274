// SPDX-License-Identifier: MIT
#include "app/ToggleListBox.h"

#include <QEvent>

ToggleListBox::ToggleListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
}

QItemSelectionModel::SelectionFlags ToggleListBox::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    // Qt's multiple selection toggles every row between the press and the pointer while the
    // button is held; here only the press decides.
    if (event && event->type() == QEvent::MouseMove)
        return QItemSelectionModel::NoUpdate;
    return QListWidget::selectionCommand(index, event);
}
