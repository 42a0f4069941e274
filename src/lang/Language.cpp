// SPDX-License-Identifier: MIT
#include "lang/Language.h"

#include <cstddef>
#include <iterator>
#include <string>

namespace lang {

namespace {

// Holds the fixed wording of the user interface in four languages and hands it out by language or
// by key. Two constant tables carry the data, one for the languages themselves and one for the
// interface texts, and compile-time checks tie their order to the enums. That order matters
// because the numeric value of a Language serves directly as an index: into the language table,
// into the columns of a text row and into the finished text sets. The text sets are built together
// on the first request and then shared by later callers, while key and caption lookups read the
// language table directly.
struct LanguageEntry
{
    Language language;
    // Plain ASCII in each entry and compared byte for byte by languageByKey, so changing one makes
    // the old spelling unknown to that lookup.
    std::string_view key;
    // Windows-1252 like the texts below, so it must not be treated as UTF-8: the French caption
    // holds the single byte E7.
    std::string_view caption;
};

// clang-format off
constexpr LanguageEntry languageTable[] = {
    {Language::German, "deutsch", "deutsch"},
    {Language::English, "english", "english"},
    {Language::Czech, "cesky", "cesky"},
    // The key drops the cedilla; only the caption carries it.
    {Language::French, "francais", "fran\xE7" "ais"},
};
// clang-format on

constexpr bool languagesInEnumOrder()
{
    for (std::size_t i = 0; i < std::size(languageTable); ++i) {
        // Position and enum value must agree because entryOf indexes without searching. With Czech
        // as value 2, the third entry has to be the Czech one; two swapped entries would give each
        // language the other's key and caption.
        if (languageTable[i].language != static_cast<Language>(i)) {
            return false;
        }
    }
    // The loop sees just the entries that exist, so a missing last entry would pass it. Comparing
    // the counts catches that case.
    return std::size(languageTable) == allLanguages.size();
}

// A language added to the enum and to allLanguages stops the build here until it has its entry.
// The text columns and the list in uiTexts are not covered by this check and have to be extended
// by hand.
static_assert(languagesInEnumOrder(), "one entry per Language, in enum order");

// One row per key with its texts in German, English, Czech and French (the order of Language).
// Windows-1252 bytes; a literal is split after each hex escape so that following letters are not
// read as part of the escape.
struct TextRow
{
    TextKey key;
    // Indexed by the value of Language. A row with fewer than four texts still compiles and leaves
    // the remaining columns empty, so a new row needs all four written out.
    std::array<std::string_view, 4> texts;
};

// clang-format off
constexpr TextRow textTable[] = {
    {TextBack,
     {"zur\xFC" "ck",
      "back",
      "zpet",
      "Pr\xE9" "c\xE9" "dent"}},
    {TextNext,
     {"weiter",
      "next",
      "d\xE1" "le",
      "Suivant"}},
    {TextExit,
     {"Ende",
      "exit",
      "konec",
      "Annuler"}},
    {TextCreateFolderQuestion,
     {"Der angegebene Ordner existiert nicht! Soll er erstellt werden?",
      "This directory does not exist! Do you wish to create?",
      "Udan\xFD" " adres\xE1" "r neexistuje! Udelat?",
      "Ce r\xE9" "pertoire n\xB4" "existe pas ! Voulez-vous le creer ?"}},
    {TextColorChoice,
     {"Es stehen verschiedene Farben zur Auswahl:",
      "There are a few colors you can choose:",
      "Vyberte pros\xED" "m barvu auta:",
      "Vous pouvez choisir entre diff\xE9" "rentes couleurs :"}},
    {TextBrowse,
     {"durchsuchen",
      "browse",
      "vyhledat",
      "Parcourir..."}},
    {TextExitQuestion,
     {"Die Installation wurde noch nicht durchgef\xFC" "hrt! M\xF6" "chten Sie trotzdem beenden?",
      "The installation is incomplete! Do you wish to close this application?",
      "Instalace jeste nebyla proveden\xE1" "! Chcete presto zakoncit?",
      "L\xB4" "installation n\xB4" "est pas termin\xE9" "e. Voulez-vous vraiment fermer cette application ?"}},
    {TextFinish,
     {"Fertigstellen",
      "finish",
      "dokoncit",
      "Terminer"}},
    {TextIntroLine1,
     {"Dieses Installationsprogramm wird nun folgendes Auto",
      "This setup will install the following car",
      "Tento program ted nainstaluje tento model",
      "Le programme va installer cette voiture"}},
    {TextIntroLine2,
     {"auf Ihrer Festplatte installieren:",
      "on your hard disk:",
      "na vas harddisk:",
      "sur votre disque dur :"}},
    {TextModdedBy,
     {"gemoddet von:",
      "modded by:",
      "autor modelu:",
      "Cr\xE9" "e par :"}},
    {TextConvertedBy,
     {"konvertiert von:",
      "converted by:",
      "autor 4ds modifikace:",
      "Converti par:"}},
    {TextEMail,
     {"E-Mail:",
      "E-Mail:",
      "e-mail:",
      "E-Mail :"}},
    {TextGamePathPrompt,
     {"Bitte geben Sie den Pfad des Torvane-Installations-Verzeichnisses an:",
      "Please tell the program the path of your Torvane-directory:",
      "Pros\xED" "m udejte cestu adres\xE1" "re Torvane:",
      "Entrez le chemin de votre r\xE9" "pertoire Torvane :"}},
    {TextGamePathHint,
     {"(Pfad bitte mit einem Backslash abschlie\xDF" "en!)",
      "(End the path with a backslash!)",
      "(cestu pros\xED" "m s backslashem \"\\\" zakoncit!)",
      "(Mettez un backslash \xE0" " la fin du chemin)"}},
    {TextChooseCar,
     {"Bitte w\xE4" "hlen Sie das zu ersetzende Auto:",
      "Choose the car you want to replace:",
      "Pros\xED" "m vyberte auto k nahrazen\xED" ":",
      "Choisissez la voiture que vous voulez remplacer :"}},
    {TextBackupQuestion,
     {"M\xF6" "chten Sie ein Backup erstellen?",
      "Create Backup?",
      "Chcete udelat backup?",
      "Creer une sauvegarde ?"}},
    {TextCarListPrompt,
     {"Auswahl",
      "Choose",
      "v\xFD" "ber",
      "Choisissez dans la liste"}},
    {TextYes,
     {"ja",
      "yes",
      "ano",
      "Oui"}},
    {TextNo,
     {"nein",
      "no",
      "ne",
      "Non"}},
    {TextIncompleteInput,
     {"Es sind noch nicht alle Informationen vollst\xE4" "ndig!",
      "Some information are missing!",
      "Jeste nejsou vsechny informace doplnen\xE9" "!",
      "Il manque certaines informations !"}},
    {TextInstallDone,
     {"Die Installation wurde erfolgreich durchgef\xFC" "hrt.",
      "Setup has successfully finished.",
      "Instalace byla uspesne proveden\xE1" ".",
      "L\xB4" "installation est termin\xE9" "e."}},
    {TextUseNewCar,
     {"Sie k\xF6" "nnen das neue Fahrzeug nun verwenden.",
      "Now you can use the new car.",
      "Nyn\xED" " muzete pouzivat to nov\xE9" " vozidlo.",
      "Vous pouvez utiliser cette nouvelle voiture."}},
    {TextCredit,
     {"Dieses Programm ist in Zusammenarbeit mit Tobrak entstanden.",
      "Note: \"Tobrak\" helped me with the develpment of this program.",
      "Tento program byl vytvoren v spolupr\xE1" "ci s Tobrak.",
      "Note: \"Tobrak\" m\xB4" "a aid\xE9" " \xE0" " developper ce programme."}},
    {TextSetupIniError,
     {"Die Datei setup.ini konnte nicht initialisiert werden!",
      "The file setup.ini could not be opened.",
      "Soubor setup.ini nemohl b\xFD" "t initializov\xE1" "n!",
      "Le fichier setup.ini ne peut pas \xEA" "tre ouvert."}},
    {TextSoundsQuestion,
     {"Es stehen Sounds zur Verf\xFC" "gung. M\xF6" "chten Sie diese einbinden?",
      "This package contains sound-files. Do you wish to integrate them?",
      "Zvukove soubory jsou k dispozici. Chcete je nainstalovat?",
      "Cette archive contient des fichiers sons. Voulez-vous les int\xE9" "grer ?"}},
    {TextVehiclesBinQuestion,
     {"M\xF6" "chten Sie die enthaltene vehicles.bin einbinden?",
      "There is a new vehicles.bin. Do you want to integrate this file?",
      "Chcete instalovat vehicles.bin?",
      "C\xB4" "est un nouveau fichier vehicle.bin. Voulez-vous int\xE9" "grer ce fichier ?"}},
    {TextIntegrateSounds,
     {"Sounds einbinden",
      "integrate sounds",
      "Nainstalovat zvukove soubory",
      "Int\xE9" "grer les sons"}},
    {TextBackupSounds,
     {"vorhandene Sounds sichern",
      "backup real sounds",
      "zajistit originalni zvuky.",
      "Sauvegarder les sons originaux"}},
    {TextIntegrateVehiclesBin,
     {"vehicles.bin einbinden",
      "integrate new vehicles.bin",
      "instalovat vehicles.bin",
      "Int\xE9" "grer le nouveau vehicles.bin"}},
    {TextBackupVehiclesBin,
     {"vorhandene vehicles.bin sichern als vehicles.bak",
      "save the real vehicles.bin as vehicles.bak",
      "zajistit originalni vehicles.bin jako vehicles.bak",
      "Sauvegarder l\xB4" "original vehicles.bin en vehicles.bak"}},
    {TextMultiSelectTitle,
     {"Auto ersetzen (Mehrfachauswahl m\xF6" "glich)",
      "replace car (multiple choice possible)",
      "nahradit auto (mnohonasobni vyber mozny)",
      "Voiture(s) remplac\xE9" "e(s) (choix multiple)"}},
    {TextCancelAndBack,
     {"abbrechen und zur\xFC" "ck",
      "cancel and back",
      "zrusit a zpet",
      "Annuler"}},
    {TextApply,
     {"\xFC" "bernehmen",
      "apply",
      "prevzit",
      "Ok"}},
};
// clang-format on

constexpr bool rowsFollowKeyOrder()
{
    // textsOf stores by key and would cope with any row order. What the strict order proves is
    // that no key is missing or listed twice, since either one shifts a row away from its
    // position.
    for (std::size_t i = 0; i < std::size(textTable); ++i) {
        if (textTable[i].key != static_cast<TextKey>(i)) {
            return false;
        }
    }
    // Catches rows missing at the end of the table, which the loop cannot notice.
    return std::size(textTable) == TextKeyCount;
}

static_assert(rowsFollowKeyOrder(), "one row per TextKey, in enum order");

const LanguageEntry& entryOf(Language language)
{
    // No range check: the value must be one of the enumerators, since anything else would read
    // outside the table.
    return languageTable[static_cast<std::size_t>(language)];
}

// Picks one column out of the whole table and copies it into owned strings. For Czech the column
// is 2, so the row of TextYes yields "ano".
UiTexts textsOf(Language language)
{
    UiTexts texts;
    const auto column = static_cast<std::size_t>(language);
    for (const TextRow& row : textTable) {
        // The slot comes from the row's key, not from a running counter, so callers can index the
        // result with a TextKey.
        texts[row.key] = std::string(row.texts[column]);
    }
    return texts;
}

} // namespace

// The view points at a string literal and stays valid for the whole run. Passing it to
// languageByKey gives the same language back.
std::string_view languageKey(Language language)
{
    return entryOf(language).key;
}

std::string_view languageCaption(Language language)
{
    return entryOf(language).caption;
}

// The match is exact, including letter case: "deutsch" finds German, while "Deutsch", an empty
// text or the French caption with its cedilla finds nothing.
std::optional<Language> languageByKey(std::string_view key)
{
    for (const LanguageEntry& entry : languageTable) {
        if (entry.key == key) {
            return entry.language;
        }
    }
    // An unknown key is reported as no value, leaving the choice of a fallback language to the
    // caller.
    return std::nullopt;
}

// Returns a reference to a shared set that is not rebuilt or changed afterwards, so callers may
// keep it while they run and need no copy.
const UiTexts& uiTexts(Language language)
{
    // Initialised once, on the first call, even if several threads arrive together. The sets must
    // be listed in enum order because the return line indexes them by value; swapping two would
    // show the wrong language without any build error.
    static const std::array<UiTexts, 4> all{textsOf(Language::German), textsOf(Language::English),
                                            textsOf(Language::Czech), textsOf(Language::French)};
    return all[static_cast<std::size_t>(language)];
}

} // namespace lang
