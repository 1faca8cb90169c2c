/*
 * Checks the class export by a round trip: a school is built in one temporary data root and
 * exported, and the archive is imported into a second, empty root. The two unit folders are then
 * compared name by name and byte by byte. A second test sends the export to a folder that does not
 * exist and checks the error told to the user.
 */
#include "exchange/class_archive_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "exchange/class_import.h"
#include "platform/zip_archive.h"
#include "store/encoding.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/export_school.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

constexpr std::string_view kUnit = "Liceum Śródmieście";

// Binary mode keeps the line ends as they are on disk; a file that cannot be opened reads as an
// empty string.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every folder and file under a unit, with the files' bytes.
std::map<std::string, std::string> tree(std::string_view unit) {
  std::map<std::string, std::string> files;
  const fs::path folder = unitFolder(unit);
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Folders get an entry of their own, so a class without students still counts in the
    // comparison. Paths are relative to the unit, which lets trees from different data roots be
    // compared.
    files[utf8(entry.path().lexically_relative(folder))] =
        entry.is_regular_file() ? read(entry.path()) : "<folder>";
  }
  return files;
}

// Two ticked classes of one unit (the second without students) and an unticked one elsewhere.
void makeSchool(const test::TempDataRoot& root) {
  root.makeUnit(kUnit, {"Liceum Ogólnokształcące", true, false});
  test::makeStudentWith(root, kUnit, "3c", "Żółkiewski Łukasz Jan", test::exportedFields());
  test::makeStudentWith(root, kUnit, "3c", "Ćwik Ewa", {{"./uczen/pesel", "06211309876"}});
  // writeFile takes a path below the root, so the class folder is made relative first. The text is
  // stored in code page 1250, and the test later reads "Kraków" back through IniFile.
  root.writeFile(utf8(classFolder(kUnit, "3c").lexically_relative(root.path()) / "common.ini"),
                 utf8ToCp1250("[Wspolne]\r\n./jednostka/miejscowosc=Kraków\r\n"));
  root.makeClass(kUnit, "1ą");
  // This unit is not passed to the export and must not turn up after the import.
  root.makeStudent("Szkoła Żak", "2b", "Nowak Jan");
}

TEST(ClassArchiveExport, ImportIntoAnEmptyDataRootGivesTheSameUnitClassesAndStudents) {
  std::string archive;
  std::map<std::string, std::string> exported;
  {
    test::TempDataRoot root;
    makeSchool(root);
    const fs::path target = root.path() / "Eksport.EXP";
    // An earlier file at the target must be replaced; the entry list read below would not come out
    // of this text.
    std::ofstream(target) << "poprzedni eksport";
    test::ScriptedRozmowa rozmowa;
    EXPECT_EQ(
        eksportujKlasy({{std::string(kUnit), "3c"}, {std::string(kUnit), "1ą"}}, target, rozmowa),
        ExportOutcome::Done);
    EXPECT_EQ(rozmowa.messages,
              std::vector<RecordedMessage>({{"Eksport danych przebiegł pomyślnie!",
                                             "Eksport zakończony", Icon::Information}}));
    // Each class's common.ini carries "temp", made when the class had none.
    for (const char* klasa : {"3c", "1ą"}) {
      const IniFile common(classFolder(kUnit, klasa) / "common.ini");
      EXPECT_TRUE(common.hasKey("Wspolne", "temp")) << klasa;
    }
    EXPECT_EQ(
        IniFile(classFolder(kUnit, "3c") / "common.ini").read("Wspolne", "./jednostka/miejscowosc"),
        "Kraków");
    std::vector<std::string> entries;
    ASSERT_TRUE(listZipEntries(target, entries));
    const std::string u(kUnit);
    // The order is part of the check: the unit folder and its settings come first, then the
    // classes as they were ticked, and in a class common.ini comes before the students.
    EXPECT_EQ(entries, std::vector<std::string>({u + "/", u + "/common.ini", u + "/3c/",
                                                 u + "/3c/common.ini", u + "/3c/Ćwik Ewa.xml",
                                                 u + "/3c/Żółkiewski Łukasz Jan.xml", u + "/1ą/",
                                                 u + "/1ą/common.ini"}));
    // Both copies are taken after the export, because it adds "temp" to the classes' common.ini; a
    // tree taken earlier would differ from the imported one. They live outside the block, since
    // the first data root ends with it.
    archive = read(target);
    exported = tree(kUnit);
  }
  test::TempDataRoot empty;
  const fs::path file = empty.writeFile("przeniesione.exp", archive);
  test::ScriptedRozmowa rozmowa;
  EXPECT_EQ(importujKlasy(file, rozmowa), ClassImportResult::Done);
  EXPECT_TRUE(rozmowa.replaceQuestions.empty());
  EXPECT_EQ(tree(kUnit), exported);
  EXPECT_EQ(readUnitSettings(kUnit).rodzajSzkoly, "Liceum Ogólnokształcące");
  EXPECT_FALSE(fs::exists(unitFolder("Szkoła Żak")));
}

// The target's parent folder is missing, so the archive cannot be created. The export reports this
// with one message and does not create the folder itself.
TEST(ClassArchiveExport, AnArchiveThatCannotBeWrittenIsToldAndLeavesTheDialogOpen) {
  test::TempDataRoot root;
  makeSchool(root);
  test::ScriptedRozmowa rozmowa;
  const fs::path missingFolder = root.path() / "nie ma" / "Eksport.EXP";
  EXPECT_EQ(eksportujKlasy({{std::string(kUnit), "3c"}}, missingFolder, rozmowa),
            ExportOutcome::Failed);
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_TRUE(rozmowa.messages[0].text.starts_with(
      "Nie można wyeksportować danych. Proszę sprawdzić czy na dysku znajduje się wystarczająca "
      "ilość miejsca."));
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd eksportu");
  EXPECT_FALSE(fs::exists(missingFolder.parent_path()));
}

}  // namespace
}  // namespace cenzurka
