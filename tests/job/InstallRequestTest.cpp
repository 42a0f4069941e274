// SPDX-License-Identifier: MIT
// The request in the player's terms, resolved against the package and the game folder: the
// choices by name become the files the job installs, and what the package cannot give is
// refused before anything is planned.
#include "job/InstallRequest.h"
#include "package/SetupIni.h"
#include "platform/FileSystem.h"
#include "TableRows.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test builds a small package and a nearly empty game folder on disk, adjusts one request and
// looks at what resolveInstallRequest returns. That result holds either an Input, whose paths and
// car rows are compared, or a Refusal with a part, an add-on index and a reason. The constructor
// leaves a request that resolves as it stands, so a test states only what differs from it. Nothing
// is installed: the short file contents are markers, and crash.4ds and the textures are named in
// setup.ini without being written.
class InstallRequestTest : public ::testing::Test
{
protected:
    InstallRequestTest() : m_fs(m_root.path() / "prefix", m_root.path())
    {
        // The first field becomes ModCarName, the second line the model, the third the crash
        // model, and the remaining lines the map files in this order. The tests expect exactly
        // these names back.
        m_root.write("package/setup.ini", "Roadster, Anna, a.mail\r\ncar.4ds\r\ncrash.4ds\r\n"
                                          "body.bmp\r\nroof.bmp\r\n");
        m_root.write("package/models/car.4ds", "MODEL");
        m_root.write("package/cars/Sport.4ds", "SPORT");
        m_root.write("package/color/red.bmp", "RED");
        // Two questions, but only the first has a folder of colours below addoncolor. The second
        // stands for a question without files, which the refusals treat as not asked.
        m_root.write("package/addoncolor.ini", "Rims?, rims.bmp\r\nNo files, none.bmp\r\n");
        m_root.write("package/addoncolor/rims.bmp/gold.bmp", "GOLD");
        m_root.write("package/sounds/on.wav", "ON");
        // Left empty so that no stock file exists to back up until a test writes one.
        m_root.makeFolder("game/models");
        m_request.PackageDir = m_root.dir() + "package/";
        m_request.GameFolder = m_root.dir() + "game/";
        // Has to follow the writes above, since it reads setup.ini from the disk, and the line
        // that sets PackageDir.
        m_request.Setup = package::readSetupIni(m_fs, m_request.PackageDir);
        // Row 1 is a car, while row 0 is a make header and would be refused on its own.
        m_request.Cars = {1};
    }

    // Reads the request and the disk anew at each call, so a test can change either one and
    // resolve again.
    job::ResolvedRequest resolve() const { return job::resolveInstallRequest(m_fs, m_request); }
    // PackageDir ends in a slash and the relative part uses backslashes, so an expected path mixes
    // both, as in "package/models\car.4ds".
    std::string package(const std::string& relative) const
    {
        return m_request.PackageDir + relative;
    }

    // Must stay declared before m_fs: members are built in declaration order, and m_fs takes its
    // paths from this folder.
    testsupport::TempFolder m_root;
    platform::FileSystem m_fs;
    job::InstallRequest m_request;
};

// One request goes through three rounds: untouched, with choices, and back to "Standard". Changes
// carry over between rounds, so the last one has to reset all three choices.
TEST_F(InstallRequestTest, ChoicesByNameBecomeThePackageFilesTheJobInstalls)
{
    const auto resolved = resolve();
    ASSERT_TRUE(resolved.Input);
    const install::InstallInput& files = resolved.Input->Install;
    EXPECT_EQ(files.ModelSource, package("models\\car.4ds"));
    EXPECT_EQ(files.CrashModelSource, package("models\\crash.4ds"));
    EXPECT_EQ(files.MapFiles, (std::vector<std::string>{"body.bmp", "roof.bmp"}));
    // "Standard" of a package with variants puts its own first texture there again.
    EXPECT_EQ(files.ColorVariantSource, package("maps\\body.bmp"));
    EXPECT_FALSE(files.AddonColors[0]);
    EXPECT_EQ(resolved.Input->ModCarName, "Roadster");

    // The letter case differs from the files on purpose. The choice still matches, and the result
    // carries the spelling on disk: "sport.4ds" gives cars\Sport.4ds.
    m_request.Model = "sport.4ds";
    m_request.Color = "RED.BMP";
    m_request.Addons[0] = "gold.bmp";
    const auto chosen = resolve();
    ASSERT_TRUE(chosen.Input);
    EXPECT_EQ(chosen.Input->Install.ModelSource, package("cars\\Sport.4ds"));
    EXPECT_EQ(chosen.Input->Install.ColorVariantSource, package("color\\red.bmp"));
    ASSERT_TRUE(chosen.Input->Install.AddonColors[0]);
    // Target comes from the question's line in addoncolor.ini, Choice from the file picked in the
    // folder of that name.
    EXPECT_EQ(chosen.Input->Install.AddonColors[0]->Target, "rims.bmp");
    EXPECT_EQ(chosen.Input->Install.AddonColors[0]->Choice, "gold.bmp");

    // "Standard" asks for what comes with the package, also where it offers nothing else.
    std::filesystem::remove_all(m_root.path() / "package/color");
    m_request.Model = "Standard";
    m_request.Color = "Standard";
    m_request.Addons[0] = "Standard";
    const auto standard = resolve();
    ASSERT_TRUE(standard.Input);
    EXPECT_EQ(standard.Input->Install.ModelSource, package("models\\car.4ds"));
    EXPECT_FALSE(standard.Input->Install.ColorVariantSource) << "no variants: none installed";
    EXPECT_FALSE(standard.Input->Install.AddonColors[0]);
}

struct RefusedRequest
{
    const char* name;
    // Applied to a copy of the fixture's working request, so the row's one change is the sole
    // cause of the refusal.
    std::function<void(job::InstallRequest&)> change;
    job::RequestPart part;
    // Counts from 0, while the reason counts from 1: index 3 is reported as question 4. It is 0
    // where the part is no add-on.
    int addon;
    // Compared as a whole, so a change of wording or of the offered files in the fixture has to be
    // made here too.
    const char* reason;
};

// The row's test name, also where a failure prints the row.
void PrintTo(const RefusedRequest& c, std::ostream* out)
{
    *out << testsupport::caseName(c.name);
}

// Rows rely on the fixture's package: the offers listed in the reasons are its files, with
// "Standard" first. Even "Standard" is refused for a question that addoncolor.ini does not have.
const RefusedRequest refusedRequests[] = {
    {"unknown model", [](auto& r) { r.Model = "gone.4ds"; }, job::RequestPart::Model, 0,
     "\"gone.4ds\" is not in the package; it offers Standard, Sport.4ds"},
    {"unknown colour", [](auto& r) { r.Color = "blue.bmp"; }, job::RequestPart::Color, 0,
     "\"blue.bmp\" is not in the package; it offers Standard, red.bmp"},
    {"unknown add-on colour", [](auto& r) { r.Addons[0] = "tin.bmp"; }, job::RequestPart::Addon, 0,
     "\"tin.bmp\" is not in the package; it offers Standard, gold.bmp"},
    {"a question without files", [](auto& r) { r.Addons[1] = "x.bmp"; }, job::RequestPart::Addon, 1,
     "the package asks no add-on colour question 2"},
    {"a question the file lacks", [](auto& r) { r.Addons[3] = "Standard"; },
     job::RequestPart::Addon, 3, "the package asks no add-on colour question 4"},
    {"no vehicle table", [](auto& r) { r.InstallVehicleTable = true; },
     job::RequestPart::VehicleTable, 0, "the package has no vehicle table (tables\\vehicles.bin)"},
    {"a row twice",
     [](auto& r) {
         // A repeated row is refused with its name, not quietly reduced to one.
         r.Cars = {1, 1};
         r.Multiple = true;
     },
     job::RequestPart::Cars, 0, "car 1 \"Bolt Ace Coupe (blau)\" is given twice"},
    {"a row outside the catalogue", [](auto& r) { r.Cars = {208}; }, job::RequestPart::Cars, 0,
     "there is no car row 208: the rows are 0 to 207"},
    {"a make header alone", [](auto& r) { r.Cars = {0}; }, job::RequestPart::NoCar, 0,
     "row 0 \"[--Bolt Ace--]\" is no car but a make header or separator"},
    {"only headers selected",
     [](auto& r) {
         // The same header as in the row above, but Multiple changes the reason: a single choice
         // names the header, a selection only says that no car is among its rows.
         r.Cars = {0};
         r.Multiple = true;
     },
     job::RequestPart::NoCar, 0, "none of the rows is a car"},
    {"no car", [](auto& r) { r.Cars.clear(); }, job::RequestPart::NoCar, 0, "no car is chosen"},
};

class RefusedRequests : public InstallRequestTest,
                        public ::testing::WithParamInterface<RefusedRequest>
{
};

TEST_P(RefusedRequests, WhatThePackageCannotGiveIsRefusedWithThePart)
{
    const RefusedRequest& c = GetParam();
    job::InstallRequest request = m_request;
    c.change(request);
    const auto resolved = job::resolveInstallRequest(m_fs, request);
    EXPECT_FALSE(resolved.Input);
    // Stops here when there is no refusal, because the next lines dereference it.
    ASSERT_TRUE(resolved.Refusal);
    EXPECT_EQ(resolved.Refusal->Part, c.part);
    EXPECT_EQ(resolved.Refusal->Addon, c.addon);
    EXPECT_EQ(resolved.Refusal->Reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Requests, RefusedRequests, ::testing::ValuesIn(refusedRequests),
                         ::testing::PrintToStringParamName());

TEST_F(InstallRequestTest, AnAlternativeModelOfAPackageWithoutThemIsRefused)
{
    // Without the folder the reason says that there are no alternatives at all, unlike an unknown
    // model, which gets the list of offers.
    std::filesystem::remove_all(m_root.path() / "package/cars");
    m_request.Model = "Sport.4ds";
    EXPECT_EQ(resolve().Refusal->Reason, "the package has no alternative models (folder cars)");
}

TEST_F(InstallRequestTest, TheCarsAreReplacedAndRecordedFromOneList)
{
    // Single: the lookup moves to the row; the car list names it in the language asked for.
    m_request.CarNames = lang::Language::English;
    const auto single = resolve();
    ASSERT_TRUE(single.Input);
    EXPECT_FALSE(single.Input->MultipleMode);
    EXPECT_EQ(single.Input->Lookup.SelectedIndex, 1);
    ASSERT_EQ(single.Input->Install.Cars.size(), 1u);
    EXPECT_EQ(single.Input->Install.Cars[0].PrimaryModel, catalogue::entryOfRow(1).PrimaryModel);
    ASSERT_EQ(single.Input->Cars.size(), 1u);
    EXPECT_EQ(single.Input->Cars[0].DisplayName,
              catalogue::displayNames(lang::Language::English)[1]);

    // Multiple: lowest row first; headers are recorded as rows but replace nothing.
    m_request.Multiple = true;
    // Given out of order and with header 0 between two cars: three rows are recorded, 0, 5 and 12,
    // but only 5 and 12 reach Install.Cars.
    m_request.Cars = {12, 0, 5};
    const auto multiple = resolve();
    ASSERT_TRUE(multiple.Input);
    EXPECT_TRUE(multiple.Input->MultipleMode);
    std::vector<int> recorded;
    for (const auto& car : multiple.Input->Cars)
        recorded.push_back(car.Index);
    EXPECT_EQ(recorded, (std::vector<int>{0, 5, 12}));
    ASSERT_EQ(multiple.Input->Install.Cars.size(), 2u);
    EXPECT_EQ(multiple.Input->Install.Cars[0].PrimaryModel, catalogue::entryOfRow(5).PrimaryModel);
    EXPECT_EQ(multiple.Input->Install.Cars[1].PrimaryModel, catalogue::entryOfRow(12).PrimaryModel);
}

TEST_F(InstallRequestTest, BackupsAreKeptOnlyWhereTheGameFolderOffersThem)
{
    // All three backups are wanted while the game folder holds none of the files, so each is
    // switched off and reported in DroppedBackups instead of refusing the request.
    m_request.BackupModels = true;
    m_request.InstallSounds = true;
    m_request.BackupSounds = true;
    m_request.BackupVehicleTable = true;
    const auto none = resolve();
    ASSERT_TRUE(none.Input);
    EXPECT_FALSE(none.Input->Install.BackupModels);
    EXPECT_FALSE(none.Input->Install.BackupSounds);
    EXPECT_FALSE(none.Input->Install.BackupVehicleTable);
    // Losing the backup does not cancel the installation of the sounds themselves.
    EXPECT_TRUE(none.Input->Install.InstallSounds);
    EXPECT_EQ(none.DroppedBackups.size(), 3u);

    // The same row as in the request, since the model and sound names looked for are those of the
    // chosen car. One model and one sound are enough for the offer.
    const catalogue::CatalogEntry car = catalogue::entryOfRow(1);
    m_root.write("game/models/" + car.PrimaryModel, "stock");
    m_root.write("game/sounds/" + car.SoundOn, "stock");
    m_root.write("game/tables/vehicles.bin", "stock");
    const auto offered = resolve();
    ASSERT_TRUE(offered.Input);
    EXPECT_TRUE(offered.Input->Install.BackupModels);
    EXPECT_TRUE(offered.Input->Install.BackupSounds);
    EXPECT_TRUE(offered.Input->Install.BackupVehicleTable);
    EXPECT_TRUE(offered.DroppedBackups.empty());
}

} // namespace
