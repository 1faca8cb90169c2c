#pragma once

#include <cstddef>
#include <string>

#include "printing/print_layout.h"
#include "printing/print_list.h"
#include "store/settings.h"
#include "store/status.h"
#include "templates/page_renderer.h"

namespace cenzurka {

// Everything the corrections of one rendered page depend on.
struct FieldCorrectionContext {
  PrintOptions options;
  PrintFont font;
  int column = 0;  // "drukuj tylko oceny … z kolumny nr"; 0 when none is chosen
  PrintKind kind = PrintKind::Certificate;
  bool sheetTemplate = false;  // the template is a record sheet
  PrintLayout layout = PrintLayout::SinglePage;
  EntryPlace place;
};

// The 3000 dashes that fill empty and finished data fields.
const std::string& dashLine();
// How many of them a field of this size and font size (a style value in pt, px or mm) can show
// at most; the whole line when the font size is not known.
std::size_t dashesToFill(double widthMm, double heightMm, const std::string& fontSize);

// Places every field of the page for its paper slot and corrects its look for print. Fails with
// a message naming the field when a position is not a number.
Status correctFields(HtmlDocument& page, const FieldCorrectionContext& context,
                     const SlotCounter& slots);

}  // namespace cenzurka
