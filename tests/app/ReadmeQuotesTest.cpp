// SPDX-License-Identifier: MIT
// The README quotes the wizard's texts as the wizard shows them.
#include "WizardFixture.h"

#include "app/Ansi.h"
#include "app/TabbedNotebook.h"
#include "lang/Language.h"
#include "lang/UndoWindowTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <set>
#include <vector>

namespace {

// A caption as it reads on the screen: the '&' of an accelerator is drawn as an underline.
QString asShown(QString text)
{
    static const QRegularExpression accelerator(QStringLiteral("&(?!&)"));
    return text.remove(accelerator).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString oneLine(const QString& text)
{
    return text.simplified();
}

int distance(const QString& a, const QString& b)
{
    std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
    for (std::size_t j = 0; j < row.size(); ++j)
        row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<std::size_t>(j)];
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1,
                          diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

// The texts in double quotes of the README's prose, a quote broken over lines read as one line;
// code blocks and code spans are no prose.
std::vector<QString> readmeQuotes()
{
    QFile file(QStringLiteral(CARINSTALLER_README));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << CARINSTALLER_README;
    QString prose;
    bool inCode = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
        if (line.trimmed().startsWith(QStringLiteral("```"))) {
            inCode = !inCode;
            continue;
        }
        // A paragraph ends at a blank line or a table row: no quote runs past it.
        const bool paragraphEnd = line.trimmed().isEmpty() || line.startsWith('|');
        if (!inCode)
            prose += (paragraphEnd ? QStringLiteral("\n\n") : QStringLiteral(" ")) + line;
    }
    static const QRegularExpression code(QStringLiteral("`[^`]*`"));
    prose.remove(code);
    std::vector<QString> quotes;
    for (const QString& paragraph : prose.split(QStringLiteral("\n\n"))) {
        static const QRegularExpression quote(QStringLiteral("\"([^\"]+)\""));
        for (auto match = quote.globalMatch(paragraph); match.hasNext();)
            quotes.push_back(oneLine(match.next().captured(1)));
    }
    return quotes;
}

class ReadmeQuotes : public WizardFixture
{
protected:
    void collectPage(const QString& caption)
    {
        for (const QWidget* widget : m_form->notebook()->page(caption)->findChildren<QWidget*>()) {
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                add(label->text());
            else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                add(button->text());
            else if (const auto* combo = qobject_cast<const QComboBox*>(widget);
                     combo && combo->isEditable())
                add(combo->currentText());
        }
    }
    void add(const QString& text)
    {
        if (!text.trimmed().isEmpty())
            m_shown.insert(oneLine(asShown(text)));
    }

    std::set<QString> m_shown;
};

} // namespace

// A quote in the README that is nearly a text the wizard shows, but not that text (a letter
// off, a word changed, the text of another moment), is a quote gone wrong. The wizard's texts:
// every page's captions in every language, except the error page, which shows only at start and
// so in German; the message texts and the undo window's texts of every language.
TEST_F(ReadmeQuotes, EveryQuoteNearATextOfTheWizardIsThatText)
{
    start();
    ASSERT_EQ(m_form->notebook()->activePage(), "Fehler");
    collectPage(QStringLiteral("Fehler"));

    startWithDefaultPackage();
    add(m_form->windowTitle());
    for (const char* language : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton6"}) {
        click(language);
        for (const char* caption : {"Sprache", "Einleitung", "Waehlen", "Mehrfachauswahl",
                                    "Advanced", "Fertig", "addoncolor"})
            collectPage(QString::fromLatin1(caption));
    }
    for (const lang::Language language : lang::allLanguages) {
        const lang::UiTexts& texts = lang::uiTexts(language);
        for (const lang::TextKey key :
             {lang::TextExitQuestion, lang::TextCreateFolderQuestion, lang::TextIncompleteInput})
            add(fromAnsi(texts[key]));
        for (const std::string& text : lang::undoTexts(language))
            add(fromAnsi(text));
    }

    const std::vector<QString> quotes = readmeQuotes();
    ASSERT_FALSE(quotes.empty());
    for (const QString& quote : quotes) {
        if (m_shown.contains(quote))
            continue;
        for (const QString& text : m_shown) {
            // Short texts are too like other words to tell a slip from another word.
            if (text.size() < 12)
                continue;
            EXPECT_GT(distance(quote, text), std::max<qsizetype>(1, text.size() / 10))
                << "the README quotes \"" << quote.toStdString() << "\", the wizard shows \""
                << text.toStdString() << "\"";
        }
    }
}
