// The template download against a real OpenSSH server on 127.0.0.1, and the template backup.
#include "templates/template_download.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <functional>
#include <memory>
#include <random>
#include <string>

#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "support/run_process.h"
#include "support/scripted_rozmowa.h"
#include "support/sftp_test_server.h"
#include "support/temp_data_root.h"
#include "templates/download_settings.h"
#include "templates/template_backup.h"
#include "templates/template_merge.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;

// serveAll puts this in front of each file name, so it must agree with the folder from which the
// program fetches.
constexpr char kVersionFolder[] = "/cenzurka/7_2";
constexpr char kSukces[] = "Pobieranie wzorów z Internetu zakończyło się sukcesem.";
constexpr char kPrzerwane[] = "Pobieranie wzorów zostało przerwane.";
// Only the beginning of the message. The tests compare it with StartsWith because the cause of the
// failure follows on a new line.
constexpr char kBlad[] =
    "Podczas pobierania wzorów wystąpił błąd. Sprawdź swoje połączenie internetowe.";

// A file that cannot be read gives a marker text, so a comparison with the expected content fails
// and shows the marker in its output.
std::string fileText(const fs::path& file) {
  std::string text;
  return readWholeFile(file, text) ? text : std::string("<brak pliku>");
}

// The package the maker publishes: a catalogue (unless empty) and page files.
struct Package {
  std::string catalogue;
  // The entry name in the archive, then the text of the page.
  std::vector<std::pair<std::string, std::string>> pages;
  std::string padding;  // a stored entry that makes the transfer take many steps
};

// Builds the archive on disk, because ZipWriter is fed with files, and returns its bytes. The
// process id in the folder name keeps test programs that run at the same time apart, and the
// folder is removed before returning.
std::string zipBytes(const Package& package) {
  const fs::path folder =
      fs::temp_directory_path() / ("cenzurka-pakiet-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  {
    // The inner block ends the writer's life before the archive is read back below.
    ZipWriter zip(folder / "wzory.zip");
    if (!package.catalogue.empty()) {
      EXPECT_TRUE(writeFileAtomically(folder / "szablony.ini", package.catalogue));
      EXPECT_TRUE(zip.addFile(folder / "szablony.ini", "szablony.ini"));
    }
    int n = 0;
    for (const auto& [name, text] : package.pages) {
      // The sources are called page1, page2 and so on. The entry name goes only into the archive,
      // so it does not have to be usable as a path here.
      const fs::path source = folder / ("page" + std::to_string(++n));
      EXPECT_TRUE(writeFileAtomically(source, text));
      EXPECT_TRUE(zip.addFile(source, name));
    }
    if (!package.padding.empty()) {
      EXPECT_TRUE(writeFileAtomically(folder / "tlo.gif", package.padding));
      EXPECT_TRUE(zip.addFile(folder / "tlo.gif", "tlo.gif"));
    }
    EXPECT_TRUE(zip.close());
  }
  const std::string bytes = fileText(folder / "wzory.zip");
  fs::remove_all(folder);
  return bytes;
}

// The fixed seed gives the same bytes in every run. Random bytes hardly compress, so an archive
// holding them stays about as large as they are.
std::string randomBytes(std::size_t size) {
  std::mt19937 generator(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = static_cast<char>(generator());
  }
  return bytes;
}

// Makes one catalogue section. The page count comes from the list, so two names give LiczbaStron=2
// with Strona1 and Strona2. No Format key is written, which the first download test relies on;
// further keys can be passed in extra.
std::string section(const std::string& name, const std::vector<std::string>& pages,
                    const std::string& extra = {}) {
  std::string text = "[" + name + "]\r\nLiczbaStron=" + std::to_string(pages.size()) + "\r\n";
  for (std::size_t i = 0; i < pages.size(); ++i) {
    text += "Strona" + std::to_string(i + 1) + "=" + pages[i] + "\r\n";
  }
  return text + "RodzajSzkoly=Technikum\r\nCzyArkuszOcen=0\r\nOpis=nowy opis\r\n" + extra;
}

// A wait window whose N-th poll during the transfers does something (presses "Anuluj", cuts the
// connection).
class PollingWaitWindow : public test::ScriptedWaitWindow {
 public:
  bool WaitCancelled() override {
    // Polls are counted only while onPoll is set, and the comparison with == makes the action fire
    // a single time. It runs before the base class is asked, so a cancellation it sets is already
    // in place for this same poll.
    if (onPoll && ++polls == atPoll) {
      onPoll(*this);
    }
    return test::ScriptedWaitWindow::WaitCancelled();
  }
  int polls = 0;
  int atPoll = 0;
  std::function<void(PollingWaitWindow&)> onPoll;
};

class PollingRozmowa : public ScriptedRozmowa {
 public:
  // Replaces the window of the base class, so a test using this class has to set up and inspect
  // polling, not wait.
  WaitWindow& waitWindow() override { return polling; }
  PollingWaitWindow polling;
};

class TemplateDownloadTest : public ::testing::Test {
 protected:
  // One server is shared by the whole suite. Without sshd the pointer stays null, and SetUp then
  // skips each test.
  static void SetUpTestSuite() {
    if (test::SftpTestServer::sshdInstalled()) {
      server_ = std::make_unique<test::SftpTestServer>("czsftp-core");
    }
  }
  static void TearDownTestSuite() { server_.reset(); }

  void SetUp() override {
    if (!server_) {
      GTEST_SKIP() << "OpenSSH sshd (/usr/sbin/sshd, Debian openssh-server) is not installed";
    }
    ASSERT_EQ(server_->error(), "");
    // The server outlives the single test, so whatever the previous one served has to be cleared
    // first.
    server_->clearServed();
    // Holds the fingerprint of this very server. The fingerprint test copies these settings and
    // changes that one field.
    settings_ = {"127.0.0.1", server_->port(), server_->user(), server_->password(),
                 server_->fingerprint()};
    ASSERT_TRUE(writeDownloadSettings(settings_));

    // The local state the download works on.
    IniFile local(catalogueIniPath());
    // Stary is marked as unmodified, so a download may replace it without asking. Zmieniony1 and
    // Zmieniony2 are marked as modified and lead to a question each, unless an answer is repeated.
    local.writeInt("Stary", "LiczbaStron", 1);
    local.write("Stary", "Strona1", "Stary_1.xsl");
    local.write("Stary", "RodzajSzkoly", "Inna");
    local.writeBool("Stary", "CzyZmieniany", false);
    for (const char* name : {"Zmieniony1", "Zmieniony2"}) {
      local.writeInt(name, "LiczbaStron", 1);
      local.write(name, "Strona1", std::string(name) + "_1.xsl");
      local.write(name, "Opis", "mój opis");
      local.writeBool(name, "CzyZmieniany", true);
    }
    ASSERT_TRUE(local.save());
    root_.writeFile("szablony/Stary_1.xsl", "stara strona");
    root_.writeFile("szablony/Zmieniony1_1.xsl", "moja strona 1");
    root_.writeFile("szablony/Zmieniony2_1.xsl", "moja strona 2");
    root_.writeFile("szablony/lista.xml", "stara lista");
    root_.writeFile("szablony/swiadparam.ini", "[Stary]\r\narkusz=stary\r\n");
    // No package contains this file. It shows that backup and restore also reach folders below
    // szablony.
    root_.writeFile("szablony/podfolder/plik.txt", "mój plik");
    root_.writeFile("pictures/znany.gif", "mój obrazek");
    root_.writeFile("projektowanie/projektowanie/projektowanie/projektowanie.xml", "stary projekt");
  }

  // A server folder with everything a download fetches.
  void serveAll(const Package& package) {
    server_->serve(std::string(kVersionFolder) + "/wzory.zip", zipBytes(package));
    server_->serve(std::string(kVersionFolder) + "/nowy.gif", "nowy obrazek");
    // The same name exists locally with different text, so the content tells whether the picture
    // was fetched.
    server_->serve(std::string(kVersionFolder) + "/znany.gif", "obrazek z serwera");
    server_->serve(std::string(kVersionFolder) + "/lista.xml", "nowa lista");
    server_->serve(std::string(kVersionFolder) + "/projektowanie.xml", "nowy projekt");
    server_->serve(std::string(kVersionFolder) + "/swiadparam.ini", "[Nowy]\r\narkusz=nowy\r\n");
  }

  // Covers each way a template can be merged: Nowy is unknown locally, Stary is known and
  // unmodified, and the two Zmieniony templates are known and modified. Page texts differ from the
  // local ones, so a replacement is visible. The padding is empty.
  static Package fullPackage() {
    return {section("Nowy", {"Nowy_1.xsl", "Nowy_2.xsl"}) + section("Stary", {"Stary_1.xsl"}) +
                section("Zmieniony1", {"Zmieniony1_1.xsl"}) +
                section("Zmieniony2", {"Zmieniony2_1.xsl"}),
            {{"Nowy_1.xsl", "nowa 1"},
             {"Nowy_2.xsl", "nowa 2"},
             {"Stary_1.xsl", "poprawiona strona"},
             {"Zmieniony1_1.xsl", "oficjalna 1"},
             {"Zmieniony2_1.xsl", "oficjalna 2"}},
            {}};
  }

  fs::path at(std::string_view relative) const { return underDataRoot(relative); }

  // Everything as it was before the download.
  void expectRestored() const {
    const IniFile local(catalogueIniPath());
    // Nowy occurs only in the package, so this key would betray a catalogue that was left half
    // merged.
    EXPECT_FALSE(local.hasKey("Nowy", "LiczbaStron"));
    EXPECT_EQ(fileText(at("szablony/Stary_1.xsl")), "stara strona");
    EXPECT_EQ(fileText(at("szablony/lista.xml")), "stara lista");
    EXPECT_EQ(fileText(at("szablony/swiadparam.ini")), "[Stary]\r\narkusz=stary\r\n");
    EXPECT_EQ(fileText(at("szablony/podfolder/plik.txt")), "mój plik");
    EXPECT_EQ(fileText(at("pictures/znany.gif")), "mój obrazek");
    EXPECT_EQ(fileText(at("projektowanie/projektowanie/projektowanie/projektowanie.xml")),
              "stary projekt");
    EXPECT_FALSE(fs::exists(downloadFolder()));
  }

  // Static, so that it lasts from test to test and the lambda in the dropped connection test can
  // reach it without a capture.
  static inline std::unique_ptr<test::SftpTestServer> server_;
  TempDataRoot root_;
  DownloadSettings settings_;
};

TEST_F(TemplateDownloadTest, AddsNewTemplatesReplacesUnchangedOnesAndFetchesTheFolder) {
  serveAll(fullPackage());
  ScriptedRozmowa rozmowa;
  // Says no without repeating. No list of answers is scripted here, so this one applies to both
  // modified templates.
  rozmowa.defaultReplaceAnswer = {false, false};

  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), 1);

  EXPECT_THAT(rozmowa.messages,
              ElementsAre(RecordedMessage{kSukces, "Wzory pobrane poprawnie.", Icon::Information}));
  const IniFile local(catalogueIniPath());
  EXPECT_EQ(local.readInt("Nowy", "LiczbaStron", 0), 2);
  EXPECT_EQ(local.read("Nowy", "Strona2"), "Nowy_2.xsl");
  EXPECT_EQ(local.read("Nowy", "RodzajSzkoly"), "Technikum");
  // The package gives Nowy no Format, so A4 is filled in during the merge.
  EXPECT_EQ(local.read("Nowy", "Format"), "A4");
  EXPECT_EQ(fileText(at("szablony/Nowy_2.xsl")), "nowa 2");
  EXPECT_EQ(fileText(at("szablony/Stary_1.xsl")), "poprawiona strona");
  // It was Inna before: an unmodified template gets the catalogue keys of the package as well as
  // its page.
  EXPECT_EQ(local.read("Stary", "RodzajSzkoly"), "Technikum");
  // The modified ones were kept, as answered.
  EXPECT_EQ(fileText(at("szablony/Zmieniony1_1.xsl")), "moja strona 1");
  EXPECT_EQ(local.read("Zmieniony2", "Opis"), "mój opis");
  // A picture already there is not fetched again; field lists, the design document and the
  // parameters are replaced.
  EXPECT_EQ(fileText(at("pictures/nowy.gif")), "nowy obrazek");
  EXPECT_EQ(fileText(at("pictures/znany.gif")), "mój obrazek");
  EXPECT_EQ(fileText(at("szablony/lista.xml")), "nowa lista");
  EXPECT_EQ(fileText(at("projektowanie/projektowanie/projektowanie/projektowanie.xml")),
            "nowy projekt");
  EXPECT_EQ(fileText(at("szablony/swiadparam.ini")), "[Nowy]\r\narkusz=nowy\r\n");
  EXPECT_FALSE(fs::exists(downloadFolder()));
  // The backup is kept after a success too, so the earlier templates can still be brought back, as
  // the command line test does.
  EXPECT_TRUE(fs::exists(templateBackupPath()));
  EXPECT_FALSE(rozmowa.wait.isShown());
}

// An answer consists of yes or no and of whether it holds for the remaining questions. With {true,
// true} there is one question and both templates are replaced; with {false, false} and then {true,
// false} there are two questions and only the second template is replaced.
struct ReplaceCase {
  const char* name;
  std::vector<ReplaceAnswer> answers;
  std::size_t questions;
  bool firstReplaced;
  bool secondReplaced;
};

TEST_F(TemplateDownloadTest, AsksBeforeReplacingModifiedTemplates) {
  const ReplaceCase cases[] = {
      {"tak z powtarzaniem", {{true, true}}, 1, true, true},
      {"nie z powtarzaniem", {{false, true}}, 1, false, false},
      {"nie, potem tak", {{false, false}, {true, false}}, 2, false, true},
  };
  for (const ReplaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once. Running it again writes back the pages and keys
    // that the previous round changed, but in the same data root, so sections it does not write,
    // such as Nowy, remain in the catalogue.
    SetUp();
    serveAll(fullPackage());
    ScriptedRozmowa rozmowa;
    rozmowa.replaceAnswers.assign(c.answers.begin(), c.answers.end());

    EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), 1);

    // Has to be an ASSERT, because the next check reads the first element.
    ASSERT_EQ(rozmowa.replaceQuestions.size(), c.questions);
    EXPECT_EQ(
        rozmowa.replaceQuestions[0],
        (test::RecordedReplace{"Pytanie",
                               {"Wzór świadectwa Zmieniony1 już istnieje w programie",
                                "i był modyfikowany.", "Czy chcesz go zastąpić nowym wzorem?"}}));
    EXPECT_EQ(fileText(at("szablony/Zmieniony1_1.xsl")),
              c.firstReplaced ? "oficjalna 1" : "moja strona 1");
    EXPECT_EQ(fileText(at("szablony/Zmieniony2_1.xsl")),
              c.secondReplaced ? "oficjalna 2" : "moja strona 2");
    const IniFile local(catalogueIniPath());
    EXPECT_EQ(local.read("Zmieniony1", "Opis"), c.firstReplaced ? "nowy opis" : "mój opis");
    // The mark stays, so that the next download asks again.
    EXPECT_TRUE(local.readBool("Zmieniony1", "CzyZmieniany", false));
    EXPECT_TRUE(local.readBool("Zmieniony2", "CzyZmieniany", false));
  }
}

TEST_F(TemplateDownloadTest, ATemplateWhosePageIsMissingFromThePackageIsRemoved) {
  Package package = fullPackage();
  package.catalogue += section("Niepelny", {"Niepelny_1.xsl"});
  // Stary keeps its section in the package but loses its page, while Niepelny, added above, never
  // had one.
  std::erase_if(package.pages, [](const auto& page) { return page.first == "Stary_1.xsl"; });
  serveAll(package);
  ScriptedRozmowa rozmowa;

  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), 1);

  const IniFile local(catalogueIniPath());
  // Stary goes although it had a page on disk before the download: what counts is whether the
  // package brings the page. The download as a whole still returns 1.
  EXPECT_TRUE(local.keys("Stary").empty());
  EXPECT_TRUE(local.keys("Niepelny").empty());
  EXPECT_EQ(local.readInt("Nowy", "LiczbaStron", 0), 2);
  EXPECT_FALSE(fs::exists(downloadFolder()));
}

TEST_F(TemplateDownloadTest, APageNameWithAFolderPartIsNeverWritten) {
  // Seen from szablony, ../../poza.xsl leads to the folder above the data root, which is where the
  // check below looks for it.
  Package package = fullPackage();
  package.catalogue += section("Zly", {"../../poza.xsl"});
  package.pages.push_back({"poza.xsl", "obca strona"});
  serveAll(package);
  ScriptedRozmowa rozmowa;

  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), 1);

  EXPECT_FALSE(fs::exists(root_.path().parent_path() / "poza.xsl"));
  EXPECT_TRUE(IniFile(catalogueIniPath()).keys("Zly").empty());
  // The message about Zly comes before the closing one, and the run still counts as done, with the
  // result 1.
  ASSERT_EQ(rozmowa.messages.size(), 2u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Wgrywanie wzorów");
  EXPECT_THAT(rozmowa.messages[0].text, ::testing::HasSubstr("Zly"));
}

TEST_F(TemplateDownloadTest, APackageWithoutCatalogueRestoresTheTemplates) {
  Package package = fullPackage();
  package.catalogue.clear();
  serveAll(package);
  ScriptedRozmowa rozmowa;

  // A download that fails or is stopped gives -1, one that goes through gives 1.
  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), -1);

  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd pobierania wzorów");
  EXPECT_THAT(rozmowa.messages[0].text, ::testing::StartsWith(kBlad));
  expectRestored();
  // What did not exist before stays.
  EXPECT_EQ(fileText(at("pictures/nowy.gif")), "nowy obrazek");
}

TEST_F(TemplateDownloadTest, AWrongOrMissingFingerprintStopsBeforeTheLogin) {
  serveAll(fullPackage());
  // The two cases must be told apart in the message: a fingerprint that differs is reported as not
  // matching, while an empty one gets a text about the key fingerprint.
  for (const std::string& fingerprint :
       {std::string("SHA256:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), std::string()}) {
    SCOPED_TRACE(fingerprint);
    DownloadSettings wrong = settings_;
    wrong.odciskKlucza = fingerprint;
    ASSERT_TRUE(writeDownloadSettings(wrong));
    ScriptedRozmowa rozmowa;

    EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), -1);

    ASSERT_EQ(rozmowa.messages.size(), 1u);
    EXPECT_THAT(rozmowa.messages[0].text, ::testing::StartsWith(kBlad));
    EXPECT_THAT(rozmowa.messages[0].text,
                ::testing::HasSubstr(fingerprint.empty() ? "odcisku klucza" : "nie zgadza się"));
    // The message carries details of the failure, so this makes sure that the password is not
    // among them.
    EXPECT_THAT(rozmowa.messages[0].text, ::testing::Not(::testing::HasSubstr(settings_.haslo)));
    expectRestored();
  }
}

TEST_F(TemplateDownloadTest, StopDuringTheTransferRestoresTheTemplates) {
  // The padding of 2 << 20, that is 2,097,152 bytes, makes the transfer long enough for the fifth
  // poll to fall inside it.
  Package package = fullPackage();
  package.padding = randomBytes(2 << 20);
  serveAll(package);
  PollingRozmowa rozmowa;
  rozmowa.polling.atPoll = 5;
  rozmowa.polling.onPoll = [](PollingWaitWindow& window) { window.cancelled = true; };

  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), -1);

  EXPECT_THAT(rozmowa.messages,
              ElementsAre(RecordedMessage{kPrzerwane, "Błąd pobierania", Icon::Warning}));
  expectRestored();
  // The stop comes before the pictures are fetched, unlike in the test without a catalogue, where
  // nowy.gif had already arrived and stays.
  EXPECT_FALSE(fs::exists(at("pictures/nowy.gif")));
}

TEST_F(TemplateDownloadTest, ADroppedConnectionRestoresTheTemplates) {
  Package package = fullPackage();
  package.padding = randomBytes(2 << 20);
  serveAll(package);
  PollingRozmowa rozmowa;
  rozmowa.polling.atPoll = 5;
  // Killing the sessions from inside a poll breaks the connection at a fixed step of the transfer
  // instead of after some time, which would vary between machines.
  rozmowa.polling.onPoll = [](PollingWaitWindow&) { server_->dropSessions(SIGKILL); };

  EXPECT_EQ(pobierzWzoryZInternetu(rozmowa), -1);

  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd pobierania wzorów");
  EXPECT_THAT(rozmowa.messages[0].text, ::testing::StartsWith(std::string(kBlad) + "\r\n"));
  // The detail after the line break names the file that was being fetched.
  EXPECT_THAT(rozmowa.messages[0].text, ::testing::HasSubstr("wzory.zip"));
  expectRestored();
}

TEST_F(TemplateDownloadTest, APackageLeftBehindIsMergedAtStartUp) {
  const fs::path temp = downloadFolder();
  // Puts an unpacked package straight into the download folder, so nothing has to be served for
  // this test.
  root_.writeFile("szablony/temp/szablony.ini", section("Nowy", {"Nowy_1.xsl"}));
  root_.writeFile("szablony/temp/Nowy_1.xsl", "nowa 1");
  ScriptedRozmowa rozmowa;

  // With true the call returns 0 and leaves the folder in place. It is the start-up function below
  // that has to remove it.
  EXPECT_EQ(WgrajWzory(true, rozmowa), 0);
  EXPECT_TRUE(fs::exists(temp));

  wgrajPozostawioneWzory(rozmowa);
  EXPECT_EQ(IniFile(catalogueIniPath()).readInt("Nowy", "LiczbaStron", 0), 1);
  EXPECT_EQ(fileText(at("szablony/Nowy_1.xsl")), "nowa 1");
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_TRUE(rozmowa.messages.empty());
  // The folder is gone by now, so there is nothing to merge and the result is -1.
  EXPECT_EQ(WgrajWzory(false, rozmowa), -1);
}

TEST_F(TemplateDownloadTest, TheBackupBringsBackSubFoldersAndLeavesNewFiles) {
  ScriptedRozmowa rozmowa;
  ASSERT_TRUE(ZachowajWzory(rozmowa.wait));
  // After the backup one file is changed and another is added. Restoring writes the saved files
  // back over the tree without emptying it, so plik.txt gets its old text and nowy.txt survives.
  root_.writeFile("szablony/podfolder/plik.txt", "zmieniony");
  root_.writeFile("szablony/podfolder/nowy.txt", "nowy");
  root_.writeFile("pictures/znany.gif", "zmieniony");

  EXPECT_TRUE(OdtworzWzory(rozmowa.wait));

  EXPECT_EQ(fileText(at("szablony/podfolder/plik.txt")), "mój plik");
  EXPECT_EQ(fileText(at("szablony/podfolder/nowy.txt")), "nowy");
  EXPECT_EQ(fileText(at("pictures/znany.gif")), "mój obrazek");
  // The same window serves both steps: its first message belongs to the backup and its last to the
  // restore.
  EXPECT_EQ(rozmowa.wait.shown.front().message, "Proszę czekać - kopiowanie wzorów");
  EXPECT_EQ(rozmowa.wait.shown.back().message, "Proszę czekać - odtwarzanie wzorów");
}

TEST_F(TemplateDownloadTest, TheCommandLineDownloadsWithTheSameSettings) {
  serveAll(fullPackage());
  // Runs as a separate process, so it is given the data root as an argument and takes the server
  // details from the settings that SetUp stored. The two flags stand in for the question: yes,
  // repeated for the rest, so both modified templates are replaced.
  const test::ProcessResult run =
      test::runCli({"--data-root", utf8(root_.path()), "download-templates", "--yes", "--repeat"});

  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(fileText(at("szablony/Zmieniony1_1.xsl")), "oficjalna 1");
  EXPECT_EQ(fileText(at("szablony/Zmieniony2_1.xsl")), "oficjalna 2");
  EXPECT_THAT(run.err, ::testing::Not(::testing::HasSubstr(settings_.haslo)));

  // A second process restores from the backup that the download run made, which shows that the
  // backup does not depend on the program staying open.
  const test::ProcessResult restored =
      test::runCli({"--data-root", utf8(root_.path()), "templates-restore"});
  EXPECT_EQ(restored.exitCode, 0) << restored.err;
  EXPECT_EQ(fileText(at("szablony/Zmieniony1_1.xsl")), "moja strona 1");
}

}  // namespace
}  // namespace cenzurka
