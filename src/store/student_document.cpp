/*
 * Creates student XML files, ties them to print templates and derives figures from their content.
 * A new file starts as a copy of the blank document, which is then loaded, given its initial
 * fields and saved. Changes go through TXMLParser in the order load, change, save, while template
 * names can also be read by a plain text scan that avoids parsing. The average, the promotion and
 * the register number are computed from an already loaded document and change nothing in it.
 */
#include "store/student_document.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <system_error>

#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/file_functions.h"
#include "store/line_breaks.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/typography.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Trim as the grade readers do: spaces and control characters, not non-breaking spaces.
std::string_view trimmed(std::string_view text) {
  // The cast matters for Polish letters: their UTF-8 bytes are above 127 and would be negative in
  // a signed char, hence below the space, and would be cut off. The result is a view into the
  // caller's text.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
    text.remove_suffix(1);
  }
  return text;
}

// "Kowalska Anna Maria" -> "Anna Maria Kowalska".
std::string firstWordMovedToEnd(std::string_view displayName) {
  // Only the first space splits the name, so all words after the first keep their order. A name of
  // one word comes back unchanged.
  const std::size_t space = displayName.find(' ');
  if (space == std::string_view::npos) {
    return std::string(displayName);
  }
  return std::string(displayName.substr(space + 1)) + " " +
         std::string(displayName.substr(0, space));
}

std::string decodeXmlEntities(std::string_view text) {
  struct Entity {
    std::string_view name;
    char character;
  };
  static constexpr Entity kEntities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    if (text[i] == '&') {
      for (const Entity& entity : kEntities) {
        // Near the end of the text substr returns fewer characters, so a cut-off entity simply
        // does not match and is copied as it stands, as are numeric references.
        if (text.substr(i, entity.name.size()) == entity.name) {
          decoded += entity.character;
          // Skipping the whole entity keeps the decoding to a single pass: "&amp;lt;" becomes
          // "&lt;" and is not decoded again to "<".
          i += entity.name.size() - 1;
          replaced = true;
          break;
        }
      }
    }
    if (!replaced) {
      decoded += text[i];
    }
  }
  return decoded;
}

}  // namespace

std::string rootAttributeInText(std::string_view text, std::string_view attribute) {
  // The marker includes the equals sign and the opening quote, so a search for wzor does not stop
  // at wzorArkusza. It needs double quotes and no space before them.
  const std::string marker = std::string(attribute) + "=\"";
  const std::size_t at = text.find(marker);
  if (at == std::string_view::npos) {
    return {};
  }
  // The value ends at its quote, or with its line as the line scan of a file ends it.
  const std::size_t start = at + marker.size();
  const std::size_t lineEnd = text.find('\n', start);
  // npos is the largest value of its type, so min picks whichever end exists; with neither, the
  // value runs to the end of the text.
  const std::size_t end = std::min(text.find('"', start), lineEnd);
  return decodeXmlEntities(
      text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
}

namespace {

// Reads line by line and stops at the first line with the marker, so the rest of a large file is
// not read. A file that cannot be opened gives an empty text, the same as a missing attribute. The
// rules for the value's end must stay equal to those of rootAttributeInText.
std::string readRootAttributeFast(const fs::path& file, std::string_view attribute) {
  std::ifstream in(file, std::ios::binary);
  const std::string marker = std::string(attribute) + "=\"";
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t at = line.find(marker);
    if (at == std::string::npos) {
      continue;
    }
    const std::size_t start = at + marker.size();
    const std::size_t end = line.find('"', start);
    return decodeXmlEntities(std::string_view(line).substr(
        start, end == std::string::npos ? std::string::npos : end - start));
  }
  return {};
}

// A whole number written alone in the field, as the register number is.
bool parseWholeNumber(std::string_view text, int& number) {
  text = trimmed(text);
  if (text.empty()) {
    return false;
  }
  // from_chars does not accept a leading plus sign, so it is taken off first.
  if (text.front() == '+') {
    text.remove_prefix(1);
  }
  // On a text such as "12a" `number` is already set to 12 although the result is false, so a
  // caller must not use it after a failure.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

// Returns 1 to 6, the position in kGrades plus one ("bardzo dobry" is at index 4 and gives 5), or
// 0 for a text that is not a grade. The order of the table is therefore its meaning.
int gradeValue(std::string_view grade) {
  // "bardzo dobry" is also accepted with a non-breaking space between its words.
  std::string word(grade);
  if (const std::size_t at = word.find(kNbsp); at != std::string::npos) {
    word.replace(at, kNbsp.size(), " ");
  }
  static constexpr std::string_view kGrades[] = {"niedostateczny", "dopuszczający", "dostateczny",
                                                 "dobry",          "bardzo dobry",  "celujący"};
  for (int i = 0; i < 6; ++i) {
    if (word == kGrades[i]) {
      return i + 1;
    }
  }
  return 0;
}

bool countsInAverage(std::string_view name) {
  static constexpr std::string_view kAdditional = "zajecia_dodatkowe_ocena";
  // The lengths 5 and 23 are those of the two prefixes and must change with them.
  const bool isGrade = name.substr(0, 5) == "ocena" || name.substr(0, 23) == kAdditional;
  if (!isGrade) {
    return false;
  }
  // An underscore right after "ocena" excludes the field, with ocena_religia as the one exception.
  // Names with the longer prefix pass, since their sixth character is "i".
  return !(name.size() > 5 && name[5] == '_') || name == "ocena_religia";
}

}  // namespace

// Judges by the last letter alone. Display names start with the surname, so this is normally the
// end of the last given name: "Kowalska Anna Maria" gives true.
bool isGirlName(std::string_view displayName) {
  return !displayName.empty() && (displayName.back() == 'a' || displayName.back() == 'A');
}

Status createStudentDocument(std::string_view unit, std::string_view klasa,
                             std::string_view displayName) {
  fs::path file = TFileFunctions::SciezkaUcznia(unit, klasa, displayName);
  // Appending keeps a dot within the name, where replace_extension would cut off what follows it.
  file += ".xml";
  std::error_code error;
  if (fs::exists(file, error)) {
    return Status::failure("Istnieje już taki uczeń w wybranej klasie");
  }
  std::string empty;
  // The blank document is read before anything is written, so a missing one leaves no student file
  // behind.
  if (!readWholeFile(underDataRoot(kSzablony) / fsPath(kPusteSwiadectwo), empty)) {
    return Status::failure("Brak pustego dokumentu szablony/" + std::string(kPusteSwiadectwo) +
                           ". Nie można utworzyć ucznia.");
  }
  if (Status written = writeFileAtomically(file, empty); !written) {
    return written;
  }
  return giveInitialValues(file, displayName, klasa);
}

void applyInitialValues(TXMLParser& document, std::string_view displayName,
                        std::string_view klasa) {
  document.writeField(pola::kImieNazwisko, firstWordMovedToEnd(displayName));
  int level = 0;
  // A class name that does not begin with a digit leaves both level fields as they were. For "3b"
  // the parse stops at the letter, giving the words for 3 and 4.
  if (!klasa.empty() && std::isdigit(static_cast<unsigned char>(klasa.front()))) {
    std::from_chars(klasa.data(), klasa.data() + klasa.size(), level);
    document.writeField(pola::kUczeszczalDoKlasy, TConversionFunctions::levelWord(level));
    document.writeField(pola::kPromowanyDoKlasy, TConversionFunctions::levelWord(level + 1));
  }
  const bool girl = isGirlName(displayName);
  document.writeField(pola::kAluby, girl ? "a" : "y");
  document.writeField(pola::kAlubkreska, girl ? "a" : "-");
  document.writeField(pola::kKalubkreska, girl ? "ka" : "-");
  document.writeField(pola::kKreskalubnie, "-");
  document.writeField(pola::kIlube, "ę");
}

Status giveInitialValues(const fs::path& file, std::string_view displayName,
                         std::string_view klasa) {
  TXMLParser document;
  if (!document.load(file)) {
    return Status::failure("Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".");
  }
  applyInitialValues(document, displayName, klasa);
  // A locked document is not saved, and the result is still ok: success does not prove that the
  // file changed.
  if (document.locked()) {
    return Status::ok();
  }
  return document.save(file);
}

std::string readWzorFast(const fs::path& file) {
  return readRootAttributeFast(file, "wzor");
}

std::string readWzorArkuszaFast(const fs::path& file) {
  return readRootAttributeFast(file, "wzorArkusza");
}

Status bindCertificateTemplate(const fs::path& file, std::string_view name) {
  TXMLParser document;
  if (!document.load(file)) {
    return Status::failure("Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".");
  }
  // Here too a lock gives ok, with the certificate's template left as it was.
  if (document.locked()) {
    return Status::ok();
  }
  document.setCertificateTemplate(name);
  return document.save(file);
}

Status bindSheetTemplate(const fs::path& file, std::string_view name) {
  TXMLParser document;
  if (!document.load(file)) {
    return Status::failure("Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".");
  }
  // There is no test of locked() on this path, unlike for the certificate.
  document.setSheetTemplate(name);
  return document.save(file);
}

double averageGrade(const TXMLParser& document) {
  xmlNode* grades = nullptr;
  if (xmlNode* student = TXMLParser::childByName(document.root(), "uczen")) {
    grades = TXMLParser::childByName(student, "oceny");
  }
  if (grades == nullptr) {
    return 0.0;
  }
  int sum = 0;
  int count = 0;
  // The children include text nodes, such as the white space between elements, which have no grade
  // to read.
  for (xmlNode* child = grades->children; child != nullptr; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) {
      continue;
    }
    const std::string_view name = reinterpret_cast<const char*>(child->name);
    if (!countsInAverage(name)) {
      continue;
    }
    const std::string text = TXMLParser::textOfElement(child);
    // A field that is empty or holds other words gives 0 and adds to neither the sum nor the
    // count, so it does not lower the average.
    if (const int value = gradeValue(trimmed(withoutTrailingBreaks(text))); value > 0) {
      sum += value;
      ++count;
    }
  }
  // Avoids dividing by zero. As grades start at 1, a result of 0.0 can only mean that there were
  // none.
  if (count == 0) {
    return 0.0;
  }
  // Four decimals, ties to even (the default rounding mode).
  return std::nearbyint(static_cast<double>(sum) / count * 10000.0) / 10000.0;
}

bool isPromoted(const TXMLParser& document) {
  // Only "nie" denies the promotion; a dash or an empty field counts as promoted.
  return trimmed(document.readField("//uczen/kreskalubnie")) != "nie";
}

int registerNumber(const TXMLParser& document) {
  std::string text = document.readField(pola::sheetColumn(2, "numer_w_dzienniku"));
  // Column 1 is used only when column 2 is blank. A text in column 2 that is not a number gives -1
  // without a look at column 1.
  if (trimmed(text).empty()) {
    text = document.readField(pola::sheetColumn(1, "numer_w_dzienniku"));
  }
  int number = -1;
  return parseWholeNumber(text, number) ? number : -1;
}

}  // namespace cenzurka
