#pragma once

#include <QWidget>

/// The folder browser "Search Folder", a separate window that does not block the main one.
class TForm2 final : public QWidget
{
    Q_OBJECT

public:
    TForm2();
};
