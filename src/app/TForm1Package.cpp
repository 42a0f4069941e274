// SPDX-License-Identifier: MIT
// What the main window shows of the package: setup.ini, the credits, the e-mail links and
// the package's optional items.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "install/PackageName.h"
#include "package/AddonColorIni.h"
#include "package/CreditLine.h"
#include "package/PackageListing.h"
#include "package/Readme.h"
#include "package/SetupIni.h"
#include "package/SideBitmap.h"
#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <array>
#include <climits>
#include <stdexcept>
#include <utility>

void TForm1::ReadPackage()
{
    m_state.PackageDir = m_services.packageDir;
    const package::SetupIni setup =
        m_setupRead ? *std::exchange(m_setupRead, std::nullopt)
                    : package::readSetupIni(m_services.fileSystem, m_state.PackageDir);
    if (!setup.found) {
        SelectPage(QStringLiteral("Fehler"));
        return;
    }
    m_state.SetupLines = setup.lines;
    m_state.SetupLineCount = setup.SetupLineCount();

    setCaption(Label6, fromAnsi(setup.carName()));
    if (setup.credits) {
        setCaption(Label19, fromAnsi(setup.credits->modder));
        setCaption(Label21, fromAnsi(setup.credits->email));
    }
    if (setup.ModelSource.empty())
        SelectPage(QStringLiteral("Fehler"));
    m_state.Setup = setup;
}

void TForm1::SplitCredits()
{
    const package::CreditSplit split =
        package::splitCredits(toAnsi(Label19->text()), toAnsi(Label21->text()));
    if (!split.hasConverter())
        return;
    for (QLabel* converterLine : {Label33, Label34, Label35, static_cast<QLabel*>(Label36)})
        converterLine->show();
    // The readme box gives way to the converter lines; its bottom edge stays where it was.
    Memo1->setGeometry(8, 216, 341, 81);
    setCaption(Label19, fromAnsi(split.modder));
    setCaption(Label21, fromAnsi(split.modderEmail));
    setCaption(Label35, fromAnsi(split.converter));
    setCaption(Label36, fromAnsi(split.converterEmail));
}

void TForm1::Label21Click()
{
    m_services.shell.open("mailto:" + toAnsi(Label21->text()));
}

void TForm1::Label36Click()
{
    m_services.shell.open("mailto:" + toAnsi(Label36->text()));
}

namespace {

// The visible part of the picture box at the window's left edge.
constexpr int PictureWidth = 164;
constexpr int PictureHeight = 345;

// A Windows bitmap, drawn from the box's top-left corner and cut at its edges; anything
// else is refused with the loading error.
QPixmap loadSidePicture(const platform::FileSystem& fileSystem, const std::string& path)
{
    const std::string bytes = fileSystem.readFile(path);
    // Qt draws what a cut file lacks from memory it never filled.
    if (!package::holdsWholeBitmap(bytes))
        throw std::runtime_error("Not a valid bitmap: \"" + path + "\"");
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    // Only the bitmap reader: without this, Qt first asks every image plug-in whether it reads
    // "bmp", loading each of them and their libraries.
    QImageReader reader(&buffer, "BMP");
    reader.setAutoDetectImageFormat(false);
    QImage picture;
    if (!reader.read(&picture))
        throw std::runtime_error("Not a valid bitmap: \"" + path + "\"");
    if (picture.width() > PictureWidth || picture.height() > PictureHeight)
        picture = picture.copy(0, 0, std::min(picture.width(), PictureWidth),
                               std::min(picture.height(), PictureHeight));
    return QPixmap::fromImage(std::move(picture));
}

// Entry 0 stands for what comes with the package, then one entry per file.
void fillChoices(QComboBox* combo, const QString& first, const std::vector<std::string>& files)
{
    combo->clear();
    combo->addItem(first);
    for (const std::string& file : files)
        combo->addItem(fromAnsi(file));
    combo->setCurrentIndex(0);
}

} // namespace

void TForm1::ScanColorVariants()
{
    const std::vector<std::string> variants =
        package::colorVariants(m_services.fileSystem, m_state.PackageDir);
    m_state.ColorVariantCount = static_cast<int>(variants.size());
    if (variants.empty())
        return;
    Label24->show();
    ComboBox2->show();
    fillChoices(ComboBox2, QStringLiteral("Standard"), variants);
}

void TForm1::FormShow()
{
    platform::FileSystem& fs = m_services.fileSystem;
    const std::string picture = m_state.PackageDir + "setup.bmp";
    if (fs.fileExists(picture)) {
        // A broken picture is reported, but the alternative models are still offered.
        try {
            Image2->setPixmap(loadSidePicture(fs, picture));
        } catch (const std::exception& error) {
            // Before the start-up sequence has run, the error waits for its boxes.
            if (m_started)
                m_services.dialogs.showError(error.what());
            else
                m_pictureError = error.what();
        }
    }
}

void TForm1::showAlternativeModels()
{
    const std::vector<std::string> models = alternativeModels();
    if (models.empty())
        return;
    fillChoices(ComboBox7, Label6->text() + QStringLiteral(" (Standard)"), models);
    ComboBox7->show();
}

std::vector<std::string> TForm1::alternativeModels() const
{
    return package::alternativeModels(m_services.fileSystem, m_state.PackageDir);
}

void TForm1::ComboBox7Change()
{
    const int chosen = ComboBox7->currentIndex();
    // No entry (typed text) or the first one: the model that setup.ini names.
    m_state.ModelChoice = chosen > 0 ? toAnsi(ComboBox7->itemText(chosen)) : std::string();
}

void TForm1::Label6Click()
{
    const std::vector<std::string> models = alternativeModels();
    TForm3* chooser = models.empty() ? nullptr : modelChooser();
    if (chooser == nullptr)
        return;
    // The chooser offers what ComboBox7 offers, so its OK really picks a model.
    fillChoices(chooser->ComboBox1, Label6->text() + QStringLiteral(" (Standard)"), models);
    chooser->show();
}

void TForm1::chooseAlternativeModel(const QString& fileName)
{
    // The model is the running installation's input.
    if (running())
        return;
    m_state.ModelChoice = toAnsi(fileName);
}

void TForm1::TntButton1Click()
{
    platform::FileSystem& fs = m_services.fileSystem;
    const auto questions = package::readAddonColorQuestions(fs, m_state.PackageDir);
    // Entries for lines the file lacks keep what an earlier run put there.
    for (std::size_t i = 0; i < questions.size(); ++i) {
        m_state.AddonColorCaption[i] = questions[i].question;
        m_state.AddonColorTarget[i] = questions[i].target;
    }

    const std::array<std::pair<QLabel*, QComboBox*>, 4> places = {{{TntLabel2, TntComboBox1},
                                                                   {TntLabel3, TntComboBox2},
                                                                   {TntLabel4, TntComboBox3},
                                                                   {TntLabel5, TntComboBox4}}};
    for (std::size_t i = 0; i < places.size(); ++i) {
        const std::string& question = m_state.AddonColorCaption[i];
        const auto files = package::addonColorFiles(fs, m_state.PackageDir,
                                                    {question, m_state.AddonColorTarget[i]});
        // A question that does not qualify keeps its place empty, or what it showed before.
        if (!files)
            continue;
        const auto [label, list] = places[i];
        setCaption(label, fromAnsi(question));
        fillChoices(list, QStringLiteral("Standard"), *files);
        label->show();
        list->show();
    }
}

void TForm1::LoadReadme()
{
    const std::string readme = m_state.PackageDir + "readme.txt";
    if (!m_services.fileSystem.fileExists(readme))
        return;
    Memo1->show();
    Memo1->clear();
    if (m_state.LanguageName.empty())
        m_state.LanguageName = "deutsch";
    for (const std::string& line :
         package::readReadme(m_services.fileSystem, readme, m_state.LanguageName))
        Memo1->appendPlainText(fromAnsi(line));

    // Caret and view to the top, so the readme opens at its beginning, not at its last line.
    // (A caret at the end of a first line longer than the box would scroll it down again as
    // soon as the box is shown.)
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->verticalScrollBar()->setValue(0);
}
