/*
 * Derives the shown template and the editability of fields from the student, the mode and the
 * lock.
 */
#include "filling/filling_context.h"

#include "store/paths.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

std::string FillingContext::displayName() const {
  return utf8(studentFile.stem());
}

std::string FillingContext::currentTemplate() const {
  if (!hasStudent()) {
    return {};
  }
  return sheetMode ? TWzoryFunctions::WzorArkuszaUcznia(studentFile)
                   : TWzoryFunctions::WzorUcznia(studentFile);
}

bool isReadOnlyField(const FillingContext& context, std::string_view source,
                     std::string_view wartosc) {
  if (source == "xsl") {
    return true;
  }
  if (!context.locked) {
    return false;
  }
  // With the sheet shown, "./uczen/arkusz_ocen/..." stays editable on a locked certificate, while
  // "./uczen/miejscowosc_urodzenia" does not.
  return !(context.sheetMode && wartosc.starts_with(kSheetFieldsPrefix));
}

}  // namespace cenzurka
