/*
 * Ties gradebook subjects to the numbered grade positions of a certificate and writes the results
 * into the student's document. In the first path importujOceny fills the rows, positionMenu and
 * MenuOnClickProc let the user place them, and BtnZatwierdzClick writes the grades. In the second,
 * ExportujPrzedmioty lists filled positions and BtnZatwierdzClick2 stores the subject name bound
 * to each. Both paths share rows_ but write its position text differently, so a confirmation must
 * follow its own loading step. The position mapping is kept between students, which lets a later
 * student start with the placements already chosen.
 */
#include "filling/subject_mapping.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

#include "filling/subject_names.h"
#include "store/conversions.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

// Stops just before the character that decides: countGradeRows rejects a line where an underscore
// follows, since that is a different field with a longer name.
constexpr std::string_view kGradeRowStart = "<DIV source=\"xml\" wartosc=\"./uczen/oceny/ocena";
constexpr std::string_view kPositionPrefix = "Pozycja ";
constexpr std::string_view kReligionCell = "Religia";

std::string gradesField(std::string_view name) {
  return std::string(pola::kOceny) + "/" + std::string(name);
}

std::string gradesField(std::string_view family, int n) {
  return gradesField(pola::numbered(family, n));
}

// Changes A to Z only; the bytes of Polish letters in UTF-8 pass through untouched.
std::string lowerAscii(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
  });
  return text;
}

// The limit of nine digits keeps std::stoi within int when BtnZatwierdzClick converts the text.
bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= 9 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The whole text must be a number: "+7" gives 7, while "7 ", "7a" and empty text fail. The plus
// sign is skipped by hand because std::from_chars does not accept it.
Status wholeNumber(std::string_view text, int& value) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') {
    ++begin;
  }
  const auto [stop, error] = std::from_chars(begin, end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return Status::failure("„" + std::string(text) + "” nie jest poprawną liczbą całkowitą.");
  }
  return Status::ok();
}

// The clear marker becomes a single space, so the row looks unplaced although the mapping still
// remembers that its subject was cleared.
std::string positionCell(int position) {
  if (position == kClearedPosition) {
    return " ";
  }
  if (position == kReligionPosition) {
    return std::string(kReligionCell);
  }
  return std::to_string(position);
}

std::string documentError(const std::filesystem::path& file) {
  return "Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".";
}

}  // namespace

// Counts UTF-8 characters by ignoring continuation bytes, so "ż", which takes two bytes, counts as
// one.
bool longerThanOneCharacter(std::string_view text) {
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return characters > 1;
}

// Zero marks an unused entry in both lists, so it is never reported as a known subject.
bool GradeMapping::knows(int subject) const {
  const auto has = [subject](const std::array<int, kMappingSlots>& list) {
    return std::find(list.begin(), list.end(), subject) != list.end();
  };
  return subject != 0 && (has(positionSubjects) || has(slotSubjects));
}

// The match is made on raw lines and only at their very start, so an indented row would not count.
// The size test comes first to keep the index of the following character in range.
Status countGradeRows(const std::filesystem::path& page, int& rows) {
  rows = 0;
  std::ifstream in(page, std::ios::binary);
  if (!in) {
    return Status::failure("Nie można otworzyć pliku strony wzoru " + utf8(page.filename()) + ".");
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > kGradeRowStart.size() &&
        line.compare(0, kGradeRowStart.size(), kGradeRowStart) == 0 &&
        line[kGradeRowStart.size()] != '_') {
      ++rows;
      // The line after a counted row is consumed unexamined, so it cannot add to the count.
      std::getline(in, line);
    }
  }
  return Status::ok();
}

// Turns a raw grade into cell text using the student's grammatical ending. With the ending "a",
// "zw" gives "zwolniona", "4.75" is cut to "4" and "0.5" gives "nieklasyfikowana"; empty stays
// empty. A decimal comma or an exponent leaves unread characters and fails.
Status gradebookGradeCell(std::string_view grade, std::string_view ending, std::string& cell) {
  const std::string g = lowerAscii(std::string(grade));
  cell.clear();
  if (g.empty()) {
    return Status::ok();
  }
  if (g == "zw") {
    cell = "zwolnion" + std::string(ending);
    return Status::ok();
  }
  double value = 0;
  const char* end = g.data() + g.size();
  const auto [stop, error] = std::from_chars(g.data(), end, value, std::chars_format::fixed);
  // std::from_chars also accepts "inf" and "nan", hence the finiteness test.
  if (error != std::errc() || stop != end || !std::isfinite(value)) {
    return Status::failure("Ocena „" + std::string(grade) + "” nie jest poprawną liczbą.");
  }
  const double whole = std::trunc(value);
  if (whole < 1) {
    cell = "nieklasyfikowan" + std::string(ending);
  } else {
    // Capped before the cast, because converting a double beyond the range of long long is
    // undefined.
    cell = std::to_string(static_cast<long long>(std::min(whole, 1e9)));
  }
  return Status::ok();
}

// Results are gathered in local variables and moved into the object after the last step that can
// fail, so an error leaves the previous rows and mapping as they were.
Status PowiazaniePrzedmiotow::importujOceny() {
  TXMLParser xml;
  if (!xml.load(document)) {
    return Status::failure(documentError(document));
  }
  const std::string ending = lowerAscii(xml.readField(pola::kAluby));
  std::string behaviour = xml.readField(gradesField("ocena_zachowanie_dziennik"));

  std::vector<MappingRow> rows;
  std::array<int, kMappingSlots> rowPositions{};
  std::array<int, kMappingSlots> slotSubjects{};
  int shown = 0;
  for (int n = 1; n <= kMappingSlots; ++n) {
    const auto slot = static_cast<std::size_t>(n - 1);
    MappingRow row;
    row.name = xml.readField(gradesField("przedmiot_dziennik", n));
    if (Status cell =
            gradebookGradeCell(xml.readField(gradesField("ocena_dziennik", n)), ending, row.grade);
        !cell) {
      return cell;
    }
    const std::string id = xml.readField(gradesField("id_przedmiot_dziennik", n));
    if (!id.empty()) {
      int subject = 0;
      if (Status read = wholeNumber(id, subject); !read) {
        return read;
      }
      slotSubjects[slot] = subject;
      // The search runs to the end, so if a subject were held by two positions the higher one
      // would be used.
      for (int p = 1; p <= kMappingSlots; ++p) {
        if (mapping.positionSubjects[static_cast<std::size_t>(p - 1)] == subject) {
          rowPositions[slot] = p;
          row.position = positionCell(p);
        }
      }
    }
    if (longerThanOneCharacter(row.name)) {
      ++shown;
    }
    rows.push_back(std::move(row));
  }
  // Cutting at the count of named rows presumes that named subjects fill the slots from 1 without
  // gaps. Row index and slot index then stay equal, which MenuOnClickProc and BtnZatwierdzClick
  // depend on.
  rows.resize(static_cast<std::size_t>(shown));

  int gradeRows = 0;
  if (Status counted = countGradeRows(page, gradeRows); !counted) {
    return counted;
  }
  rows_ = std::move(rows);
  rowPositions_ = rowPositions;
  // Slot subjects belong to this student and are replaced; positionSubjects is left alone, as it
  // carries the choices over.
  mapping.slotSubjects = slotSubjects;
  behaviour_ = std::move(behaviour);
  // Positions 39 and 40 are the clear marker and religion: a page with more grade fields offers
  // only the first 38.
  menuPositions_.clear();
  for (int k = 1; k <= std::min(gradeRows, kClearedPosition - 1); ++k) {
    menuPositions_.push_back(k);
  }
  return Status::ok();
}

std::vector<PositionMenuItem> PowiazaniePrzedmiotow::positionMenu() const {
  std::vector<PositionMenuItem> items = {
      {"Wyczyść", kClearedPosition}, {}, {"Pozycja: Religia", kReligionPosition}, {}};
  for (int k : menuPositions_) {
    items.push_back({std::string(kPositionPrefix) + std::to_string(k), k});
  }
  for (PositionMenuItem& item : items) {
    if (item.separator()) {
      continue;
    }
    for (const MappingRow& row : rows_) {
      // A position held by a row is disabled so that it is not given twice. Religion needs its own
      // test because its cell holds a word, not a number. The clear item stays available, since no
      // cell shows its number.
      if (row.position == std::to_string(item.value) ||
          (item.value == kReligionPosition && row.position == kReligionCell)) {
        item.enabled = false;
      }
    }
  }
  return items;
}

void PowiazaniePrzedmiotow::MenuOnClickProc(int row, int value) {
  if (row < 0 || row >= static_cast<int>(rows_.size()) || value < 1 || value > kMappingSlots) {
    return;
  }
  const auto r = static_cast<std::size_t>(row);
  rows_[r].position = value == kClearedPosition ? std::string() : positionCell(value);
  const int subject = mapping.slotSubjects[r];
  // The subject leaves the position it had, so the next student finds it where it was put last.
  const int previous = rowPositions_[r];
  // The old position is released only if it still holds this subject, as another row may have
  // taken it since. Moving a subject from 3 to 5 zeroes entry 2 and fills entry 4.
  if (previous >= 1 && previous <= kMappingSlots &&
      mapping.positionSubjects[static_cast<std::size_t>(previous - 1)] == subject) {
    mapping.positionSubjects[static_cast<std::size_t>(previous - 1)] = 0;
  }
  rowPositions_[r] = value;
  mapping.positionSubjects[static_cast<std::size_t>(value - 1)] = subject;
}

Status PowiazaniePrzedmiotow::BtnZatwierdzClick() {
  wasLocked_ = false;
  TXMLParser xml;
  if (!xml.load(document)) {
    return Status::failure(documentError(document));
  }
  const std::string ending = lowerAscii(xml.readField(pola::kAluby));
  // Has to match the text gradebookGradeCell builds, because unclassified rows are recognised
  // below by comparing strings.
  const std::string unclassified = "nieklasyfikowan" + ending;
  bool failed = false;
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    const int b = rowPositions_[r];
    // Unplaced and cleared rows write nothing, so a grade already in the document stays there.
    if (b < 1 || b == kClearedPosition || b > kMappingSlots) {
      continue;
    }
    const std::string field =
        b == kReligionPosition ? gradesField("ocena_religia") : gradesField("ocena", b);
    const std::string& t = rows_[r].grade;
    // Numbers from 1 up are written as words; other text, such as an exemption, is copied as it
    // stands. A 1 or an unclassified grade counts as failed, except in religion.
    if (allDigits(t) && std::stoi(t) >= 1) {
      const int n = std::stoi(t);
      xml.writeField(field, TConversionFunctions::gradeWord(n));
      failed = failed || (n == 1 && b != kReligionPosition);
    } else {
      xml.writeField(field, t);
      failed = failed || (b != kReligionPosition && t == unclassified);
    }
  }
  if (!behaviour_.empty()) {
    int number = 0;
    // An unreadable behaviour grade ends the method before the save, so the grades written above
    // never reach the disk.
    if (Status read = wholeNumber(behaviour_, number); !read) {
      return read;
    }
    xml.writeField(gradesField("ocena_zachowanie"), TConversionFunctions::behaviourWord(number));
  }
  const bool notPromoted = automaticPromotion && failed;
  // Both fields are written in either case, so the wording left by an earlier failed result is
  // replaced once the student passes.
  xml.writeField(pola::kKreskalubnie, notPromoted ? "nie" : "-");
  xml.writeField(pola::kIlube, notPromoted ? "i" : "ę");
  // The writes so far changed only the document in memory, so returning here discards them. The
  // status is still ok; wasLocked_ is what tells the caller that nothing was saved.
  if (xml.locked()) {
    wasLocked_ = true;
    return Status::ok();
  }
  return xml.save(document);
}

Status PowiazaniePrzedmiotow::ExportujPrzedmioty() {
  TXMLParser xml;
  if (!xml.load(document)) {
    return Status::failure(documentError(document));
  }
  rows_.clear();
  for (int p = 1; p <= kMappingSlots; ++p) {
    const std::string grade = xml.readField(gradesField("ocena", p));
    const std::string bound = xml.readField(gradesField("przedmiot_powiazanie", p));
    // A position is listed if it has a grade or a bound name, so an old binding without a grade is
    // still shown and can be emptied on confirmation.
    if (grade.empty() && bound.empty()) {
      continue;
    }
    // A name confirmed earlier for this position takes precedence over the one in the document.
    const std::string& given = positionNames[static_cast<std::size_t>(p - 1)];
    rows_.push_back(
        {given.empty() ? bound : given, std::string(kPositionPrefix) + std::to_string(p), grade});
  }
  return Status::ok();
}

Status PowiazaniePrzedmiotow::BtnZatwierdzClick2(bool shown, std::vector<std::string>* nameList) {
  wasLocked_ = false;
  TXMLParser xml;
  if (!xml.load(document)) {
    return Status::failure(documentError(document));
  }
  for (const MappingRow& row : rows_) {
    int p = 0;
    // Accepts text such as "Pozycja 7" and takes 7 from it; rows of any other form are passed
    // over.
    if (row.position.rfind(kPositionPrefix, 0) != 0 ||
        !wholeNumber(row.position.substr(kPositionPrefix.size()), p) || p < 1 ||
        p > kMappingSlots) {
      continue;
    }
    const std::string field = gradesField("przedmiot_powiazanie", p);
    if (row.grade.empty()) {
      xml.writeField(field, "");
      continue;
    }
    // Remembered even when the grade is outside 1 to 6. In that case only the document's binding
    // is left empty.
    positionNames[static_cast<std::size_t>(p - 1)] = row.name;
    const int grade = TConversionFunctions::gradeNumber(row.grade);
    xml.writeField(field, grade >= 1 && grade <= 6 ? row.name : std::string());
  }
  if (xml.locked()) {
    wasLocked_ = true;
  } else if (Status saved = xml.save(document); !saved) {
    return saved;
  }
  // Reached for a locked student too: the lock protects the document, not the common list of
  // names. A failed save returns earlier and leaves the list unsaved.
  if (shown && nameList != nullptr) {
    return saveSubjectNames(*nameList);
  }
  return Status::ok();
}

}  // namespace cenzurka
