// Temporary copies of interrupted writes at the next start of cenzurka-cli: removed when the
// process that made them is gone, kept while it lives, not looked for when every writer ended
// cleanly.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/writer_marker.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class StartupRecoveryTest : public ::testing::Test {
 protected:
  StartupRecoveryTest() { student_ = root_.makeStudent("Szkoła", "1a", "Nowak Jan"); }
  ~StartupRecoveryTest() override { removeWriterMarkers(); }

  ProcessResult cli(std::vector<std::string> arguments, const Environment& environment = {}) {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments, {}, environment);
  }

  fs::path under(std::string_view relative) const { return root_.path() / fsPath(relative); }

  // Names in the marker folder.
  std::vector<std::string> markers() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(under(kZnacznikiZapisu))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  // Temporary copies anywhere under the data root.
  std::vector<std::string> temporaryCopies() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root_.path())) {
      if (isTemporaryCopy(entry.path().filename().string())) {
        names.push_back(utf8(entry.path().lexically_relative(root_.path()).generic_u8string()));
      }
    }
    return names;
  }

  TempDataRoot root_;
  fs::path student_;
};

// This test process writes as a second program on the same data root (the desktop program beside
// a script) would: its marker is live while cenzurka-cli starts.
TEST_F(StartupRecoveryTest, CopiesOfDeadWritersGoAndThoseOfLiveOnesStay) {
  const std::string live = writerTag();
  ASSERT_EQ(live.size(), kWriterTagLength);
  EXPECT_THAT(markers(), ElementsAre(live));
  struct Planted {
    std::string name;
    bool removed;
  };
  const std::vector<Planted> planted = {
      // The marker a killed writer left, and its copies.
      {"znaczniki-zapisu/Dd1", true},
      {"świadectwa/Szkoła/1a/Nowak Jan.xml.tmpDd1abc", true},
      {"cenzurka.ini.tmpDd1xyz", true},
      // A copy whose marker is gone: no process owns it.
      {"szablony/szablony.ini.tmpZz9xyz", true},
      // A live writer's copy, waiting for its rename.
      {"świadectwa/Szkoła/1a/Nowak Jan.xml.tmp" + live + "q1w", false},
      {"frazy/zachowanie.csv.tmp" + live + "e2r", false},
  };
  for (const Planted& file : planted) {
    root_.writeFile(file.name, "pół");
  }
  const ProcessResult units = cli({"units"});
  ASSERT_EQ(units.exitCode, 0) << units.err;
  for (const Planted& file : planted) {
    EXPECT_EQ(fs::exists(under(file.name)), !file.removed) << file.name;
  }
  EXPECT_THAT(markers(), ElementsAre(live));
}

// With every writer ended cleanly a start does not walk the students' folders: a copy no marker
// stands for (here planted by hand) stays, and a command that only reads leaves no marker.
TEST_F(StartupRecoveryTest, AStartWithoutDeadWritersLooksForNothing) {
  ASSERT_TRUE(writeFileAtomically(under("cenzurka.ini"), "[Ustawienia]\r\n"));
  removeWriterMarkers();
  ASSERT_THAT(markers(), IsEmpty());
  const std::string stray = "świadectwa/Szkoła/1a/Nowak Jan.xml.tmpAb1cd2";
  root_.writeFile(stray, "pół");
  for (const std::vector<std::string>& command : {std::vector<std::string>{"units"},
                                                  {"students", "Szkoła"},
                                                  {"render", utf8(student_)},
                                                  {"get", utf8(student_), "./uczen/pesel"}}) {
    const ProcessResult result = cli(command);
    EXPECT_EQ(result.exitCode, 0) << command[0] << ": " << result.err;
  }
  EXPECT_TRUE(fs::exists(under(stray)));
  EXPECT_THAT(markers(), IsEmpty());
}

// A data root no marker was ever made in cannot tell: its first start looks everywhere, then
// makes the folder.
TEST_F(StartupRecoveryTest, ADataRootWithoutMarkersIsSweptOnce) {
  removeWriterMarkers();
  fs::remove_all(under(kZnacznikiZapisu));
  root_.writeFile("świadectwa/Szkoła/1a/Nowak Jan.xml.tmpQ1w2E3", "pół");
  ASSERT_EQ(cli({"units"}).exitCode, 0);
  EXPECT_THAT(temporaryCopies(), IsEmpty());
  EXPECT_THAT(markers(), IsEmpty());
}

// A save stopped at each point between its temporary copy and the end: the next start finds the
// marker, removes the copy and the marker, and the document is whole.
TEST_F(StartupRecoveryTest, ASaveStoppedHalfWayIsCleanedAtTheNextStart) {
  std::string original;
  ASSERT_TRUE(readWholeFile(student_, original));
  removeWriterMarkers();
  int stops = 0;
  for (int point = 1;; ++point) {
    SCOPED_TRACE("stopped at point " + std::to_string(point));
    const ProcessResult stopped = cli({"set", utf8(student_), "./uczen/pesel", "99123112345"},
                                      {{"CENZURKA_FAULT_AT", std::to_string(point)}});
    if (stopped.exitCode != 128 + SIGABRT) {
      break;
    }
    ++stops;
    EXPECT_EQ(markers().size(), 1u) << "the stopped writer's marker";
    ASSERT_EQ(cli({"units"}).exitCode, 0);
    EXPECT_THAT(temporaryCopies(), IsEmpty());
    EXPECT_THAT(markers(), IsEmpty());
    std::string now;
    ASSERT_TRUE(readWholeFile(student_, now));
    if (now != original) {
      EXPECT_NE(now.find("99123112345"), std::string::npos);
      ASSERT_TRUE(writeFileAtomically(student_, original));
      removeWriterMarkers();
    }
  }
  EXPECT_GE(stops, 2);
  // The whole save leaves no marker behind.
  EXPECT_THAT(markers(), IsEmpty());
  EXPECT_THAT(temporaryCopies(), IsEmpty());
}

// Archives are written under temporary names as well: a start removes those of a killed writer
// in the user's archive folder and the automatic one, whole or half written, and leaves the
// archives a live process is writing alone.
TEST_F(StartupRecoveryTest, ArchivesBeingWrittenGoOnlyWithTheirWriter) {
  fs::create_directories(under("archiwum/auto"));
  const fs::path finished = under("archiwum/kopia.CZK");
  {
    ZipWriter writer(finished);
    ASSERT_TRUE(writer.addFile(student_, "Szkoła/1a/Nowak Jan.xml"));
    ASSERT_TRUE(writer.close());
  }
  std::string whole;
  ASSERT_TRUE(readWholeFile(finished, whole));
  fs::remove(finished);
  // A killed writer's: one stopped just before its rename, the others half way.
  root_.writeFile("znaczniki-zapisu/Dd1", "");
  const std::vector<std::string> dead = {
      "archiwum/kopia.CZK.tmpDd1abc",
      "archiwum/auto/Import z EDU z dnia 2026-01-02.CZK.tmpDd1xyz",
      "archiwum/auto/szablony.CZK.tmpDd1q2w",
  };
  root_.writeFile(dead[0], whole);
  root_.writeFile(dead[1], "pół");
  root_.writeFile(dead[2], "pół");

  // This process writes into both folders while cenzurka-cli starts.
  for (const char* target : {"archiwum/auto/Promocja z dnia 2026-01-03.CZK", "archiwum/nowa.CZK"}) {
    SCOPED_TRACE(target);
    ZipWriter writer(under(target));
    ASSERT_TRUE(writer.addFile(student_, "Szkoła/1a/Nowak Jan.xml"));
    std::optional<ProcessResult> started;
    const Status closed = writer.close([&](double) {
      if (!started) {
        started = cli({"units"});
      }
    });
    ASSERT_TRUE(started);
    EXPECT_EQ(started->exitCode, 0) << started->err;
    EXPECT_TRUE(closed) << closed.error();
    std::vector<std::string> entries;
    EXPECT_TRUE(listZipEntries(under(target), entries));
  }
  for (const std::string& name : dead) {
    EXPECT_FALSE(fs::exists(under(name))) << name;
  }
  EXPECT_THAT(temporaryCopies(), IsEmpty());
  EXPECT_THAT(markers(), ElementsAre(writerTag()));
}

// A backup and a spreadsheet export stopped at each point of their writing, in the data root and
// in a folder of the user's outside it: the next start leaves no temporary file there, and the file
// written is either not there yet or whole. Files of others in the user's folder stay.
TEST_F(StartupRecoveryTest, WritesStoppedBeforeTheirRenameLeaveNoTemporaryFile) {
  removeWriterMarkers();
  fs::create_directories(under("archiwum"));
  std::string pattern = (fs::temp_directory_path() / "cenzurka-poza-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path outside = pattern;
  // Named like a temporary copy, but of a writer that has no marker here, and a file of the user.
  const std::vector<std::string> othersFiles = {"notatki.txt.tmpQq1abc", "kopia.CZK.old"};
  for (const std::string& name : othersFiles) {
    std::ofstream(outside / name) << "cudze";
  }
  const auto copiesOutside = [&outside] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(outside)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  struct Case {
    fs::path written;
    std::vector<std::string> command;
  };
  const auto backupTo = [](const fs::path& file) {
    return std::vector<std::string>{"--yes", "backup", utf8(file)};
  };
  const auto exportTo = [](const fs::path& file) {
    return std::vector<std::string>{"report", "class-averages", "--unit",  "Szkoła", "--class",
                                    "1a",     "--xlsx",         utf8(file)};
  };
  const Case cases[] = {
      {under("archiwum/kopia.CZK"), backupTo(under("archiwum/kopia.CZK"))},
      {under("zestawienie.xlsx"), exportTo(under("zestawienie.xlsx"))},
      {outside / "kopia.CZK", backupTo(outside / "kopia.CZK")},
      {outside / "zestawienie.xlsx", exportTo(outside / "zestawienie.xlsx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(utf8(c.written));
    int leftTemporary = 0;
    for (int point = 1;; ++point) {
      SCOPED_TRACE("stopped at point " + std::to_string(point));
      fs::remove(c.written);
      const ProcessResult stopped = cli(c.command, {{"CENZURKA_FAULT_AT", std::to_string(point)}});
      if (stopped.exitCode != 128 + SIGABRT) {
        ASSERT_EQ(stopped.exitCode, 0) << stopped.err;
        break;
      }
      const std::vector<std::string> outsideNow = copiesOutside();
      if (!temporaryCopies().empty() ||
          std::any_of(outsideNow.begin(), outsideNow.end(), [&](const std::string& name) {
            return isTemporaryCopy(name) && name != othersFiles.front();
          })) {
        ++leftTemporary;
      }
      ASSERT_EQ(cli({"units"}).exitCode, 0);
      EXPECT_THAT(temporaryCopies(), IsEmpty());
      std::vector<std::string> expected = othersFiles;
      if (fs::exists(c.written) && c.written.parent_path() == outside) {
        expected.push_back(c.written.filename().string());
      }
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(copiesOutside(), expected);
      EXPECT_THAT(markers(), IsEmpty());
      std::vector<std::string> entries;
      EXPECT_TRUE(!fs::exists(c.written) || listZipEntries(c.written, entries));
    }
    // Some stop fell between the file's last byte and its rename.
    EXPECT_GE(leftTemporary, 1);
    std::vector<std::string> entries;
    EXPECT_TRUE(listZipEntries(c.written, entries));
    fs::remove(c.written);
  }
  fs::remove_all(outside);
}

// A process's temporary copies carry its tag in each data root it writes to; a data root made
// again in the same place gets a new marker.
TEST_F(StartupRecoveryTest, CopiesCarryTheTagOfTheirDataRootsMarker) {
  std::string temporary;
  ASSERT_TRUE(writeTemporaryCopy(student_, "nowe", FileAccess::KeepExisting, temporary));
  const std::string tag = writerTag();
  EXPECT_EQ(fs::path(temporary).filename().string().substr(
                fs::path(temporary).filename().string().size() - 6, kWriterTagLength),
            tag);
  fs::remove(temporary);

  const fs::path first = root_.path();
  TempDataRoot other;
  const std::string otherTag = writerTag();
  EXPECT_TRUE(fs::exists(other.path() / fsPath(kZnacznikiZapisu) / otherTag));
  EXPECT_TRUE(fs::exists(first / fsPath(kZnacznikiZapisu) / tag));

  fs::remove_all(other.path() / fsPath(kZnacznikiZapisu));
  const std::string again = writerTag();
  EXPECT_TRUE(fs::exists(other.path() / fsPath(kZnacznikiZapisu) / again));

  removeWriterMarkers();
  EXPECT_FALSE(fs::exists(other.path() / fsPath(kZnacznikiZapisu) / again));
  EXPECT_FALSE(fs::exists(first / fsPath(kZnacznikiZapisu) / tag));
}

}  // namespace
}  // namespace cenzurka::test
