// SPDX-License-Identifier: MIT
#include "app/TabbedNotebook.h"

// Stacks page widgets in one place and keeps exactly one of them shown and enabled once a page
// exists. m_active is the index of that page in m_pages, or -1 before the first addPage, and
// setActivePage moves it. Pages are children of the notebook, so Qt deletes them with it.
TabbedNotebook::TabbedNotebook(QWidget* parent) : QWidget(parent) {}

QWidget* TabbedNotebook::addPage(const QString& caption)
{
    auto* widget = new QWidget(this);
    widget->setObjectName(caption);
    // Worked out once from the size at this moment, so the notebook must have its final size
    // before pages are added. At 400 by 300 a page gets 392 by 272 at (4, 24).
    widget->setGeometry(FrameWidth, TabRowHeight, width() - 2 * FrameWidth,
                        height() - TabRowHeight - FrameWidth);
    const bool first = m_pages.empty();
    widget->setVisible(first);
    widget->setEnabled(first);
    if (first)
        m_active = 0;
    m_pages.push_back({caption, widget});
    return widget;
}

void TabbedNotebook::setActivePage(const QString& caption)
{
    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        if (m_pages[i].caption.compare(caption, Qt::CaseInsensitive) != 0)
            continue;
        // The page is already shown, so hiding and showing it again is spared.
        if (i == m_active)
            return;
        if (m_active >= 0) {
            m_pages[m_active].widget->hide();
            m_pages[m_active].widget->setEnabled(false);
        }
        m_active = i;
        m_pages[i].widget->setEnabled(true);
        m_pages[i].widget->show();
        return;
    }
}

QString TabbedNotebook::activePage() const
{
    // Empty when there is no page yet.
    return m_active >= 0 ? m_pages[m_active].caption : QString();
}

QWidget* TabbedNotebook::page(const QString& caption) const
{
    for (const auto& p : m_pages) {
        if (p.caption.compare(caption, Qt::CaseInsensitive) == 0)
            return p.widget;
    }
    // No caption matched; callers have to expect null.
    return nullptr;
}

QStringList TabbedNotebook::pageCaptions() const
{
    QStringList captions;
    for (const auto& p : m_pages)
        captions << p.caption;
    return captions;
}
