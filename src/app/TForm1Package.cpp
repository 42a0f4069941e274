// What the main window shows of the package: setup.ini, the credits, the e-mail links and
// the package's optional items.
#include "app/Ansi.h"
#include "app/ClickLabel.h"
#include "app/TForm1.h"
#include "app/TForm3.h"
#include "package/CreditLine.h"
#include "package/SetupIni.h"
#include "platform/Shell.h"

#include <QLabel>
#include <QPlainTextEdit>

void TForm1::ReadPackage()
{
    m_state.PackageDir = m_services.packageDir;
    const package::SetupIni setup =
        package::readSetupIni(m_services.fileSystem, m_state.PackageDir);
    if (!setup.found) {
        SelectPage(QStringLiteral("Fehler"));
        return;
    }
    m_state.SetupLines = setup.lines;
    m_state.SetupLineCount = setup.SetupLineCount();

    if (setup.credits) {
        setCaption(Label6, fromAnsi(setup.credits->carName));
        setCaption(Label19, fromAnsi(setup.credits->modder));
        setCaption(Label21, fromAnsi(setup.credits->email));
    } else {
        setCaption(Label6, QStringLiteral("---"));
    }
    if (setup.ModelSource.empty())
        SelectPage(QStringLiteral("Fehler"));
    else
        m_state.ModelSource = setup.ModelSource;
    m_state.CrashModelSource = setup.CrashModelSource;
    m_state.MapFiles = setup.MapFiles;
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

void TForm1::ScanColorVariants()
{
    // The colour variants of the package's "color" folder are offered here once the
    // package options land.
}

void TForm1::FormShow()
{
    // The side picture and the alternative models are set up here once the package
    // options land.
}

void TForm1::Label6Click()
{
    // Opens the alternative-model chooser once the package options land.
}

void TForm1::ComboBox7Change()
{
    // Switches ModelSource to the chosen alternative model once the package options land.
}
