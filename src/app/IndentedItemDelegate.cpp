// SPDX-License-Identifier: MIT
#include "app/IndentedItemDelegate.h"

// Shifts each item right by its level times a fixed step: level 2 with a step of 10 gives 20
// pixels, and no level gives none.
IndentedItemDelegate::IndentedItemDelegate(int indent, QObject* parent)
    : QStyledItemDelegate(parent), m_indent(indent)
{
}

int IndentedItemDelegate::indentOf(const QModelIndex& index) const
{
    return index.data(Qt::UserRole).toInt() * m_indent;
}

void IndentedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(shifted.rect.left() + indentOf(index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize IndentedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Widened by what paint() takes off the left edge, or the text of deep items could be cut
    // short.
    return {size.width() + indentOf(index), size.height()};
}
