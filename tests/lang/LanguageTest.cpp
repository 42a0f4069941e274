// SPDX-License-Identifier: MIT
#include "lang/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace lang;

// Checks the language tables in three ways: keys translated there and back, selected texts pinned
// byte for byte, and sweeps over every language and text key. The sweeps use allLanguages and
// TextKeyCount, so they take in an added language or key, whereas the pinned rows have to be
// written by hand. Expected texts spell accented letters as single-byte escapes, which keeps them
// independent of this source's encoding. This helper labels failures in the sweeps, where one test
// covers many texts.
std::string name(Language language)
{
    return std::string(languageKey(language));
}

TEST(Languages, KeysAndCaptions)
{
    struct Case
    {
        Language language;
        std::string_view key;
        std::string_view caption;
    };
    // The French caption is cut in two because a hex escape takes in every hex digit after it:
    // "\xE7" followed directly by "a" would be read as one larger number.
    const Case cases[] = {
        {Language::German, "deutsch", "deutsch"},
        {Language::English, "english", "english"},
        {Language::Czech, "cesky", "cesky"},
        {Language::French, "francais",
         "fran\xE7"
         "ais"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageKey(c.language), c.key);
        EXPECT_EQ(languageCaption(c.language), c.caption);
        // The way back from key to language. An unknown key gives an empty optional, which is
        // unequal to any language and so fails here too.
        EXPECT_EQ(languageByKey(c.key), c.language) << c.key;
    }
}

struct NoKey
{
    // Becomes part of the test's name through PrintTo, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::string_view key;
};

// Has to stay in the namespace of NoKey, where GoogleTest finds it by argument lookup. Without it
// the struct would be printed as raw bytes, which is no valid test name.
void PrintTo(const NoKey& c, std::ostream* out)
{
    *out << c.name;
}

// The caption is not a key, and keys are compared byte for byte.
const NoKey noKeys[] = {
    {"Caption", "fran\xE7"
                "ais"},
    {"OtherCase", "Deutsch"},
    {"TrailingBlank", "deutsch "},
    {"Empty", ""},
    {"Abbreviation", "de"},
    {"EnglishName", "czech"},
};

class NoKeys : public testing::TestWithParam<NoKey>
{
};

TEST_P(NoKeys, OnlyExactKeysAreFound)
{
    // An unknown key yields no value; there is no fallback to a default language.
    EXPECT_FALSE(languageByKey(GetParam().key).has_value());
}

INSTANTIATE_TEST_SUITE_P(Keys, NoKeys, testing::ValuesIn(noKeys),
                         testing::PrintToStringParamName());

struct PinnedText
{
    // The language comes first in the name because the same key is pinned for several languages,
    // and test names must not repeat.
    const char* name;
    Language language;
    TextKey key;
    std::string_view text;
};

void PrintTo(const PinnedText& c, std::ostream* out)
{
    *out << c.name;
}

// Literals are split after an escape, as in "zur\xFC" "ck": the c is a hex digit and would
// otherwise join the escape. Keep the cut when editing a text.
const PinnedText pinnedTexts[] = {
    {"GermanBack", Language::German, TextBack,
     "zur\xFC"
     "ck"},
    {"GermanApply", Language::German, TextApply,
     "\xFC"
     "bernehmen"},
    {"GermanExitQuestion", Language::German, TextExitQuestion,
     "Die Installation wurde noch nicht durchgef\xFC"
     "hrt! M\xF6"
     "chten Sie trotzdem beenden?"},
    {"GermanGamePathHint", Language::German, TextGamePathHint,
     "(Pfad bitte mit einem Backslash abschlie\xDF"
     "en!)"},
    {"GermanCredit", Language::German, TextCredit,
     "Dieses Programm ist in Zusammenarbeit mit Tobrak entstanden."},
    {"GermanEMail", Language::German, TextEMail, "E-Mail:"},

    {"EnglishBack", Language::English, TextBack, "back"},
    {"EnglishApply", Language::English, TextApply, "apply"},
    {"EnglishCredit", Language::English, TextCredit,
     "Note: \"Tobrak\" helped me with the develpment of this program."},
    {"EnglishIncompleteInput", Language::English, TextIncompleteInput,
     "Some information are missing!"},
    {"EnglishCarListPrompt", Language::English, TextCarListPrompt, "Choose"},
    {"EnglishEMail", Language::English, TextEMail, "E-Mail:"},

    {"CzechBack", Language::Czech, TextBack, "zpet"},
    {"CzechApply", Language::Czech, TextApply, "prevzit"},
    {"CzechGamePathHint", Language::Czech, TextGamePathHint,
     "(cestu pros\xED"
     "m s backslashem \"\\\" zakoncit!)"},
    {"CzechNext", Language::Czech, TextNext,
     "d\xE1"
     "le"},
    {"CzechCarListPrompt", Language::Czech, TextCarListPrompt,
     "v\xFD"
     "ber"},
    {"CzechEMail", Language::Czech, TextEMail, "e-mail:"},

    {"FrenchBack", Language::French, TextBack,
     "Pr\xE9"
     "c\xE9"
     "dent"},
    {"FrenchApply", Language::French, TextApply, "Ok"},
    {"FrenchCreateFolderQuestion", Language::French, TextCreateFolderQuestion,
     "Ce r\xE9"
     "pertoire n\xB4"
     "existe pas ! Voulez-vous le creer ?"},
    {"FrenchCredit", Language::French, TextCredit,
     "Note: \"Tobrak\" m\xB4"
     "a aid\xE9"
     " \xE0"
     " developper ce programme."},
    {"FrenchModdedBy", Language::French, TextModdedBy,
     "Cr\xE9"
     "e par :"},
    {"FrenchConvertedBy", Language::French, TextConvertedBy, "Converti par:"},
    {"FrenchVehiclesBinQuestion", Language::French, TextVehiclesBinQuestion,
     "C\xB4"
     "est un nouveau fichier vehicle.bin. Voulez-vous int\xE9"
     "grer ce fichier ?"},
};

class PinnedUiTexts : public testing::TestWithParam<PinnedText>
{
};

// The first and last key of every language catch a shifted row or column; the others pin the
// bytes that are easy to get wrong: accents, the acute accent as apostrophe, spaces before
// punctuation, quotes and the backslash, and the typos the texts keep.
TEST_P(PinnedUiTexts, PinnedTexts)
{
    const PinnedText& c = GetParam();
    // Compares bytes, so a text stored as UTF-8 fails although it may look the same in an editor.
    EXPECT_EQ(uiTexts(c.language)[c.key], c.text);
}

INSTANTIATE_TEST_SUITE_P(Texts, PinnedUiTexts, testing::ValuesIn(pinnedTexts),
                         testing::PrintToStringParamName());

TEST(UiTexts, FrenchUsesAnnulerForExitAndCancel)
{
    // Two keys sharing one word within a language is legitimate; the comparison of languages below
    // looks at equal keys only and does not count it.
    const UiTexts& french = uiTexts(Language::French);
    EXPECT_EQ(french[TextExit], "Annuler");
    EXPECT_EQ(french[TextCancelAndBack], "Annuler");
}

// Every value is filled, carries no stray surrounding blank, and is single-byte Windows-1252:
// a literal typed as UTF-8 would show up as a lead byte 0xC2/0xC3 followed by a continuation byte.
TEST(UiTexts, EveryTextIsFilledAndSingleByte)
{
    for (Language language : allLanguages) {
        const UiTexts& texts = uiTexts(language);
        for (int key = 0; key < TextKeyCount; ++key) {
            const std::string& text = texts[key];
            SCOPED_TRACE(name(language) + " key " + std::to_string(key));
            // Must come before front() and back(), which are undefined on an empty string. It ends
            // the whole test, so later keys and languages go unchecked until the text is filled.
            ASSERT_FALSE(text.empty());
            EXPECT_NE(text.front(), ' ');
            EXPECT_NE(text.back(), ' ');
            // Looks at pairs of neighbouring bytes; writing i + 1 on the left avoids subtracting
            // from an unsigned size.
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                // Plain char may be signed, and 0xC3 would then be negative and never match. As an
                // example, é typed as UTF-8 is C3 A9 and is caught, while the single byte E9
                // passes.
                const auto lead = static_cast<unsigned char>(text[i]);
                const auto next = static_cast<unsigned char>(text[i + 1]);
                EXPECT_FALSE((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF)
                    << "UTF-8 sequence at byte " << i;
            }
        }
    }
}

// Apart from a few shared words, a language's texts are its own; a column copied twice would
// make two languages agree on most keys.
TEST(UiTexts, LanguagesDifferOnMostKeys)
{
    for (Language a : allLanguages) {
        for (Language b : allLanguages) {
            if (a == b)
                continue;
            int same = 0;
            // Adds 1 for each key with equal bytes in both languages.
            for (int key = 0; key < TextKeyCount; ++key)
                same += uiTexts(a)[key] == uiTexts(b)[key];
            // Leaves room for shared words: German and English both have "E-Mail:", whereas the
            // Czech "e-mail:" differs in case and does not count.
            EXPECT_LE(same, 2) << name(a) << " vs " << name(b);
        }
    }
}

} // namespace
