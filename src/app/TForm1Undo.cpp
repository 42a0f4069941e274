// SPDX-License-Identifier: MIT
// The undo link on the language page and the installations window it opens.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/InstallationsWindow.h"
#include "app/TForm1.h"
#include "lang/UndoWindowTexts.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "records/CarList.h"
#include "undo/UndoFolder.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

lang::Language languageOf(const WizardState& state)
{
    return lang::languageByKey(state.LanguageName).value_or(lang::Language::German);
}

} // namespace

void TForm1::connectUndoLink()
{
    connect(UndoLink, &ClickLabel::clicked, this, [this] { guarded(&TForm1::UndoLinkClick); });
    // The registry preset, the folder browser and typing all change the path box. Connected
    // after the language handler, so the caption follows the language it has just applied.
    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded(&TForm1::updateUndoLink); });
    for (QRadioButton* language : {RadioButton1, RadioButton2, RadioButton3, RadioButton6}) {
        connect(language, &QRadioButton::toggled, this, [this](bool selected) {
            if (selected)
                guarded(&TForm1::updateUndoLink);
        });
    }
}

void TForm1::updateUndoLink()
{
    setCaption(UndoLink, fromAnsi(lang::undoTexts(languageOf(m_state))[lang::UndoTextLink]));
    bool records = false;
    // Neither a folder that is not there nor one that cannot be read holds a record to undo.
    try {
        const std::string folder = gameFolder();
        records = !folder.empty() && m_services.fileSystem.folderExists(folder) &&
                  !undo::UndoFolder(m_services.fileSystem, folder).numbers().empty();
    } catch (const platform::InOutError&) {
        // The link is shown only for records that can be listed; the undo window, opened from
        // it, is where the reason would be told.
        records = false;
    }
    UndoLink->setVisible(records);
}

void TForm1::UndoLinkClick()
{
    if (running())
        return;
    auto* window = new InstallationsWindow(*this, m_services.fileSystem, m_services.dialogs,
                                           gameFolder(), languageOf(m_state));
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &InstallationsWindow::undoRan, this, [this] { guarded(&TForm1::afterUndo); });
    window->popUp();
}

void TForm1::afterUndo()
{
    // The list as the undo left it on disk: the file may be gone with the run that made it.
    m_state.CarList = records::CarList();
    ShowCarList();
    LoadExistingCarList();
    updateUndoLink();
}
