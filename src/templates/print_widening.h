#pragma once

#include <string>
#include <vector>

#include "templates/page_format.h"

namespace cenzurka {

// The box of one field as the test print sets it: style values with their units.
struct FieldBox {
  std::string id;
  std::string left;
  std::string width;
  std::string clip;
  bool operator==(const FieldBox&) const = default;
};

// What the designer's test print does to the text fields of the shown page: `widened` are the
// boxes printed, `restored` the boxes they had before, for the same fields in the same order.
struct PrintWidening {
  std::vector<FieldBox> widened;
  std::vector<FieldBox> restored;
};

// Fixed text fields print slightly wider so that a printer's wider letters do not cut off their
// last word: every field whose `wartosc` is "text", whose id holds none of "kropki",
// "ramka_zdjecia", "tabela_arkusz" and whose text is not justified gets a tenth more width; a
// right-aligned one moves left by that tenth, a centred one by half of it, so the text stays
// where it was. The clip rectangle follows the new width.
PrintWidening widenForTestPrint(const std::vector<ShownField>& fields);

}  // namespace cenzurka
