/*
 * Works out, in one pass over a page's fields, the wider box each fixed text field gets for
 * printing and stores its original box alongside, so both lists match index by index.
 */
#include "templates/print_widening.h"

#include <string_view>

namespace cenzurka {

namespace {

bool widens(const ShownField& field) {
  if (field.wartosc != "text" || field.style.textAlign == "justify") {
    return false;
  }
  for (const std::string_view kept : {"kropki", "ramka_zdjecia", "tabela_arkusz"}) {
    if (field.id.find(kept) != std::string::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

PrintWidening widenForTestPrint(const std::vector<ShownField>& fields) {
  PrintWidening widening;
  for (const ShownField& field : fields) {
    if (!widens(field)) {
      continue;
    }
    const double width = field.style.widthMm();
    double left = field.style.leftMm();
    // With left 50 and width 100 the new width is 110: right-aligned, left becomes 40 and the
    // right edge stays at 150; centred, left becomes 45 and the middle stays at 100.
    if (field.style.textAlign == "right") {
      left -= 0.1 * width;
    } else if (field.style.textAlign == "center") {
      left -= 0.05 * width;
    }
    const std::string wider = formatLength(width + 0.1 * width, "mm");
    widening.widened.push_back({.id = field.id,
                                .left = formatLength(left, "mm"),
                                .width = wider,
                                .clip = "rect(0mm " + wider + " " + field.style.height + " 0mm)"});
    // The original strings are kept rather than reformatted numbers, so restoring loses nothing to
    // rounding.
    widening.restored.push_back({.id = field.id,
                                 .left = field.style.left,
                                 .width = field.style.width,
                                 .clip = field.style.clip});
  }
  return widening;
}

}  // namespace cenzurka
