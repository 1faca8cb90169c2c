/*
 * Checks what an export must pass before it writes: something ticked, a folder, a file name and a
 * folder that can take a file. Both tests hand sprawdzCelEksportu a CelEksportu and a
 * ScriptedRozmowa that stands in for the user, then compare the result with the dialogs it
 * recorded. Refusals end in a message, while a file already in place leads to a yes or no
 * question.
 */
#include "exchange/export_target.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

TEST(ExportTarget, ChecksRunInOrderAndStopAtTheFirstThatFails) {
  test::TempDataRoot root;
  const std::string folder = utf8(root.path());
  struct Case {
    const char* what;
    std::string folder;
    std::string name;
    bool ticked;
    std::vector<RecordedMessage> messages;
  };
  // Each row spoils one condition and expects exactly one message, so a check that carried on
  // after its first failure would show as an extra entry.
  const std::vector<Case> cases = {
      {"nothing ticked",
       folder,
       "Eksport.EXP",
       false,
       {{"Należy zaznaczyć przynajmniej jedną klasę.", "Nie wskazano danych do wyeksportowania.",
         Icon::Warning}}},
      {"no folder",
       "",
       "Eksport.EXP",
       true,
       {{"Należy podać ścieżkę do katalogu docelowego.", "Nie podano ścieżki.", Icon::Warning}}},
      {"no file name",
       folder,
       "",
       true,
       {{"Należy podać nazwę pliku eksportu.", "Nie podano nazwy pliku.", Icon::Warning}}},
      {"a folder that takes no file",
       folder + "/nie ma",
       "Eksport.EXP",
       true,
       {{"Nie można utworzyć pliku w katalogu " + folder +
             "/nie ma: plik albo folder nie istnieje.",
         "Błąd eksportu", Icon::Error}}},
  };
  for (const Case& c : cases) {
    CelEksportu cel{c.folder, c.name};
    test::ScriptedRozmowa rozmowa;
    EXPECT_FALSE(sprawdzCelEksportu(cel, c.ticked, rozmowa)) << c.what;
    EXPECT_EQ(rozmowa.messages, c.messages) << c.what;
  }
}

TEST(ExportTarget, AnExistingFileIsReplacedOnlyAfterAYes) {
  test::TempDataRoot root;
  std::ofstream(root.path() / "Eksport.SOU") << "poprzedni";
  // The folder probe must not touch a file of the user's that has the probe's plain name.
  std::ofstream(root.path() / "plik.xxx") << "mój plik";
  // No comes first and must leave the file in place, or the Yes round would have nothing to ask
  // about.
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    CelEksportu cel{utf8(root.path()), "Eksport.SOU"};
    test::ScriptedRozmowa rozmowa;
    rozmowa.answers = {answer};
    EXPECT_EQ(sprawdzCelEksportu(cel, true, rozmowa), answer == Answer::Yes);
    EXPECT_EQ(rozmowa.questions,
              std::vector<test::RecordedQuestion>(
                  {{"Plik eksportu o podanej nazwie już istnieje - czy chcesz go zastąpić?",
                    "Czy zastąpić plik?", Icon::Question, Buttons::YesNo}}));
    // The check completes the folder with a trailing slash in the caller's object, also when the
    // answer was No.
    EXPECT_EQ(cel.folder, utf8(root.path()) + "/");
    EXPECT_EQ(cel.plik(), root.path() / "Eksport.SOU");
  }
  EXPECT_TRUE(fs::exists(root.path() / "plik.xxx"));
  // Names beginning with "plik.xxx." would be probe files left behind by either round.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(root.path())) {
    left.push_back(utf8(entry.path().filename()));
  }
  EXPECT_EQ(std::count_if(left.begin(), left.end(),
                          [](const std::string& name) { return name.starts_with("plik.xxx."); }),
            0);
}

}  // namespace
}  // namespace cenzurka
