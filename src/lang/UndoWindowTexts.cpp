// SPDX-License-Identifier: MIT
#include "lang/UndoWindowTexts.h"

#include <cstddef>
#include <iterator>
#include <string_view>

namespace lang {

namespace {

// As in the language table: Windows-1252 bytes, German, English, Czech and French, a literal
// split after each hex escape. Czech letters lose their hacek or ring and keep an acute accent,
// as in the wizard's other Czech texts: also s and z, which Windows-1252 could spell with one.
struct UndoRow
{
    // textsOf stores the row's text at this index, so a wrong key would put the text under another
    // caption.
    UndoText key;
    // Indexed by the numeric value of Language. A row with fewer than four texts would still
    // compile, and the missing last ones would come out empty.
    std::array<std::string_view, 4> texts;
};

// A count of files in words, "%n" standing for the number: one, two to four (only Czech tells
// these apart from the rest), and every other number.
struct Counted
{
    std::string_view one;
    // Read for Czech counts of 2 to 4 only; the other languages repeat the text of many here.
    std::string_view few;
    std::string_view many;
};

// A sentence about files put back and removed: the lead, the put-back part, the removed part
// (a shorter one when it follows the put-back part), or the words for no file at all, and the
// end.
struct Tense
{
    // Holds %1 for the installation's number and ends with a blank, because the file part is
    // joined to it without a separator.
    std::string_view lead;
    std::string_view end;
    Counted putBack;
    Counted removed;
    // Leaves out the word for file, which the put-back part before it has already named, as in "2
    // files get their earlier content back, 1 is removed".
    Counted removedAfter;
    // Taken as it stands when both counts are zero, so it holds no %n.
    std::string_view none;
};

// The same statement in two tenses: question announces the undo before it happens, line reports it
// afterwards. The table below fills the members by position, so a change of their order here must
// be made there too.
struct Sentences
{
    Tense question;
    Tense line;
    // The line's lead when more than one installation was undone: %1 the oldest, %2 the newest.
    std::string_view rangeLead;
};

// clang-format off
constexpr UndoRow undoTable[] = {
    {UndoTextLink,
     {"Fr\xFC" "here Installation &r\xFC" "ckg\xE4" "ngig machen \x85",
      "&Undo an earlier installation \x85",
      "&Vr\xE1" "tit zpet dr\xED" "vejs\xED" " instalaci \x85",
      "Annuler une &installation pr\xE9" "c\xE9" "dente \x85"}},
    {UndoTextNumberColumn,
     {"Nr.",
      "No.",
      "C.",
      "N\xB0"}},
    {UndoTextDateColumn,
     {"Datum",
      "Date",
      "Datum",
      "Date"}},
    {UndoTextModColumn,
     {"Neues Auto",
      "New car",
      "Nov\xE9" " auto",
      "Nouvelle voiture"}},
    {UndoTextCarsColumn,
     {"Ersetzt",
      "Replaces",
      "Nahrazuje",
      "Remplace"}},
    {UndoTextFilesColumn,
     {"Dateien",
      "Files",
      "Soubory",
      "Fichiers"}},
    {UndoTextUndoButton,
     {"R\xFC" "ckg\xE4" "ngig machen",
      "Undo",
      "Vr\xE1" "tit zpet",
      "Annuler"}},
    {UndoTextCloseButton,
     {"Schlie\xDF" "en",
      "Close",
      "Zav\xED" "rt",
      "Fermer"}},
    {UndoTextChangedFiles,
     {"Diese Dateien wurden seit der Installation ver\xE4" "ndert:",
      "These files were changed since the installation:",
      "Tyto soubory se od instalace zmenily:",
      "Ces fichiers ont \xE9" "t\xE9" " modifi\xE9" "s depuis l'installation :"}},
    {UndoTextUndoAnyway,
     {"Trotzdem r\xFC" "ckg\xE4" "ngig machen?",
      "Undo anyway?",
      "Presto vr\xE1" "tit zpet?",
      "Annuler quand m\xEA" "me ?"}},
    {UndoTextDamagedRow,
     {"(besch\xE4" "digt)",
      "(damaged)",
      "(poskozen\xFD" ")",
      "(endommag\xE9" ")"}},
    {UndoTextBusy,
     {"In diesem Spielordner l\xE4" "uft gerade eine andere Installation oder ein R\xFC" "ckg\xE4" "ngigmachen. Bitte versuchen Sie es noch einmal, wenn es beendet ist.",
      "Another installation or undo is running in this game folder. Try again when it has finished.",
      "V tomto adres\xE1" "ri hry pr\xE1" "ve bez\xED" " jin\xE1" " instalace nebo vracen\xED" " zpet. Zkuste to znovu, az skonc\xED" ".",
      "Une autre installation ou annulation est en cours dans ce dossier du jeu. R\xE9" "essayez quand elle sera termin\xE9" "e."}},
    {UndoTextDamaged,
     {"Die Aufzeichnung der Installation %1 ist besch\xE4" "digt; sie kann nicht r\xFC" "ckg\xE4" "ngig gemacht werden:",
      "The record of installation %1 is damaged; it cannot be undone:",
      "Z\xE1" "znam instalace %1 je poskozen\xFD" "; instalaci nelze vr\xE1" "tit zpet:",
      "L'enregistrement de l'installation %1 est endommag\xE9" " ; elle ne peut pas \xEA" "tre annul\xE9" "e :"}},
    {UndoTextGone,
     {"Die Installation %1 gibt es nicht mehr.",
      "Installation %1 is no longer there.",
      "Instalace %1 uz neexistuje.",
      "L'installation %1 n'existe plus."}},
};

// Read by position through sentencesOf, so the sets stand in the order of Language. Within a Tense
// come the lead, the end, the three counted parts and the words for no file. Two swapped texts
// would still compile, so compare a new set with its neighbours.
constexpr Sentences sentences[] = {
    // German
    {{"Installation %1 und jede neuere werden r\xFC" "ckg\xE4" "ngig gemacht: ", ". Fortfahren?",
      {"%n Datei bekommt ihren fr\xFC" "heren Inhalt zur\xFC" "ck", "%n Dateien bekommen ihren fr\xFC" "heren Inhalt zur\xFC" "ck", "%n Dateien bekommen ihren fr\xFC" "heren Inhalt zur\xFC" "ck"},
      {"%n Datei wird entfernt", "%n Dateien werden entfernt", "%n Dateien werden entfernt"},
      {"%n wird entfernt", "%n werden entfernt", "%n werden entfernt"},
      "keine Datei \xE4" "ndert sich"},
     {"Installation %1 r\xFC" "ckg\xE4" "ngig gemacht: ", ".",
      {"%n Datei hat ihren fr\xFC" "heren Inhalt zur\xFC" "ck", "%n Dateien haben ihren fr\xFC" "heren Inhalt zur\xFC" "ck", "%n Dateien haben ihren fr\xFC" "heren Inhalt zur\xFC" "ck"},
      {"%n Datei wurde entfernt", "%n Dateien wurden entfernt", "%n Dateien wurden entfernt"},
      {"%n wurde entfernt", "%n wurden entfernt", "%n wurden entfernt"},
      "keine Datei hat sich ge\xE4" "ndert"},
     "Installationen %1 bis %2 r\xFC" "ckg\xE4" "ngig gemacht: "},
    // English
    {{"Installation %1 and every newer one will be undone: ", ". Go on?",
      {"%n file gets its earlier content back", "%n files get their earlier content back", "%n files get their earlier content back"},
      {"%n file is removed", "%n files are removed", "%n files are removed"},
      {"%n is removed", "%n are removed", "%n are removed"},
      "no file changes"},
     {"Installation %1 undone: ", ".",
      {"%n file has its earlier content back", "%n files have their earlier content back", "%n files have their earlier content back"},
      {"%n file was removed", "%n files were removed", "%n files were removed"},
      {"%n was removed", "%n were removed", "%n were removed"},
      "no file changed"},
     "Installations %1 to %2 undone: "},
    // Czech
    {{"Instalace %1 a vsechny novejs\xED" " budou vr\xE1" "ceny zpet: ", ". Pokracovat?",
      {"%n soubor dostane zpet svuj puvodn\xED" " obsah", "%n soubory dostanou zpet svuj puvodn\xED" " obsah", "%n souboru dostane zpet svuj puvodn\xED" " obsah"},
      {"%n soubor bude odstranen", "%n soubory budou odstraneny", "%n souboru bude odstraneno"},
      {"%n bude odstranen", "%n budou odstraneny", "%n bude odstraneno"},
      "z\xE1" "dn\xFD" " soubor se nezmen\xED"},
     {"Instalace %1 byla vr\xE1" "cena zpet: ", ".",
      {"%n soubor m\xE1" " zpet svuj puvodn\xED" " obsah", "%n soubory maj\xED" " zpet svuj puvodn\xED" " obsah", "%n souboru m\xE1" " zpet svuj puvodn\xED" " obsah"},
      {"%n soubor byl odstranen", "%n soubory byly odstraneny", "%n souboru bylo odstraneno"},
      {"%n byl odstranen", "%n byly odstraneny", "%n bylo odstraneno"},
      "z\xE1" "dn\xFD" " soubor se nezmenil"},
     "Instalace %1 az %2 byly vr\xE1" "ceny zpet: "},
    // French
    {{"L'installation %1 et toutes les plus r\xE9" "centes seront annul\xE9" "es : ", ". Continuer ?",
      {"%n fichier retrouvera son contenu pr\xE9" "c\xE9" "dent", "%n fichiers retrouveront leur contenu pr\xE9" "c\xE9" "dent", "%n fichiers retrouveront leur contenu pr\xE9" "c\xE9" "dent"},
      {"%n fichier sera supprim\xE9", "%n fichiers seront supprim\xE9" "s", "%n fichiers seront supprim\xE9" "s"},
      {"%n sera supprim\xE9", "%n seront supprim\xE9" "s", "%n seront supprim\xE9" "s"},
      "aucun fichier ne changera"},
     {"Installation %1 annul\xE9" "e : ", ".",
      {"%n fichier a retrouv\xE9" " son contenu pr\xE9" "c\xE9" "dent", "%n fichiers ont retrouv\xE9" " leur contenu pr\xE9" "c\xE9" "dent", "%n fichiers ont retrouv\xE9" " leur contenu pr\xE9" "c\xE9" "dent"},
      {"%n fichier a \xE9" "t\xE9" " supprim\xE9", "%n fichiers ont \xE9" "t\xE9" " supprim\xE9" "s", "%n fichiers ont \xE9" "t\xE9" " supprim\xE9" "s"},
      {"%n a \xE9" "t\xE9" " supprim\xE9", "%n ont \xE9" "t\xE9" " supprim\xE9" "s", "%n ont \xE9" "t\xE9" " supprim\xE9" "s"},
      "aucun fichier n'a chang\xE9"},
     "Installations %1 \xE0" " %2 annul\xE9" "es : "},
};
// clang-format on

constexpr bool rowsInKeyOrder()
{
    // Evaluated at compile time. The first row whose key differs from its position fails the
    // check, which catches swapped, doubled and skipped rows.
    for (std::size_t i = 0; i < std::size(undoTable); ++i) {
        if (undoTable[i].key != static_cast<UndoText>(i))
            return false;
    }
    // The loop alone would accept a table that lacks its last rows, since those present still
    // match. Comparing the size catches an UndoText added at the end without a row.
    return std::size(undoTable) == UndoTextCount;
}

// A key without a row would leave an empty string in the array that textsOf fills, so the build
// stops here instead.
static_assert(rowsInKeyOrder(), "one row per UndoText, in enum order");
// Keeps the index in sentencesOf within the table for the four languages. It checks the number of
// sets, not their order.
static_assert(std::size(sentences) == 4, "one set of sentences per language");

// Turns one column of undoTable into an array of owned strings; undoTexts calls it once for each
// language.
UndoTexts textsOf(Language language)
{
    UndoTexts texts;
    const auto column = static_cast<std::size_t>(language);
    for (const UndoRow& row : undoTable)
        texts[row.key] = std::string(row.texts[column]);
    return texts;
}

// Replaces the first occurrence of the placeholder by the number in decimal. A text without the
// placeholder comes back unchanged, and a second occurrence would stay as it is, so a text should
// hold each placeholder once.
std::string withNumber(std::string_view text, std::string_view placeholder, int number)
{
    std::string filled(text);
    if (const auto at = filled.find(placeholder); at != std::string::npos)
        filled.replace(at, placeholder.size(), std::to_string(number));
    return filled;
}

// Picks the plural form and fills in the count. With the removed part of the question, Czech gives
// "3 soubory budou odstraneny" for 3 but "5 souboru bude odstraneno" for 5; English takes many for
// both.
std::string counted(Language language, const Counted& words, int count)
{
    // The form for every count that neither test below claims, such as 22 in Czech: only the
    // numbers 2 to 4 themselves take few.
    std::string_view form = words.many;
    if (count == 1)
        form = words.one;
    else if (language == Language::Czech && count >= 2 && count <= 4)
        form = words.few;
    return withNumber(form, "%n", count);
}

// Builds the middle of a sentence from the counts above zero. English question words with 2 put
// back and 1 removed give "2 files get their earlier content back, 1 is removed"; with 0 and 1
// they give "1 file is removed".
std::string filesText(Language language, const Tense& tense, int putBack, int removed)
{
    // Must be tested first: either test below would also hold here and would drop the other count
    // from the sentence.
    if (putBack > 0 && removed > 0)
        return counted(language, tense.putBack, putBack) + ", " +
               counted(language, tense.removedAfter, removed);
    if (putBack > 0)
        return counted(language, tense.putBack, putBack);
    // Nothing precedes the removed part here, so it takes the full form that names the files.
    if (removed > 0)
        return counted(language, tense.removed, removed);
    return std::string(tense.none);
}

// Refers into the constant table, so the result stays valid for the whole run and callers may keep
// references to its members.
const Sentences& sentencesOf(Language language)
{
    return sentences[static_cast<std::size_t>(language)];
}

} // namespace

const UndoTexts& undoTexts(Language language)
{
    // Built on the first call for all four languages and kept until the program ends, so the
    // returned reference stays valid after a change of language. The initialisation of a local
    // static is thread-safe. The order must follow Language, whose value is the index below.
    static const std::array<UndoTexts, 4> all{textsOf(Language::German), textsOf(Language::English),
                                              textsOf(Language::Czech), textsOf(Language::French)};
    return all[static_cast<std::size_t>(language)];
}

// Puts the decimal number before a fixed word; only Czech chooses the word by the count: 3 gives
// "3 vozy", 5 gives "5 vozu".
std::string carCountText(Language language, int count)
{
    const std::string number = std::to_string(count);
    switch (language) {
    case Language::German:
        return number + " Autos";
    case Language::English:
        return number + " cars";
    case Language::Czech:
        // Czech counts 2 to 4 apart from 5 and more.
        return number + (count >= 2 && count <= 4 ? " vozy" : " vozu");
    // French leaves the switch for the return after it, which gives the function a result on every
    // path, even for a value outside the enumerators.
    case Language::French:
        break;
    }
    return number + " voitures";
}

// Joins lead, file part and end. In English, from 4 with 2 put back and 1 removed reads
// "Installation 4 and every newer one will be undone: 2 files get their earlier content back, 1 is
// removed. Go on?"
std::string undoQuestionText(Language language, int from, int putBack, int removed)
{
    const Tense& question = sentencesOf(language).question;
    // The end is turned into a std::string because a string and a string_view cannot be joined
    // with + directly.
    return withNumber(question.lead, "%1", from) + filesText(language, question, putBack, removed) +
           std::string(question.end);
}

// The past-tense counterpart of undoQuestionText. In English, 3 to 5 with 1 file removed reads
// "Installations 3 to 5 undone: 1 file was removed."; 4 to 4 without files reads "Installation 4
// undone: no file changed."
std::string undoneLineText(Language language, int from, int to, int putBack, int removed)
{
    const Sentences& words = sentencesOf(language);
    // The two numbers are filled in one after the other: the inner call turns "Installations %1 to
    // %2 undone: " into "Installations 3 to %2 undone: ", and the outer one fills %2. A number
    // holds no percent sign, so the first cannot disturb the second.
    const std::string lead = from == to
                                 ? withNumber(words.line.lead, "%1", from)
                                 : withNumber(withNumber(words.rangeLead, "%1", from), "%2", to);
    // The end and the file part come from line for a range as well; only the lead differs.
    return lead + filesText(language, words.line, putBack, removed) + std::string(words.line.end);
}

} // namespace lang
