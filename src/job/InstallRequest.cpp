// SPDX-License-Identifier: MIT
#include "job/InstallRequest.h"

#include "gamefolder/GamePath.h"
#include "job/InstallChoices.h"
#include "package/AddonColorIni.h"
#include "package/PackageListing.h"
#include "package/PackageOptions.h"
#include "platform/CaseFold.h"
#include "platform/Cp1252.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <charconv>

namespace job {

namespace {

// Turns a request for an installation into the input of an install job, or into a refusal naming
// the part that cannot be met. resolveInstallRequest hands the request to a Resolver, which
// settles cars, model, colour, add-on colours and options in that order and stops at the first
// refusal. Backups come last, since they depend on the cars, and one that is not possible is
// dropped with a reason instead of refused. Names of package files pass through entryOf, which
// leaves the matching to choiceEntry. The functions after the class translate between car rows or
// languages and their text.
const std::string& displayName(int row, lang::Language language)
{
    // The returned reference points at this one string per thread, so the next call on the same
    // thread changes it: copy the name before asking for another. The row is used as an index
    // unchecked, so callers must have tested its range.
    static thread_local std::string name;
    name = std::string(catalogue::displayNames(language)[static_cast<std::size_t>(row)]);
    return name;
}

// Builds the list of choices for a refusal: the files "a" and "b" give "Standard, a, b", in the
// order of the entry numbers.
std::string listed(const std::vector<std::string>& files)
{
    std::string text = "Standard";
    for (const std::string& file : files)
        text += ", " + file;
    return text;
}

// The entry a name chooses in a list that offers "Standard" and then the files; none asked
// is "Standard".
std::optional<int> entryOf(const std::vector<std::string>& files,
                           const std::optional<std::string>& name, RequestPart part,
                           std::string_view what, std::optional<RequestRefusal>& refusal,
                           int addon = 0)
{
    if (!name)
        return 0;
    // Entry 0 is a valid answer, so the test is for a value being present, not for a nonzero
    // number.
    if (const auto entry = choiceEntry(files, *name))
        return entry;
    refusal = RequestRefusal{part, addon,
                             std::string(what) + "\"" + *name +
                                 "\" is not in the package; it offers " + listed(files)};
    return std::nullopt;
}

class Resolver final
{
public:
    Resolver(const platform::FileSystem& fs, const InstallRequest& request)
        : m_fs(fs), m_req(request)
    {
    }

    ResolvedRequest resolve()
    {
        ResolvedRequest resolved;
        InstallJobInput job;
        // The cars step must run first: it fills in the package's own model source and map files,
        // which the model step may replace and the colour step reads.
        if (!cars(job) || !model(job.Install) || !color(job.Install) || !addons(job.Install) ||
            !options()) {
            resolved.Refusal = std::move(m_refusal);
            return resolved;
        }
        // Needs the car entries that the cars step stored in job.Install.
        backups(job.Install, resolved.DroppedBackups);
        resolved.Input = std::move(job);
        return resolved;
    }

private:
    bool refuse(RequestPart part, std::string reason)
    {
        m_refusal = RequestRefusal{part, 0, std::move(reason)};
        return false;
    }

    // One place for "which cars": the files replaced, the records and the lookup.
    bool cars(InstallJobInput& job)
    {
        std::vector<int> rows;
        for (const int row : m_req.Cars) {
            if (row < 0 || row >= catalogue::CatalogRowCount)
                return refuse(RequestPart::Cars,
                              "there is no car row " + std::to_string(row) +
                                  ": the rows are 0 to " +
                                  std::to_string(catalogue::CatalogRowCount - 1));
            if (std::find(rows.begin(), rows.end(), row) != rows.end())
                return refuse(RequestPart::Cars,
                              "car " + carRowText(row, m_req.CarNames) + " is given twice");
            rows.push_back(row);
        }
        const bool multiple = m_req.Multiple;
        if (multiple)
            std::sort(rows.begin(), rows.end());
        const int chosen = !multiple && !rows.empty() ? rows.front() : -1;
        if (!carChosen(multiple ? rows : std::vector<int>{}, chosen))
            return refuse(RequestPart::NoCar,
                          multiple     ? "none of the rows is a car"
                          : chosen < 0 ? "no car is chosen"
                                       : "row " + carRowText(chosen, m_req.CarNames) +
                                             " is no car but a make header or separator");

        // The single car is the lookup's current entry, as the car combo box selects it.
        job.Lookup = m_req.Lookup;
        if (!multiple) {
            job.Lookup.SelectedIndex = chosen;
            job.Lookup.selectCatalogEntry();
        }
        job.Install.Cars =
            carsToReplace(multiple ? rows : std::vector<int>{}, job.Lookup.CurrentEntry);
        job.MultipleMode = multiple;
        for (const int row : multiple ? rows : std::vector<int>{chosen})
            job.Cars.push_back({row, displayName(row, m_req.CarNames)});

        job.Install.GameFolder = m_req.GameFolder;
        job.Install.PackageDir = m_req.PackageDir;
        job.Install.ModelSource = m_req.Setup.ModelSource;
        job.Install.CrashModelSource = m_req.Setup.CrashModelSource;
        job.Install.MapFiles = m_req.Setup.MapFiles;
        job.ModCarName = m_req.Setup.carName();
        job.CreateGameFolder = m_req.CreateGameFolder;
        job.TextureList = m_req.TextureList;
        job.CarListShown = m_req.CarListShown;
        return true;
    }

    bool model(install::InstallInput& input)
    {
        const std::vector<std::string> models = package::alternativeModels(m_fs, m_req.PackageDir);
        // "Standard" is accepted even without alternatives, as it asks for nothing the package
        // lacks. Other names are refused here, where the message can say that the folder offers
        // nothing.
        if (m_req.Model && models.empty() && *m_req.Model != "Standard")
            return refuse(RequestPart::Model,
                          "the package has no alternative models (folder cars)");
        const auto entry = entryOf(models, m_req.Model, RequestPart::Model, "", m_refusal);
        if (!entry)
            return false;
        // Entry 0 keeps the model source set by the cars step. Files start at entry 1, hence the
        // minus one: entry 2 is models[1].
        if (*entry > 0)
            input.ModelSource =
                m_req.PackageDir + "cars\\" + models[static_cast<std::size_t>(*entry - 1)];
        return true;
    }

    // The variant goes over the package's first texture; "Standard" is that texture itself.
    bool color(install::InstallInput& input)
    {
        const std::vector<std::string> variants = package::colorVariants(m_fs, m_req.PackageDir);
        if (m_req.Color && variants.empty() && *m_req.Color != "Standard")
            return refuse(RequestPart::Color, "the package has no colour variants (folder color)");
        const auto entry = entryOf(variants, m_req.Color, RequestPart::Color, "", m_refusal);
        if (!entry)
            return false;
        // Without variants ColorVariantSource stays as it was, and the package's textures are used
        // unchanged.
        if (variants.empty())
            return true;
        const std::string first = input.MapFiles.empty() ? std::string() : input.MapFiles.front();
        // Unlike the model step, "Standard" sets a source here too, as long as the package has
        // variants.
        input.ColorVariantSource = *entry == 0 ? m_req.PackageDir + "maps\\" + first
                                               : m_req.PackageDir + "color\\" +
                                                     variants[static_cast<std::size_t>(*entry - 1)];
        return true;
    }

    bool addons(install::InstallInput& input)
    {
        const auto questions = package::readAddonColorQuestions(m_fs, m_req.PackageDir);
        // Runs over the slots of the input, not over the questions: a slot past the last question
        // has no files, and questions beyond the slots are not looked at.
        for (std::size_t k = 0; k < input.AddonColors.size(); ++k) {
            const auto files = k < questions.size()
                                   ? package::addonColorFiles(m_fs, m_req.PackageDir, questions[k])
                                   : std::nullopt;
            // The refusal carries the slot counted from 0, while its text counts from 1: slot 0 is
            // question 1.
            const int addon = static_cast<int>(k);
            if (!files) {
                // A slot without files is passed over only when nothing was asked for it. Any name
                // given here is refused, even "Standard", which differs from the model and colour
                // steps.
                if (m_req.Addons[k]) {
                    m_refusal = RequestRefusal{RequestPart::Addon, addon,
                                               "the package asks no add-on colour question " +
                                                   std::to_string(k + 1)};
                    return false;
                }
                continue;
            }
            const auto entry =
                entryOf(*files, m_req.Addons[k], RequestPart::Addon, "", m_refusal, addon);
            if (!entry)
                return false;
            // "Standard" leaves the package's own texture.
            if (*entry > 0)
                input.AddonColors[k] = install::AddonColor{
                    questions[k].target, (*files)[static_cast<std::size_t>(*entry - 1)]};
        }
        return true;
    }

    // Only what was asked for can be refused; sounds or a vehicle table that the package has but
    // the request leaves out are no problem.
    bool options()
    {
        const package::PackageOptions offered =
            package::detectPackageOptions(m_fs, m_req.PackageDir);
        if (m_req.InstallSounds && !offered.hasSounds)
            return refuse(RequestPart::Sounds, "the package has no sounds");
        if (m_req.InstallVehicleTable && !offered.hasVehiclesBin)
            return refuse(RequestPart::VehicleTable,
                          "the package has no vehicle table (tables\\vehicles.bin)");
        return true;
    }

    void backups(install::InstallInput& input, std::vector<std::string>& dropped) const
    {
        const BackupOffers offers = backupOffers(m_fs, m_req.GameFolder, input.Cars);
        // A backup is made only when asked for and possible. The reason is noted just for one
        // asked for in vain, so a backup nobody wanted leaves no message.
        const auto keep = [&dropped](bool asked, bool offered, const char* why) {
            if (asked && !offered)
                dropped.emplace_back(why);
            return asked && offered;
        };
        input.BackupModels = keep(m_req.BackupModels, offers.Models,
                                  "no car to be replaced has its stock model in the game folder");
        input.InstallSounds = m_req.InstallSounds;
        input.BackupSounds = keep(m_req.BackupSounds, offers.Sounds,
                                  "no car to be replaced has a stock sound in the game folder");
        input.InstallVehicleTable = m_req.InstallVehicleTable;
        input.BackupVehicleTable = keep(m_req.BackupVehicleTable, offers.VehicleTable,
                                        "the game folder has no tables\\vehicles.bin");
    }

    const platform::FileSystem& m_fs;
    const InstallRequest& m_req;
    std::optional<RequestRefusal> m_refusal;
};

} // namespace

// The three answers are given by position, so their order must match the fields of BackupOffers.
// The vehicle table is one file for the whole game and does not depend on the cars.
BackupOffers backupOffers(const platform::FileSystem& fileSystem, const std::string& gameFolder,
                          const std::vector<catalogue::CatalogEntry>& cars)
{
    return {stockModelInGame(fileSystem, gameFolder, cars),
            stockSoundInGame(fileSystem, gameFolder, cars),
            fileSystem.fileExists(gamefolder::joinGamePath(gameFolder, "tables\\vehicles.bin"))};
}

ResolvedRequest resolveInstallRequest(const platform::FileSystem& fileSystem,
                                      const InstallRequest& request)
{
    return Resolver(fileSystem, request).resolve();
}

// The row must be within the catalogue, since displayName does not check it.
std::string carRowText(int row, lang::Language language)
{
    return std::to_string(row) + " \"" + displayName(row, language) + "\"";
}

// Reads the text as a row number first and as a name only when that fails. Just one row with
// exactly that name is accepted; otherwise the failure lists candidates.
platform::Result<int> carRowByName(std::string_view text, lang::Language language)
{
    int row = -1;
    const char* end = text.data() + text.size();
    // The whole text has to be a number: "12" is row 12, whereas "12a" or " 12" stops short of the
    // end or fails and is searched for as a name. "-1" parses and is refused by the range test; a
    // number too large for an int falls through to the names.
    if (const auto [last, error] = std::from_chars(text.data(), end, row);
        !text.empty() && error == std::errc() && last == end) {
        if (row < 0 || row >= catalogue::CatalogRowCount)
            return platform::Failure{"there is no car row " + std::string(text) +
                                         ": the rows are 0 to " +
                                         std::to_string(catalogue::CatalogRowCount - 1),
                                     {}};
        // The kind of row is not tested, so the number of a make header is returned as well; the
        // cars step of the Resolver refuses it when it is chosen alone.
        return row;
    }
    // The language asked for first, so that a row is listed by its name in it where that
    // matches; each row once.
    std::vector<lang::Language> order{language};
    for (const lang::Language other : lang::allLanguages) {
        if (other != language)
            order.push_back(other);
    }
    // Remembers the language a row was matched in, so that the complaint can show the name that
    // actually fitted.
    struct Match
    {
        int Row;
        lang::Language Language;
    };
    // A few names end with a blank in the catalogue (kept, as the car list records them); a
    // name is matched without blanks around it, as a list of the names shows it.
    const auto bare = [](std::string_view name) {
        // Strips blanks only, not tabs, and folds letter case last. Both the wanted text and the
        // catalogue names go through here, so they compare on equal terms.
        while (!name.empty() && name.back() == ' ')
            name.remove_suffix(1);
        while (!name.empty() && name.front() == ' ')
            name.remove_prefix(1);
        return platform::foldCp1252(name);
    };
    const std::string wanted = bare(text);
    std::vector<Match> equal;
    std::vector<Match> containing;
    for (int i = 0; i < catalogue::CatalogRowCount; ++i) {
        std::optional<Match> contains;
        bool equals = false;
        // Looks for an equal name in all languages before settling for one that contains the text.
        // A row whose name contains it in the first language but equals it in the second counts as
        // equal only.
        for (const lang::Language names : order) {
            const std::string name =
                bare(catalogue::displayNames(names)[static_cast<std::size_t>(i)]);
            if (name == wanted) {
                equal.push_back({i, names});
                equals = true;
                // Stopping here keeps a row with the same name in several languages from being
                // counted repeatedly, which would make a clear name look ambiguous.
                break;
            }
            // Text made of blanks alone is empty by now and would be found in every name, so it is
            // kept out. The first language that fits is the one kept.
            if (!contains && !wanted.empty() && name.find(wanted) != std::string::npos)
                contains = Match{i, names};
        }
        if (!equals && contains)
            containing.push_back(*contains);
    }
    // A name that merely contains the text is never chosen, even when it is the only one; it is
    // just offered in the failure.
    if (equal.size() == 1)
        return equal.front().Row;
    const std::vector<Match>& offered = equal.empty() ? containing : equal;
    // Appended, not `"\"" + ...`: GCC 12 at -O3 warns falsely (-Wrestrict) about that insert.
    std::string complaint = equal.empty() ? "no car is named \"" : "\"";
    complaint += text;
    complaint += equal.empty() ? "\"" : "\" names more than one row";
    if (!offered.empty()) {
        complaint += equal.empty() ? "; names that contain it:" : ":";
        // At most five rows are listed and the rest counted: seven matches give five lines and "(2
        // more)".
        for (std::size_t i = 0; i < offered.size() && i < 5; ++i) {
            complaint += "\n  " + carRowText(offered[i].Row, offered[i].Language);
            // The code is added only for a match in another language than the one asked for, where
            // the name shown might otherwise puzzle the reader.
            if (offered[i].Language != language)
                complaint += std::string(" (") + languageCode(offered[i].Language) + ")";
        }
        if (offered.size() > 5)
            complaint += "\n  (" + std::to_string(offered.size() - 5) + " more)";
    }
    return platform::Failure{complaint, {}};
}

// languageOfCode searches through these results, so the codes must differ. A language added to the
// enumeration needs its own case, or it would share "de" with German.
const char* languageCode(lang::Language language)
{
    switch (language) {
    case lang::Language::German:
        return "de";
    case lang::Language::English:
        return "en";
    case lang::Language::Czech:
        return "cs";
    case lang::Language::French:
        return "fr";
    }
    return "de";
}

// Compares exactly, so "de" is found but "DE" gives nothing.
std::optional<lang::Language> languageOfCode(std::string_view code)
{
    for (const lang::Language language : lang::allLanguages) {
        if (code == languageCode(language))
            return language;
    }
    return std::nullopt;
}

} // namespace job
