// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

/// The alternative-model chooser "Choose Car", a small window that does not block the main one.
class TForm3 final : public QWidget
{
    Q_OBJECT

public:
    TForm3();

    void Button1Click();

    QLabel* Label1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* Button1 = nullptr;

signals:
    /// OK with an entry other than the first chosen: the file name of an alternative model.
    void modelChosen(const QString& fileName);
};
