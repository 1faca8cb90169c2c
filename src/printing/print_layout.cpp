/*
 * Decides how template pages share sheets of paper and how far each page's fields must be shifted.
 * choosePrintLayout picks the arrangement and SlotCounter turns it into offsets in millimetres.
 * For each entry the order is begin, move for its fields, then end; move only reads the counter,
 * which is the number of paper heights to go down.
 */
#include "printing/print_layout.h"

namespace cenzurka {

namespace {
constexpr double kA4Width = 210.0;
}  // namespace

PaperSize paperSize(const PrintOptions& options) {
  if (options.a3) {
    return options.drukWPoziomie ? PaperSize{420.0, 296.86} : PaperSize{296.86, 420.0};
  }
  return options.drukWPoziomie ? PaperSize{210.0, 210.0} : PaperSize{210.0, 296.86};
}

PrintLayout choosePrintLayout(const PrintOptions& options, std::string_view templateFormat,
                              PrintKind kind, int flag, bool stampedPage) {
  const bool templateA3 = templateFormat == "A3";
  if (!options.a3)
    return templateA3 ? PrintLayout::SplitA3 : PrintLayout::SinglePage;
  if (templateA3)
    return PrintLayout::SinglePage;
  // From here the paper is A3 and the template is not, so two pages can share a sheet.
  if (options.drukWPoziomie) {
    if (kind == PrintKind::Certificate)
      return PrintLayout::TwoUp;
    return flag == 1 ? PrintLayout::FlaggedBooklet : PrintLayout::Booklet;
  }
  if (kind == PrintKind::Sheet && stampedPage)
    return PrintLayout::StackedSheet;
  return PrintLayout::SinglePage;
}

void SlotCounter::begin(PrintLayout layout, const EntryPlace& place) {
  const bool odd = place.page % 2 == 1;
  switch (layout) {
    case PrintLayout::TwoUp:
    case PrintLayout::Booklet:
    case PrintLayout::FlaggedBooklet:
      // Steps past a sheet the previous file left open. In TwoUp, pages 1 and 2 of a four-page
      // file use slot 0 and pages 3 and 4 slot 1; page 4 does not step because another file
      // follows, so the step happens here.
      if (place.fileChanged)
        ++k_;
      break;
    case PrintLayout::StackedSheet:
      if (place.index == 0 && odd)
        ++k_;
      if (place.fileChanged && odd)
        ++k_;
      break;
    case PrintLayout::SinglePage:
    case PrintLayout::SplitA3:
      break;
  }
}

void SlotCounter::move(PrintLayout layout, const EntryPlace& place, double& x, double& y) const {
  const bool odd = place.page % 2 == 1;
  switch (layout) {
    case PrintLayout::SinglePage:
      y += k_ * paper_.h;
      break;
    case PrintLayout::SplitA3:
      // The right half of an A3 page becomes the next sheet: x = 250 turns into 40, one paper
      // height lower. This is why end adds 2 for this layout.
      if (x > kA4Width) {
        y += (k_ + 1) * paper_.h;
        x -= kA4Width;
      } else {
        y += k_ * paper_.h;
      }
      break;
    case PrintLayout::TwoUp:
      if (!odd)
        x += paper_.w - kA4Width;
      y += k_ * paper_.h;
      break;
    case PrintLayout::Booklet:
    case PrintLayout::FlaggedBooklet:
      if (odd)
        x += paper_.w - kA4Width;
      y += k_ * paper_.h;
      break;
    case PrintLayout::StackedSheet:
      if (odd) {
        // In a longer range the even page's end has already advanced the counter, so its odd
        // partner goes back one slot and sits 210 mm down.
        y += paper_.h * (place.range == 1 ? k_ : k_ - 1) + kA4Width;
      } else {
        y += k_ * paper_.h;
      }
      break;
  }
}

void SlotCounter::end(PrintLayout layout, const EntryPlace& place) {
  const bool odd = place.page % 2 == 1;
  switch (layout) {
    case PrintLayout::SinglePage:
      k_ += 1;
      break;
    case PrintLayout::SplitA3:
      k_ += 2;
      break;
    case PrintLayout::TwoUp:
      if (place.previousIsNext && !odd)
        ++k_;
      break;
    case PrintLayout::Booklet:
      if (place.previousIsNext && odd && (place.page != 1 || place.range != 1))
        ++k_;
      break;
    case PrintLayout::FlaggedBooklet:
      // An odd flagged page takes the right half, which page 1 needs as well, so the sheet is
      // finished at once.
      if (odd)
        ++k_;
      break;
    case PrintLayout::StackedSheet:
      if (!odd)
        ++k_;
      break;
  }
}

}  // namespace cenzurka
