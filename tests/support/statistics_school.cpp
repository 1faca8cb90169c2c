/*
 * Lays out the small school behind the statistics tests by creating student documents under a
 * temporary data root and then editing their fields. The reports' expected averages and counts
 * follow from these rows, so changing a grade or flag here changes the results.
 */
#include "support/statistics_school.h"

#include <gtest/gtest.h>

#include "store/xml_parser.h"

namespace cenzurka::test {

void addFixtureStudent(const TempDataRoot& root, std::string_view unit,
                       const FixtureStudent& student) {
  const std::filesystem::path file = root.makeStudent(unit, student.klasa, student.name);
  TXMLParser document;
  // The document made by makeStudent is loaded and edited, so fields not written here keep their
  // created values. A failed ASSERT leaves only this function; the caller goes on.
  ASSERT_TRUE(document.load(file));
  for (std::size_t i = 0; i < student.grades.size(); ++i) {
    document.writeField("./uczen/oceny/ocena" + std::to_string(i + 1), student.grades[i]);
  }
  document.writeField("./uczen/kreskalubnie", student.promoted ? "-" : "nie");
  document.setCertificateTemplate(student.wzor);
  document.setLocked(student.ready);
  ASSERT_TRUE(document.save(file));
}

void makeStatisticsSchool(const TempDataRoot& root) {
  const std::string bdb = "bardzo dobry";
  // Fields left out take the defaults: ready, promoted and the plain template. Three grades of 4
  // and one of 5 give 17 / 4 = 4.25.
  const std::vector<FixtureStudent> students = {
      {"1a", "Adamska Ewa", {bdb, bdb}, true, true, "SP/1-w świadectwo promocyjne"},
      {"1a", "Brzęczyk Jan", {"dobry", "dobry", "dobry", bdb}},
      {"1a", "Cichy Piotr", {"dopuszczający", "dopuszczający"}, true, false},
      {"1a", "Dudek Ola", {"celujący"}, false, true, "SP/1-w świadectwo promocyjne"},
      {"1b", "Fik Ewa", {"dobry"}},
      {"1b", "Gil Adam", {"dobry", "dobry", "dobry", bdb}},
      {"2a", "Jasny Tomasz", {"dobry"}, false},
      {"Ia", "Kowal Maria", {"dostateczny"}},
  };
  for (const FixtureStudent& student : students) {
    addFixtureStudent(root, kStatisticsUnit, student);
  }
  addFixtureStudent(root, kStatisticsUnit,
                    {"1a", "Hoża Zofia", {}, false, true, "SP/2 świadectwo opisowe"});
  const std::filesystem::path file =
      root.makeClass(kStatisticsUnit, "1a") / std::filesystem::path("Hoża Zofia.xml");
  // Loads the file saved just above to add fields that FixtureStudent does not have.
  TXMLParser document;
  ASSERT_TRUE(document.load(file));
  document.writeField("./uczen/oceny/zachowanie_opisowe", "Uczennica pilna<BR>i koleżeńska.");
  document.writeField("./uczen/oceny/jezyk_polski_opisowe", "Czyta płynnie.");
  document.writeField("./uczen/oceny/ocena_religia", "bardzo dobry");
  document.writeField("./uczen/oceny/szczegolne_osiagniecia", "Konkurs recytatorski.");
  ASSERT_TRUE(document.save(file));
  root.makeClass(kStatisticsUnit, "3c");
}

}  // namespace cenzurka::test
