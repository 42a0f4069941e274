// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

#include <vector>

/// The page container of the main window. Pages are known by their captions; the tab row
/// lies above the window's client area, so only the code changes pages.
class TabbedNotebook final : public QWidget
{
    Q_OBJECT

public:
    /// Height of the tab row and the frame width around a page.
    static constexpr int TabRowHeight = 24;
    static constexpr int FrameWidth = 4;

    explicit TabbedNotebook(QWidget* parent);

    /// Appends a page; the first page added is the one shown.
    QWidget* addPage(const QString& caption);

    /// Shows and enables the page whose caption matches without regard to case, and hides
    /// and disables the page shown before. An unknown caption changes nothing.
    void setActivePage(const QString& caption);

    QString activePage() const;
    QWidget* page(const QString& caption) const;
    QStringList pageCaptions() const;

private:
    struct Page
    {
        QString caption;
        QWidget* widget;
    };
    std::vector<Page> m_pages;
    int m_active = -1;
};
