/*
 * Builds the filling view's table for one class, one row per listed file and in the order of that
 * list, joining the template names with flags read from each loaded document.
 */
#include "filling/student_list.h"

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

std::vector<FillingStudentRow> listFillingStudents(std::string_view unit, std::string_view klasa,
                                                   Rozmowa& rozmowa) {
  std::vector<FillingStudentRow> rows;
  int lp = 0;
  for (const std::string& name : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
    FillingStudentRow row;
    row.file = classFolder(unit, klasa) / fsPath(name);
    row.nazwiskoImie = utf8(row.file.stem());
    row.wzor = TWzoryFunctions::WzorUcznia(row.file);
    row.wzorArkusza = TWzoryFunctions::WzorArkuszaUcznia(row.file);
    // A document that does not load still gets its row and number; its two flags stay false.
    TXMLParser document;
    if (document.load(row.file)) {
      row.gotowe = document.locked();
      row.zDziennika = document.readField("./import_z_dziennika") == "TAK";
    }
    row.lp = ++lp;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace cenzurka
