// SPDX-License-Identifier: MIT
#include "app/QtDialogs.h"
#include "platform/FileSystem.h"

#include "TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::TextFormat format = Qt::AutoText;
    QStringList buttons;
};

class QtDialogsTest : public ::testing::Test
{
protected:
    // Runs a dialog call while a timer looks for the box it opens, notes what it shows and
    // presses the button named. A call that opens no box, or a box without that button,
    // fails the test: whatever modal window is open is then closed, so the call returns.
    template <class Call> SeenBox run(const QString& press, Call call)
    {
        SeenBox seen;
        bool answered = false;
        QElapsedTimer waiting;
        waiting.start();
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box == nullptr) {
                if (waiting.elapsed() > 5000) {
                    poll.stop();
                    if (auto* dialog = qobject_cast<QDialog*>(modal))
                        dialog->done(QDialog::Rejected);
                }
                return;
            }
            poll.stop();
            seen.title = box->windowTitle();
            seen.text = box->text();
            seen.icon = box->icon();
            seen.format = box->textFormat();
            for (QAbstractButton* button : box->buttons())
                seen.buttons << button->text();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == press) {
                    answered = true;
                    button->click();
                    return;
                }
            }
            box->done(QDialog::Rejected);
        });
        poll.start();
        call();
        poll.stop();
        EXPECT_TRUE(answered) << "no message box with a button " << press.toStdString()
                              << " (buttons: " << seen.buttons.join(", ").toStdString() << ")";
        return seen;
    }

    QtDialogs m_dialogs;
};

TEST_F(QtDialogsTest, WarningQuestionStaysEnglishAndAnswers)
{
    bool yes = true;
    SeenBox box = run("&No", [&] {
        yes = m_dialogs.askWarning("Wirklich beenden? M\xF6"
                                   "chten Sie");
    });
    EXPECT_FALSE(yes);
    EXPECT_EQ(box.title, "Warning");
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_EQ(box.buttons, QStringList({"&Yes", "&No"}));
    EXPECT_EQ(box.text, QString::fromUtf8("Wirklich beenden? Möchten Sie"));
    EXPECT_EQ(box.format, Qt::PlainText);

    box = run("&Yes", [&] { yes = m_dialogs.askWarning("?"); });
    EXPECT_TRUE(yes);
}

// The helper asserted inside its timer: a box it did not find stayed open, and the test hung
// until CTest's time-out instead of failing.
TEST_F(QtDialogsTest, AMissingBoxOrButtonFailsInsteadOfHanging)
{
    EXPECT_NONFATAL_FAILURE(run("OK", [] {}), "no message box with a button OK");
    EXPECT_NONFATAL_FAILURE(run("&Maybe", [this] { m_dialogs.showError("x"); }),
                            "no message box with a button &Maybe");
    bool yes = true;
    EXPECT_NONFATAL_FAILURE(run("&Maybe", [&] { yes = m_dialogs.askWarning("?"); }),
                            "buttons: &Yes, &No");
    EXPECT_FALSE(yes);
}

struct BoxKind
{
    const char* name;
    void (QtDialogs::*show)(const std::string&);
    const char* title;
    QMessageBox::Icon icon;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const BoxKind& kind, std::ostream* out)
{
    *out << kind.name;
}

class QtDialogsCases : public QtDialogsTest, public ::testing::WithParamInterface<BoxKind>
{
};

const BoxKind kinds[] = {
    {"Message", &QtDialogs::showMessage, "Car Installer 1.3", QMessageBox::NoIcon},
    {"IoError", &QtDialogs::showIoError, "I/O Error", QMessageBox::Critical},
    {"Error", &QtDialogs::showError, "Car Installer 1.3", QMessageBox::Critical},
};

TEST_P(QtDialogsCases, MessageBoxesHaveTheirCaptionsAndOneOk)
{
    const BoxKind& kind = GetParam();
    const SeenBox box = run("OK", [&] { (m_dialogs.*kind.show)("Text \xB7"); });
    EXPECT_EQ(box.title, kind.title);
    EXPECT_EQ(box.icon, kind.icon);
    EXPECT_EQ(box.buttons.size(), 1);
    EXPECT_EQ(box.text, QString::fromUtf8("Text ·"));
    // Error texts name paths from outside, "C:\\<b>\\" among them.
    EXPECT_EQ(box.format, Qt::PlainText);
}

INSTANTIATE_TEST_SUITE_P(, QtDialogsCases, ::testing::ValuesIn(kinds),
                         ::testing::PrintToStringParamName());

// The messages named a folder that Windows-1252 cannot spell by the drive letter the run gave
// it ("Y:\x.4ds"), which the user never typed.
TEST_F(QtDialogsTest, MessagesSpellTheFolderADriveLetterOfTheRunStandsFor)
{
    testsupport::TempFolder root;
    root.makeFolder("prefix/drive_c");
    root.makeFolder("prefix/dosdevices");
    std::filesystem::create_directory_symlink("../drive_c", root.path() / "prefix/dosdevices/c:");
    platform::FileSystem fileSystem(root.path() / "prefix", root.path());
    const std::string folder = fileSystem.wizardPathOfText(platform::Utf8Text("C:\\Hry\xC4\x8C\\"));
    QtDialogs dialogs(&fileSystem);

    const SeenBox box =
        run("OK", [&] { dialogs.showError("Cannot write file \"" + folder + "x.4ds\""); });
    EXPECT_EQ(box.text, QString::fromUtf8("Cannot write file \"C:\\HryČ\\x.4ds\""));
}

} // namespace
