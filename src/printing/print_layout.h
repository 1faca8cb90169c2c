#pragma once

#include <string_view>

#include "printing/print_list.h"
#include "store/settings.h"

namespace cenzurka {

enum class PrintLayout { SinglePage, SplitA3, TwoUp, Booklet, FlaggedBooklet, StackedSheet };

// Page width and height of the paper choice in millimetres.
struct PaperSize {
  double w = 210.0;
  double h = 296.86;
};
PaperSize paperSize(const PrintOptions& options);

// `templateFormat` is "A4" or "A3"; `stampedPage` is CzyStronaZKodemDruku of the entry's page.
PrintLayout choosePrintLayout(const PrintOptions& options, std::string_view templateFormat,
                              PrintKind kind, int flag, bool stampedPage);

// Where an entry sits in the job; decides the moves of its fields.
struct EntryPlace {
  int index = 0;  // entry index in the job
  int page = 1;
  bool fileChanged = false;     // the entry's file differs from the previous entry's
  bool previousIsNext = false;  // the previous file equals the next entry's file
  int range = 1;                // last − first page of the chosen range + 1
};

// The slot counter k of a job and the paper it places pages on.
class SlotCounter {
 public:
  explicit SlotCounter(PaperSize paper) : paper_(paper) {}

  // Before the fields of an entry.
  void begin(PrintLayout layout, const EntryPlace& place);
  // Moves one field's left x and top y (mm) by the layout.
  void move(PrintLayout layout, const EntryPlace& place, double& x, double& y) const;
  // After the fields of an entry.
  void end(PrintLayout layout, const EntryPlace& place);

  int k() const { return k_; }

 private:
  PaperSize paper_;
  int k_ = 0;
};

}  // namespace cenzurka
