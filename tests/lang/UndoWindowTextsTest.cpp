// SPDX-License-Identifier: MIT
#include "lang/UndoWindowTexts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace lang;

// The bytes that are easy to get wrong: the ellipsis (0x85), accents, the degree sign, the
// spaces French puts before its punctuation, and a row shifted by one.
TEST(UndoWindowTexts, PinnedTexts)
{
    // A literal is broken after an escape because \x takes in every hex digit that follows:
    // unbroken, the \xFC before "ckg" would be read as \xFCc, too large for a char. Keep the
    // breaks when a text is edited.
    const struct
    {
        Language language;
        UndoText key;
        std::string_view text;
    } cases[] = {
        {Language::German, UndoTextLink,
         "Fr\xFC"
         "here Installation &r\xFC"
         "ckg\xE4"
         "ngig machen \x85"},
        {Language::English, UndoTextLink, "&Undo an earlier installation \x85"},
        {Language::French, UndoTextNumberColumn, "N\xB0"},
        {Language::Czech, UndoTextNumberColumn, "C."},
        {Language::German, UndoTextCloseButton,
         "Schlie\xDF"
         "en"},
        {Language::Czech, UndoTextCloseButton,
         "Zav\xED"
         "rt"},
        {Language::English, UndoTextBusy,
         "Another installation or undo is running in this game folder. Try again when it has "
         "finished."},
        {Language::Czech, UndoTextDamagedRow,
         "(poskozen\xFD"
         ")"},
        {Language::French, UndoTextChangedFiles,
         "Ces fichiers ont \xE9"
         "t\xE9"
         " modifi\xE9"
         "s depuis l'installation :"},
        {Language::French, UndoTextUndoAnyway,
         "Annuler quand m\xEA"
         "me ?"},
        {Language::German, UndoTextUndoAnyway,
         "Trotzdem r\xFC"
         "ckg\xE4"
         "ngig machen?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(undoTexts(c.language)[c.key], c.text)
            << languageKey(c.language) << " key " << c.key;
}

// Every text, the sentences with counts included, is filled and single-byte (no UTF-8 sequence
// typed by mistake) with every placeholder filled in; Czech has no letter with a hacek, which
// Windows-1252 could spell only for s and z; the link has one accelerator, a letter.
TEST(UndoWindowTexts, EveryTextIsFilledSingleByteAndCzechHasNoHacek)
{
    for (Language language : allLanguages) {
        // The table is copied first so that its entries keep their key as index and the sentences
        // built below land after them. The check for '%' relies on this order.
        std::vector<std::string> all(undoTexts(language).begin(), undoTexts(language).end());
        // The pairs are files put back and files removed: none, a single file on one side, then 3
        // and 5 both ways round, so that each side meets both Czech plurals. Only the first pair
        // names its type; the braces after it take that type over.
        for (const auto& [putBack, removed] : {std::pair{0, 0}, {1, 0}, {0, 1}, {3, 5}, {5, 3}}) {
            all.push_back(undoQuestionText(language, 2, putBack, removed));
            // From 2 to 4 asks for the wording of a range, from 2 to 2 for that of one
            // installation.
            all.push_back(undoneLineText(language, 2, 4, putBack, removed));
            all.push_back(undoneLineText(language, 2, 2, putBack, removed));
        }
        for (std::size_t key = 0; key < all.size(); ++key) {
            const std::string& text = all[key];
            SCOPED_TRACE(std::string(languageKey(language)) + " text " + std::to_string(key));
            // An empty text ends the whole test here, so later texts and languages are not looked
            // at; the expectations below record a failure and go on.
            ASSERT_FALSE(text.empty());
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                // char may be signed, and a byte such as 0xC3 would then be negative and never
                // equal the constants below.
                const auto lead = static_cast<unsigned char>(text[i]);
                const auto next = static_cast<unsigned char>(text[i + 1]);
                // UTF-8 writes U+0080 to U+00FF as C2 or C3 and one byte from 80 to BF. An \xFC
                // typed as UTF-8 would be C3 BC and fail here.
                EXPECT_FALSE((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF)
                    << "UTF-8 sequence at byte " << i;
            }
            // Indexes below UndoTextCount are the table's own entries, where a '%' is let through;
            // from there on come the finished sentences.
            if (key >= UndoTextCount) {
                EXPECT_EQ(text.find('%'), std::string::npos);
            }
            if (language == Language::Czech) {
                // In Windows-1252 these four bytes are S, Z, s and z with a hacek.
                EXPECT_EQ(text.find_first_of("\x8A\x8E\x9A\x9E"), std::string::npos);
            }
        }
        const std::string& link = undoTexts(language)[UndoTextLink];
        const auto accelerator = link.find('&');
        // Without this stop npos + 1 would wrap to 0, and the lines below would look at the start
        // of the text instead.
        ASSERT_NE(accelerator, std::string::npos);
        EXPECT_EQ(link.find('&', accelerator + 1), std::string::npos);
        // With '&' as the last character the index equals size(), where std::string gives a NUL,
        // so the check fails without reading past the text. The cast is needed because isalpha is
        // undefined for negative values other than EOF.
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(link[accelerator + 1])));
    }
}

// The inputs of one sentence and the sentence expected; question chooses undoQuestionText over
// undoneLineText.
struct CountCase
{
    Language language;
    bool question;
    // undoQuestionText takes no end of a range, so the question rows repeat from in to, which also
    // keeps "To" out of their names.
    int from, to, putBack, removed;
    std::string_view text;
};

// "DeutschQuestion2Back5Removed3", "EnglishLine1To3Back0Removed0".
std::string countCaseName(const CountCase& c)
{
    std::string name(languageKey(c.language));
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    name += (c.question ? "Question" : "Line") + std::to_string(c.from);
    if (c.to != c.from)
        name += "To" + std::to_string(c.to);
    // Both counts belong in the name because googletest wants each name once: the three Czech
    // questions about installation 1 differ only in them.
    return name + "Back" + std::to_string(c.putBack) + "Removed" + std::to_string(c.removed);
}

// PrintToStringParamName names each test by what this prints, so the output may hold only letters,
// digits and underscores.
void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << countCaseName(c);
}

class UndoWindowTextsCounts : public ::testing::TestWithParam<CountCase>
{
};

// The question and the line after an undo count the files put back and those removed apart,
// each with the plural its number takes (Czech: 1, 2 to 4, 5 and more), the removed ones in a
// shorter form after the others; one installation or a range.
TEST_P(UndoWindowTextsCounts, TheQuestionAndTheLineCountFilesPutBackAndRemovedApart)
{
    const CountCase& c = GetParam();
    EXPECT_EQ(c.question ? undoQuestionText(c.language, c.from, c.putBack, c.removed)
                         : undoneLineText(c.language, c.from, c.to, c.putBack, c.removed),
              c.text);
}

// The first argument is left empty, so the test names carry no prefix. A count of 0 drops its half
// of the sentence, and 0 with 0 gives "no file changes". The Czech rows step through the forms: 1
// soubor, 4 soubory, 12 souboru, and for removed files 3 budou odstraneny but 5 bude odstraneno.
INSTANTIATE_TEST_SUITE_P(
    , UndoWindowTextsCounts,
    ::testing::ValuesIn(std::vector<CountCase>{
        {Language::German, true, 2, 2, 5, 3,
         "Installation 2 und jede neuere werden r\xFC"
         "ckg\xE4"
         "ngig gemacht: 5 Dateien "
         "bekommen ihren fr\xFC"
         "heren Inhalt zur\xFC"
         "ck, 3 werden entfernt. Fortfahren?"},
        {Language::German, true, 1, 1, 1, 0,
         "Installation 1 und jede neuere werden r\xFC"
         "ckg\xE4"
         "ngig gemacht: 1 Datei "
         "bekommt ihren fr\xFC"
         "heren Inhalt zur\xFC"
         "ck. Fortfahren?"},
        {Language::English, true, 3, 3, 0, 1,
         "Installation 3 and every newer one will be undone: 1 file is removed. Go on?"},
        {Language::English, true, 3, 3, 0, 0,
         "Installation 3 and every newer one will be undone: no file changes. Go on?"},
        {Language::Czech, true, 1, 1, 1, 3,
         "Instalace 1 a vsechny novejs\xED"
         " budou vr\xE1"
         "ceny zpet: 1 soubor dostane zpet "
         "svuj puvodn\xED"
         " obsah, 3 budou odstraneny. Pokracovat?"},
        {Language::Czech, true, 1, 1, 4, 5,
         "Instalace 1 a vsechny novejs\xED"
         " budou vr\xE1"
         "ceny zpet: 4 soubory dostanou zpet "
         "svuj puvodn\xED"
         " obsah, 5 bude odstraneno. Pokracovat?"},
        {Language::Czech, true, 1, 1, 0, 12,
         "Instalace 1 a vsechny novejs\xED"
         " budou vr\xE1"
         "ceny zpet: 12 souboru bude "
         "odstraneno. Pokracovat?"},
        {Language::French, true, 2, 2, 2, 1,
         "L'installation 2 et toutes les plus r\xE9"
         "centes seront annul\xE9"
         "es : 2 fichiers "
         "retrouveront leur contenu pr\xE9"
         "c\xE9"
         "dent, 1 sera supprim\xE9"
         ". Continuer ?"},
        {Language::German, false, 2, 4, 5, 1,
         "Installationen 2 bis 4 r\xFC"
         "ckg\xE4"
         "ngig gemacht: 5 Dateien haben ihren "
         "fr\xFC"
         "heren Inhalt zur\xFC"
         "ck, 1 wurde entfernt."},
        {Language::English, false, 2, 2, 1, 2,
         "Installation 2 undone: 1 file has its earlier content back, 2 were removed."},
        {Language::English, false, 1, 3, 0, 0, "Installations 1 to 3 undone: no file changed."},
        {Language::Czech, false, 1, 2, 2, 0,
         "Instalace 1 az 2 byly vr\xE1"
         "ceny zpet: 2 soubory maj\xED"
         " zpet svuj puvodn\xED"
         " obsah."},
        {Language::French, false, 5, 5, 0, 2,
         "Installation 5 annul\xE9"
         "e : 2 fichiers ont \xE9"
         "t\xE9"
         " supprim\xE9"
         "s."},
    }),
    ::testing::PrintToStringParamName());

// Czech counts 2 to 4 apart from 5 and more; the list shows a count from four cars on.
TEST(UndoWindowTexts, CarCountsTakeTheLanguagesPlural)
{
    // 4 and 5 stand on the two sides of the Czech border, vozy and vozu; 169 shows that a large
    // count keeps the form of 5.
    const struct
    {
        Language language;
        int count;
        std::string_view text;
    } cases[] = {
        {Language::German, 4, "4 Autos"},   {Language::English, 7, "7 cars"},
        {Language::Czech, 4, "4 vozy"},     {Language::Czech, 5, "5 vozu"},
        {Language::Czech, 169, "169 vozu"}, {Language::French, 12, "12 voitures"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(carCountText(c.language, c.count), c.text);
}

} // namespace
