/*
 * Checks that a template is removed only after a Yes, and only while no student has it bound as
 * the certificate. The fixture writes a catalogue of three templates with their page files into a
 * fresh data root, where one page is shared by two templates. Each test scripts the answer before
 * calling UsunWzor, then reads the recorded questions and messages and looks at both the catalogue
 * and the files, since a refused removal must leave both alone.
 */
#include "templates/template_removal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;
using test::RecordedQuestion;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compared as a whole, so the text, the caption, the icon and the buttons are all pinned.
const RecordedQuestion kQuestion{"Czy na pewno usunąć zaznaczony szablon świadectwa?",
                                 "Potwierdź usunięcie", Icon::Question, Buttons::YesNo};

class RemovingTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    // wspólna.xsl is page 2 of the first template and page 1 of Inny, so deleting the first
    // template must not take it away.
    root_.writeFile("szablony/szablony.ini", utf8ToCp1250(R"([MEN-I/44/2 Świadectwo]
LiczbaStron=3
Strona1=MEN-I_44_2_1.xsl
Strona2=wspólna.xsl
Strona3=../../cenzurka.ini
[Inny]
LiczbaStron=1
Strona1=wspólna.xsl
[Arkusz]
LiczbaStron=1
Strona1=arkusz_1.xsl
CzyArkuszOcen=1
)"));
    for (const char* name : {"MEN-I_44_2_1.xsl", "wspólna.xsl", "arkusz_1.xsl"}) {
      root_.writeFile(std::string("szablony/") + name, "strona\r\n");
    }
    root_.writeFile("cenzurka.ini", "[cenzurka]\r\n");
  }

  bool pageExists(std::string_view name) const {
    return fs::exists(root_.path() / fsPath("szablony") / fsPath(name));
  }

  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
};

TEST_F(RemovingTemplates, NoChangesUnlessConfirmed) {
  rozmowa_.answers = {Answer::No};
  EXPECT_FALSE(UsunWzor("MEN-I/44/2 Świadectwo", rozmowa_));
  EXPECT_THAT(rozmowa_.questions, ElementsAre(kQuestion));
  EXPECT_TRUE(TWzoryFunctions::IstniejeWzor("MEN-I/44/2 Świadectwo"));
  EXPECT_TRUE(pageExists("MEN-I_44_2_1.xsl"));
}

TEST_F(RemovingTemplates, RefusedWhileAStudentHasItAsCertificate) {
  // This student has no binding. The one that blocks the removal is in another unit and class, so
  // the search must not end at the first unit.
  root_.makeStudent("Szkoła", "1a", "Kowalski Jan");
  const fs::path student = root_.makeStudent("Gimnazjum nr 2", "3b", "Nowak Anna");
  ASSERT_TRUE(bindCertificateTemplate(student, "MEN-I/44/2 Świadectwo"));

  // The answer is Yes, so the refusal can only come from the binding.
  rozmowa_.answers = {Answer::Yes};
  EXPECT_FALSE(UsunWzor("MEN-I/44/2 Świadectwo", rozmowa_));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{
                  "Ten wzór jest przypisany przynajmniej jednemu uczniowi i nie można go usunąć.",
                  "Nie można usunąć wzoru", Icon::Warning}));
  EXPECT_TRUE(TWzoryFunctions::IstniejeWzor("MEN-I/44/2 Świadectwo"));
  EXPECT_TRUE(pageExists("MEN-I_44_2_1.xsl"));
}

TEST_F(RemovingTemplates, DeletesItsSectionAndPagesNoOtherTemplateNames) {
  // Only the certificate binding holds a template.
  const fs::path student = root_.makeStudent("Szkoła", "1a", "Kowalski Jan");
  // The template is bound here as a sheet, which must not block the removal, and the other
  // student's certificate is a different template.
  ASSERT_TRUE(bindSheetTemplate(student, "MEN-I/44/2 Świadectwo"));
  const fs::path other = root_.makeStudent("Szkoła", "1a", "Nowak Anna");
  ASSERT_TRUE(bindCertificateTemplate(other, "Inny"));

  rozmowa_.answers = {Answer::Yes};
  ASSERT_TRUE(UsunWzor("MEN-I/44/2 Świadectwo", rozmowa_));
  EXPECT_THAT(rozmowa_.questions, ElementsAre(kQuestion));
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  EXPECT_FALSE(TWzoryFunctions::IstniejeWzor("MEN-I/44/2 Świadectwo"));
  EXPECT_FALSE(pageExists("MEN-I_44_2_1.xsl"));
  // Still page 1 of "Inny".
  EXPECT_TRUE(pageExists("wspólna.xsl"));
  // A page named outside the templates folder is never deleted.
  EXPECT_TRUE(fs::exists(root_.path() / "cenzurka.ini"));
  // The remaining sections must survive the rewriting of the catalogue with their keys.
  EXPECT_EQ(TWzoryFunctions::LiczbaStronWzoru("Inny"), 1);
  EXPECT_TRUE(TWzoryFunctions::IstniejeWzor("Arkusz"));
  EXPECT_TRUE(pageExists("arkusz_1.xsl"));
}

}  // namespace
}  // namespace cenzurka
