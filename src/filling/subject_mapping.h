#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// Gradebook slots and certificate positions the mapping joins.
inline constexpr int kMappingSlots = 40;
// Position values of the menu beyond the certificate rows.
inline constexpr int kClearedPosition = 39;
inline constexpr int kReligionPosition = 40;

inline constexpr std::string_view kMappingCaption = "Import ocen z programu DziennikKRV";
inline constexpr std::string_view kMappingErrorCaption = "Błąd importu ocen";

// What a grade import leaves to the next student of the same template: the gradebook subject of
// each certificate position (index p-1; 0 none; 39 the subject last cleared, 40 religion) and of
// each gradebook slot of the last document.
struct GradeMapping {
  std::array<int, kMappingSlots> positionSubjects{};
  std::array<int, kMappingSlots> slotSubjects{};

  // The gradebook subject has a position (cleared and religion too) or was offered last time.
  bool knows(int subject) const;
};

// Names given to certificate positions in subject binding (index p-1).
using PositionNames = std::array<std::string, kMappingSlots>;

// One row of the grid "przedmioty": "Nazwa w DziennikKRV", "Pozycja na świadectwie", "Ocena".
struct MappingRow {
  std::string name;
  std::string position;
  std::string grade;
};

// One item of the position menu; a separator has no caption.
struct PositionMenuItem {
  std::string caption;
  int value = 0;
  bool enabled = true;
  bool separator() const { return caption.empty(); }
};

// Whether UTF-8 text has more than one character (a name of one letter does not count as a
// subject, whether or not the letter is Polish).
bool longerThanOneCharacter(std::string_view text);

// Grade rows of a certificate page: lines starting with the grade field of `ocenaN` (not
// `ocena_religia` or `ocena_zachowanie`); the line after each counted one is passed over. Fails
// when the page cannot be read.
Status countGradeRows(const std::filesystem::path& page, int& rows);

// The grade cell of a gradebook grade: "zw" gives "zwolnion" + ending; a number (full stop as
// separator) cut towards zero, below 1 "nieklasyfikowan" + ending, else its digits; empty stays
// empty. Anything else fails with a message naming the value.
Status gradebookGradeCell(std::string_view grade, std::string_view ending, std::string& cell);

// TFoPowiazaniePrzedmiotow without its window: the state the caller sets, the grid rows, the
// position menu and the operations, each of which the window runs or the caller runs unshown.
class PowiazaniePrzedmiotow {
 public:
  // Caller's state.
  std::filesystem::path document;
  std::filesystem::path page;
  bool subjectBinding = false;  // false: grade import
  bool automaticPromotion = false;
  GradeMapping mapping;
  PositionNames positionNames;
  std::string message = "Import ocen dla ucznia";

  // importujOceny: the grid and the position menu from the document and the page. A grade, an
  // identifier that cannot be converted, or a page that cannot be read fail with their text.
  Status importujOceny();
  // The menu as it opens over any row: items used by a row are disabled.
  std::vector<PositionMenuItem> positionMenu() const;
  // MenuOnClickProc: the item with `value` chosen for grid row `row`.
  void MenuOnClickProc(int row, int value);
  // BtnZatwierdzClick: the mapped grades, the behaviour and the promotion endings into the
  // document; nothing is saved when a value cannot be converted or the certificate is locked.
  Status BtnZatwierdzClick();

  // ExportujPrzedmioty: the graded or bound certificate positions of the document.
  Status ExportujPrzedmioty();
  // BtnZatwierdzClick2: the bindings into the document (unless locked); the name list goes to
  // przedmioty.dat only when the dialog was shown.
  Status BtnZatwierdzClick2(bool shown, std::vector<std::string>* nameList = nullptr);

  const std::vector<MappingRow>& rows() const { return rows_; }
  std::vector<MappingRow>& rows() { return rows_; }
  // The position chosen for each grid row (grade import).
  int rowPosition(int row) const { return rowPositions_[static_cast<std::size_t>(row)]; }
  const std::string& behaviour() const { return behaviour_; }
  // The document was locked, so the confirmation wrote nothing.
  bool wasLocked() const { return wasLocked_; }

 private:
  std::vector<MappingRow> rows_;
  std::array<int, kMappingSlots> rowPositions_{};
  std::vector<int> menuPositions_;
  std::string behaviour_;
  bool wasLocked_ = false;
};

}  // namespace cenzurka
