/*
 * Checks how certificate parameters are read from swiadparam.ini and how they decide which grade
 * sheets go with a certificate. Before each test the fixture writes two Windows-1250 files into a
 * fresh data root: swiadparam.ini with the parameters and szablony.ini with the school kinds and
 * sheet flags. The functions under test are given names, not paths, so they find these files
 * through the data root that the fixture's member sets while the test runs.
 */
#include "templates/swiadparam.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/encoding.h"
#include "store/settings.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

using test::RecordedMessage;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Swiadparam : public ::testing::Test {
 protected:
  void SetUp() override {
    // The values are edge cases: an empty arkusz_dod between two filled sheets, blanks and a
    // closing separator in the skipped positions, signed numbers, and a word where a number
    // belongs.
    root_.writeFile("szablony/swiadparam.ini", utf8ToCp1250(R"([Świadectwo SP]
arkusz=Arkusz SP
arkusz_dod=
arkusz_dod2=Arkusz SP opisowy
pozycjeOcenaPomin=3|5| 12 |
liczbaJezykowSwiad=2
pozJezykaSwiad=abc
stalePrzedmiotySwiad=przedmioty SP
liczbaStalychSwiad=
[Arkusz SP]
liczbaJezykow=+3
pozycjaJezyka=-1
brakPrzedmiotow=tak
[Zły]
pozycjeOcenaPomin=3|x
)"));
    root_.writeFile("szablony/szablony.ini", utf8ToCp1250(R"([Arkusz G]
CzyArkuszOcen=1
RodzajSzkoly=Gimnazjum
[MENiS Arkusz G]
CzyArkuszOcen=1
RodzajSzkoly=Gimnazjum
[Świadectwo G]
RodzajSzkoly=Gimnazjum
[Arkusz T]
CzyArkuszOcen=1
RodzajSzkoly=Technikum
)"));
  }

  TempDataRoot root_;
};

TEST_F(Swiadparam, SheetsOfACertificateComeFromItsSectionElseFromTheUnitsKind) {
  EXPECT_THAT(sheetsFittingCertificate("Świadectwo SP"),
              ElementsAre("Arkusz SP", "Arkusz SP opisowy"));
  EXPECT_THAT(sheetsFittingCertificate("Świadectwo G"), IsEmpty());

  root_.makeUnit("Gimnazjum nr 1", {"Gimnazjum", true, false});
  root_.makeUnit("Gimnazjum nowe", {"Gimnazjum", true, true});
  EXPECT_THAT(sheetsOfferedForCertificate("Świadectwo SP", "Gimnazjum nr 1"),
              ElementsAre("Arkusz SP", "Arkusz SP opisowy"));
  EXPECT_THAT(sheetsOfferedForCertificate("Świadectwo G", "Gimnazjum nr 1"),
              ElementsAre("Arkusz G", "MENiS Arkusz G"));
  // This unit has its last setting true, and MENiS Arkusz G is not offered. Arkusz T is left out
  // for both units because its kind is Technikum.
  EXPECT_THAT(sheetsOfferedForCertificate("", "Gimnazjum nowe"), ElementsAre("Arkusz G"));
}

TEST_F(Swiadparam, ReadsWholeNumbersWithDefaultZero) {
  // A missing key gives 0 and succeeds unless it is required, while a key that is present but
  // empty or not a number fails even when optional.
  const struct {
    const char* section;
    std::string_view key;
    bool required;
    bool ok;
    int value;
  } cases[] = {
      {"Świadectwo SP", kLiczbaJezykowSwiad, false, true, 2},
      {"Świadectwo SP", kPozJezykaSwiad, false, false, 0},
      {"Świadectwo SP", kLiczbaStalychSwiad, false, false, 0},  // present but empty
      {"Świadectwo SP", kStalePrzedmiotySwiad, false, false, 0},
      {"Arkusz SP", kLiczbaJezykow, false, true, 3},
      {"Arkusz SP", kPozycjaJezyka, false, true, -1},
      {"Arkusz SP", kLiczbaJezykowSwiad, false, true, 0},
      {"Arkusz SP", kLiczbaJezykowSwiad, true, false, 0},
      {"Nie ma takiego", kBrakPrzedmiotow, false, true, 0},
  };
  for (const auto& c : cases) {
    // Starts at 99 so that the checks below show the function itself writing 0 when it fails.
    int value = 99;
    const Status read = readSwiadparamInt(c.section, c.key, value, c.required);
    EXPECT_EQ(read.isOk(), c.ok) << c.section << " " << c.key;
    EXPECT_EQ(value, c.value) << c.section << " " << c.key;
    if (!read) {
      EXPECT_EQ(read.error(), "Błąd w pliku konfiguracyjnym.");
    }
  }
  EXPECT_EQ(readSwiadparamText("Świadectwo SP", kStalePrzedmiotySwiad), "przedmioty SP");
  EXPECT_EQ(readSwiadparamText("Arkusz SP", kBrakPrzedmiotow), "tak");
}

TEST_F(Swiadparam, SplitsTheSkippedPositionsAndReportsBadOnes) {
  std::vector<int> positions;
  ASSERT_TRUE(readSkippedGradePositions("Świadectwo SP", positions));
  EXPECT_THAT(positions, ElementsAre(3, 5, 12));
  // The vector still holds 3, 5 and 12 here, so an empty result proves that the call clears it. A
  // missing key is no error.
  ASSERT_TRUE(readSkippedGradePositions("Arkusz SP", positions));
  EXPECT_THAT(positions, IsEmpty());

  // In 3|x the first part is a valid number, yet it is not kept once the second part fails.
  const Status bad = readSkippedGradePositions("Zły", positions);
  ASSERT_FALSE(bad);
  EXPECT_THAT(positions, IsEmpty());

  ScriptedRozmowa rozmowa;
  showSwiadparamError(bad, rozmowa);
  EXPECT_THAT(rozmowa.messages,
              ElementsAre(RecordedMessage{"Błąd w pliku konfiguracyjnym.", "Błąd", Icon::Error}));
}

}  // namespace
}  // namespace cenzurka
