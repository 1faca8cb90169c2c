/*
 * Supplies the template boxes with names and a description, by asking the template and unit
 * functions and putting the names in Polish order. The unit decides the school kind and whether
 * old templates are left out.
 */
#include "registry/student_templates.h"

#include "store/file_functions.h"
#include "store/polish_collation.h"
#include "templates/swiadparam.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

std::vector<std::string> certificateTemplatesForUnit(std::string_view unit) {
  std::vector<std::string> names;
  TWzoryFunctions::ListujWzory(TFileFunctions::RodzajSzkolyJednostki(unit),
                               TFileFunctions::TylkoNoweWzoryJednostki(unit),
                               TemplateKind::Certificate, names);
  sortPolish(names);
  return names;
}

std::vector<std::string> sheetTemplatesForCertificate(std::string_view unit,
                                                      std::string_view certificate) {
  std::vector<std::string> names = sheetsOfferedForCertificate(certificate, unit);
  sortPolish(names);
  return names;
}

std::string templateDescription(std::string_view name) {
  // With no name chosen, the template lookup is not made at all.
  return name.empty() ? std::string() : TWzoryFunctions::OpisWzoru(name);
}

}  // namespace cenzurka
