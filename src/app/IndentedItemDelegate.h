// SPDX-License-Identifier: MIT
#pragma once

#include <QStyledItemDelegate>

/// Draws list items indented by the level kept in their Qt::UserRole data, icon and text
/// alike: the folder list shows the path from the root as steps.
class IndentedItemDelegate final : public QStyledItemDelegate
{
public:
    IndentedItemDelegate(int indent, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int indentOf(const QModelIndex& index) const;

    int m_indent;
};
