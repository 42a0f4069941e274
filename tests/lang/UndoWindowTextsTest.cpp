// SPDX-License-Identifier: MIT
#include "lang/UndoWindowTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

using namespace lang;

// The bytes that are easy to get wrong: the ellipsis (0x85), accents, the degree sign, the
// spaces French puts before its punctuation, and a row shifted by one.
TEST(UndoWindowTexts, PinnedTexts)
{
    const struct
    {
        Language language;
        UndoText key;
        std::string_view text;
    } cases[] = {
        {Language::German, UndoTextLink,
         "Fr\xFC"
         "here Installation r\xFC"
         "ckg\xE4"
         "ngig machen \x85"},
        {Language::English, UndoTextLink, "Undo an earlier installation \x85"},
        {Language::French, UndoTextNumberColumn, "N\xB0"},
        {Language::Czech, UndoTextNumberColumn, "C."},
        {Language::German, UndoTextCloseButton,
         "Schlie\xDF"
         "en"},
        {Language::Czech, UndoTextCloseButton,
         "Zav\xED"
         "rt"},
        {Language::English, UndoTextQuestion,
         "Installation %1 and every newer one will be undone: %2 files are put back. Go on?"},
        {Language::Czech, UndoTextQuestion,
         "Instalace %1 a vsechny novejs\xED"
         " budou vr\xE1"
         "ceny zpet: vr\xE1"
         "t\xED"
         " se %2 souboru. Pokracovat?"},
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

// Every text is filled and single-byte (no UTF-8 sequence typed by mistake); the question
// carries both of its numbers.
TEST(UndoWindowTexts, EveryTextIsFilledSingleByteAndTheQuestionTakesBothNumbers)
{
    for (Language language : allLanguages) {
        const UndoTexts& texts = undoTexts(language);
        for (int key = 0; key < UndoTextCount; ++key) {
            const std::string& text = texts[key];
            SCOPED_TRACE(std::string(languageKey(language)) + " key " + std::to_string(key));
            ASSERT_FALSE(text.empty());
            for (std::size_t i = 0; i + 1 < text.size(); ++i) {
                const auto lead = static_cast<unsigned char>(text[i]);
                const auto next = static_cast<unsigned char>(text[i + 1]);
                EXPECT_FALSE((lead == 0xC2 || lead == 0xC3) && next >= 0x80 && next <= 0xBF)
                    << "UTF-8 sequence at byte " << i;
            }
        }
        EXPECT_NE(texts[UndoTextQuestion].find("%1"), std::string::npos);
        EXPECT_NE(texts[UndoTextQuestion].find("%2"), std::string::npos);
    }
}

// Czech counts 2 to 4 apart from 5 and more; the list shows a count from four cars on.
TEST(UndoWindowTexts, CarCountsTakeTheLanguagesPlural)
{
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
