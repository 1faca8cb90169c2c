/*
 * Lists units, classes and students from the folder tree under the data root, repairs student
 * files and handles names, lengths and settings. Listing students tests each XML file and passes
 * one that does not load to repairDamagedStudent(). The batch and in-memory ending repairs share
 * one path: endingsPlainlyInOrder() settles the plain cases by a text scan, and repairedText()
 * parses, corrects and serializes the rest. The overload without a batch loads the document,
 * repairs it and saves it directly.
 */
#include "store/file_functions.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <system_error>
#include <utility>

#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

bool isHidden(const fs::path& entry) {
  const std::string name = utf8(entry.filename());
  return !name.empty() && name.front() == '.';
}

bool hasExtension(const fs::path& entry, std::string_view extension) {
  std::string ext = utf8(entry.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == extension;
}

// Names of the visible sub-folders of `folder`, in file-system order.
std::vector<std::string> visibleFolders(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // increment() sets error anew, so a failed is_directory() skips only its entry, while a failure
  // to open or advance ends the loop with the names found so far. A missing folder gives an empty
  // list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (!isHidden(it->path()) && it->is_directory(error)) {
      names.push_back(utf8(it->path().filename()));
    }
  }
  return names;
}

// A free name beside `file` for keeping its damaged contents: "<name>.xml.uszkodzony", then
// "<name>.xml.uszkodzony2", ... so an earlier damaged copy is never overwritten.
fs::path damagedCopyPath(const fs::path& file) {
  fs::path candidate = file;
  candidate += ".uszkodzony";
  for (int n = 2; fs::exists(candidate); ++n) {
    candidate = file;
    candidate += ".uszkodzony" + std::to_string(n);
  }
  return candidate;
}

// Replaces a student file that does not load by the empty document, keeping the damaged bytes.
void repairDamagedStudent(const fs::path& file, Rozmowa& rozmowa) {
  const std::string fileName = utf8(file.filename());
  const std::string caption = "Odczyt pliku";
  std::string damaged;
  std::string empty;
  if (!readWholeFile(file, damaged)) {
    rozmowa.message("Plik ucznia " + fileName + " uległ uszkodzeniu i nie daje się odczytać.",
                    caption, Icon::Warning);
    return;
  }
  // Both files are read before anything is written, so a missing template leaves the student file
  // as it was.
  if (!readWholeFile(underDataRoot(kSzablony) / fsPath(kPusteSwiadectwo), empty)) {
    rozmowa.message("Plik ucznia " + fileName +
                        " uległ uszkodzeniu. Nie można go naprawić, bo brakuje pustego "
                        "dokumentu szablony/" +
                        std::string(kPusteSwiadectwo) + ".",
                    caption, Icon::Warning);
    return;
  }
  const fs::path copy = damagedCopyPath(file);
  // The copy goes first: once the student file is overwritten, this is the only place these
  // functions keep its old bytes.
  if (Status kept = writeFileAtomically(copy, damaged); !kept) {
    rozmowa.message("Plik ucznia " + fileName +
                        " uległ uszkodzeniu. Nie zmieniono go, bo nie można zachować jego "
                        "kopii: " +
                        kept.error(),
                    caption, Icon::Warning);
    return;
  }
  if (Status replaced = writeFileAtomically(file, empty); !replaced) {
    rozmowa.message("Plik ucznia " + fileName + " uległ uszkodzeniu. " + replaced.error(), caption,
                    Icon::Warning);
    return;
  }
  rozmowa.message("Plik ucznia " + fileName +
                      " uległ uszkodzeniu. Utworzono nowy, pusty plik. Uszkodzony plik "
                      "zachowano jako " +
                      utf8(copy.filename()) + ".",
                  caption, Icon::Warning);
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// One ending field: its path, the two values it may hold besides empty, and what replaces anything
// else. The replacement has to be one of the two accepted values, or each run would rewrite a
// field already repaired.
struct Ending {
  std::string_view path;
  std::string_view accepted1;
  std::string_view accepted2;
  std::string_view replacement;
};

constexpr Ending kEndings[] = {
    {pola::kAluby, "a", "y", "y"},        {pola::kAlubkreska, "a", "-", "-"},
    {pola::kKalubkreska, "ka", "-", "-"}, {pola::kKreskalubnie, "-", "nie", "-"},
    {pola::kIlube, "i", "ę", "ę"},
};

bool accepted(const Ending& ending, std::string_view value) {
  return value.empty() || value == ending.accepted1 || value == ending.accepted2;
}

// 1 when every ending field holds an accepted value or was given its replacement, -1 when a
// write did not take.
int repairEndingFields(TXMLParser& document) {
  int result = 1;
  for (const Ending& ending : kEndings) {
    if (accepted(ending, trimmed(document.readField(ending.path)))) {
      continue;
    }
    document.writeField(ending.path, ending.replacement);
    // Reading back shows whether the write took. A failure is remembered but the loop goes on, so
    // the remaining fields still get repaired.
    if (trimmed(document.readField(ending.path)) != ending.replacement) {
      result = -1;
    }
  }
  return result;
}

// `text` as a document with its ending fields repaired, serialized into `repaired`: the result
// repairEndingFields gives, or nullopt when `text` does not load or the repaired document would
// not read back.
std::optional<int> repairedText(std::string_view text, std::string& repaired) {
  TXMLParser document;
  if (!document.loadFromMemory(text)) {
    return std::nullopt;
  }
  const int result = repairEndingFields(document);
  // The document is serialized even when the result is -1, which lets a caller keep the fields
  // that were repaired.
  if (!document.serializeChecked(repaired)) {
    return std::nullopt;
  }
  return result;
}

bool isTagEnd(char c) {
  return c == '>' || c == '/';
}

// Whether the text of a document plainly needs no ending repair: every element named as an
// ending field is empty or holds an accepted value, found by a scan of the text. Whatever the scan
// cannot be sure of (an encoding other than UTF-8, namespaces, comments, sections or entities,
// attributes on a field, a field holding markup) answers false, and the document is parsed.
bool endingsPlainlyInOrder(std::string_view text) {
  // A null byte betrays text such as UTF-16, where the byte search below would miss the names. The
  // "<!" opens comments, CDATA sections and a DOCTYPE, in which a match might not be an element.
  if (text.find('\0') != std::string_view::npos || text.find("<!") != std::string_view::npos ||
      text.find("xmlns") != std::string_view::npos) {
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  if (text.starts_with("<?xml")) {
    std::string declaration(text.substr(0, text.find("?>")));
    std::transform(declaration.begin(), declaration.end(), declaration.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (declaration.find("encoding") != std::string::npos &&
        declaration.find("utf-8") == std::string::npos) {
      return false;
    }
  }
  for (const Ending& ending : kEndings) {
    // The last path step is the element name. A path without a slash works too: npos + 1 wraps to
    // 0 and keeps all of it.
    const std::string_view name = ending.path.substr(ending.path.rfind('/') + 1);
    for (std::size_t at = text.find(name); at != std::string_view::npos;
         at = text.find(name, at + name.size())) {
      const std::size_t after = at + name.size();
      if (at == 0 || after >= text.size()) {
        return false;
      }
      const char before = text[at - 1];
      const char next = text[after];
      // A match counts as an element only when the name is whole: "<" or a prefix colon before it,
      // and a tag end or whitespace after it. For a name ab, "<abc" and "</ab" are passed over.
      if ((before != '<' && before != ':') ||
          !(isTagEnd(next) || next == ' ' || next == '\t' || next == '\r' || next == '\n')) {
        continue;  // another name, a closing tag or text
      }
      if (before == ':' || !isTagEnd(next)) {
        return false;
      }
      if (next == '/') {
        continue;  // <name/>
      }
      const std::size_t close = text.find('<', after);
      // The next "<" must begin a closing tag; a child element there means the value is more than
      // plain text. substr() cannot throw, as close + 1 is at most the text's size.
      if (close == std::string_view::npos || text.substr(close + 1, 1) != "/") {
        return false;
      }
      // In "<ab>y</ab>" after is 3 and close is 5, so the value is the one character at 4. An
      // entity could stand for an accepted value, which only parsing can tell.
      const std::string_view value = text.substr(after + 1, close - after - 1);
      if (value.find('&') != std::string_view::npos || !accepted(ending, trimmed(value))) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

fs::path TFileFunctions::SciezkaUcznia(std::string_view unit, std::string_view klasa,
                                       std::string_view name) {
  return classFolder(unit, klasa) / fsPath(name);
}

std::string TFileFunctions::RodzajSzkolyJednostki(std::string_view unit) {
  return readUnitSettings(unit).rodzajSzkoly;
}

bool TFileFunctions::AutoPromocjaJednostki(std::string_view unit) {
  return readUnitSettings(unit).autoPromocja;
}

bool TFileFunctions::TylkoNoweWzoryJednostki(std::string_view unit) {
  return readUnitSettings(unit).tylkoNoweWzory;
}

void TFileFunctions::ListujJednostki(std::vector<std::string>& names,
                                     std::vector<std::string>* kinds) {
  names = visibleFolders(underDataRoot(kSwiadectwa));
  if (kinds != nullptr) {
    kinds->clear();
    for (const std::string& unit : names) {
      kinds->push_back(RodzajSzkolyJednostki(unit));
    }
  }
}

std::vector<std::string> TFileFunctions::ListujKlasy(std::string_view unit) {
  std::vector<std::string> names = visibleFolders(unitFolder(unit));
  sortPolish(names);
  return names;
}

std::vector<std::string> TFileFunctions::ListujUczniow(std::string_view unit,
                                                       std::string_view klasa, Rozmowa& rozmowa) {
  std::vector<std::string> names;
  std::string bytes;
  std::error_code error;
  for (fs::directory_iterator it(classFolder(unit, klasa), error), end; !error && it != end;
       it.increment(error)) {
    const fs::path& file = it->path();
    // A damaged copy made during this loop has the extension ".uszkodzony" or a numbered form of
    // it, so it is not taken for a student even if the iterator meets it.
    if (isHidden(file) || !hasExtension(file, ".xml") || it->is_directory(error)) {
      continue;
    }
    // The listing needs only the verdict, not the document.
    if (!readWholeFile(file, bytes) || !TXMLParser::loadable(bytes)) {
      repairDamagedStudent(file, rozmowa);
    }
    // The name is listed after a repair too, even one that failed, so a listed file may still be
    // unreadable.
    names.push_back(utf8(file.filename()));
  }
  sortPolish(names);
  return names;
}

// Stops at the first class with a student. The classes visited until then go through
// ListujUczniow(), so this question can also repair damaged files and show messages.
bool TFileFunctions::CzyJestUczen(Rozmowa& rozmowa) {
  std::vector<std::string> units;
  ListujJednostki(units);
  for (const std::string& unit : units) {
    for (const std::string& klasa : ListujKlasy(unit)) {
      if (!ListujUczniow(unit, klasa, rozmowa).empty()) {
        return true;
      }
    }
  }
  return false;
}

Status TFileFunctions::ZapewnijKlase(std::string_view unit, std::string& klasa) {
  // The caller's string changes before the folder is made, so it holds the cleaned name even on
  // failure. create_directories() treats an existing folder as success.
  klasa = PoprawNazwe(klasa);
  const fs::path folder = classFolder(unit, klasa);
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    return Status::failure("Nie można utworzyć folderu klasy " + utf8(folder) + ": " +
                           error.message());
  }
  return Status::ok();
}

int TFileFunctions::NaprawKoncowki(const fs::path& studentFile) {
  TXMLParser document;
  if (!document.load(studentFile)) {
    return -1;
  }
  const int result = repairEndingFields(document);
  if (!document.save(studentFile)) {
    return -1;
  }
  return result;
}

int TFileFunctions::NaprawKoncowki(const fs::path& studentFile, DurableBatch& batch) {
  std::string bytes;
  if (!readWholeFile(studentFile, bytes)) {
    return -1;
  }
  return NaprawKoncowki(studentFile, bytes, batch);
}

int TFileFunctions::NaprawKoncowki(const fs::path& studentFile, std::string_view text,
                                   DurableBatch& batch) {
  if (endingsPlainlyInOrder(text)) {
    return 1;
  }
  std::string repaired;
  const std::optional<int> result = repairedText(text, repaired);
  if (!result || !batch.stage(studentFile, repaired)) {
    return -1;
  }
  return *result;
}

int TFileFunctions::NaprawKoncowkiWTekscie(std::string& text) {
  if (endingsPlainlyInOrder(text)) {
    return 1;
  }
  std::string repaired;
  const std::optional<int> result = repairedText(text, repaired);
  if (!result) {
    return -1;
  }
  text = std::move(repaired);
  return *result;
}

Status TFileFunctions::KonwertujDoUtf8(const fs::path& source, const fs::path& target) {
  std::error_code error;
  // The old target is removed first so that a failed read does not leave a stale result behind;
  // source and target must therefore be different files. A target that does not exist is no error.
  fs::remove(target, error);
  std::string bytes;
  if (!readWholeFile(source, bytes)) {
    return Status::failure("Nie można odczytać pliku " + utf8(source) + ".");
  }
  std::string text = cp1250ToUtf8(bytes);
  static constexpr std::string_view kOld = "windows-1250";
  static constexpr std::string_view kNew = "utf-8";
  // The name is replaced everywhere in the text, so that a declared encoding matches the converted
  // bytes. Each search resumes just after the 5 characters written.
  for (std::size_t at = text.find(kOld); at != std::string::npos;
       at = text.find(kOld, at + kNew.size())) {
    text.replace(at, kOld.size(), kNew);
  }
  return writeFileAtomically(target, text);
}

std::string TFileFunctions::PoprawNazwe(std::string_view name) {
  // Replaced one for one, so the length stays but different names can meet: "1/a" and "1:a" both
  // become "1_a". Polish letters survive the byte-wise loop, since the bytes of multi-byte UTF-8
  // characters are never ASCII.
  static constexpr std::string_view kForbidden = "\"&'*./:<>?\\|";
  std::string cleaned(name);
  for (char& c : cleaned) {
    if (kForbidden.find(c) != std::string_view::npos) {
      c = '_';
    }
  }
  return cleaned;
}

Status TFileFunctions::UstawStronyIE(std::string_view margin) {
  return writePageSetupMargins(margin);
}

// Gives 0.0 for anything that is not a number, so the caller cannot tell "0" from bad input. Units
// are cut out wherever they stand and are not converted: "12.5mm" and "12.5 pt" both give 12.5.
double TFileFunctions::LiczbaZDlugosci(std::string_view value) {
  std::string text(value);
  for (std::string_view unit : {"pt", "mm", "px"}) {
    for (std::size_t at = text.find(unit); at != std::string::npos; at = text.find(unit, at)) {
      text.erase(at, unit.size());
    }
  }
  text = trimmed(text);
  if (text.empty()) {
    return 0.0;
  }
  double number = 0.0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (*first == '+') {
    ++first;
  }
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole text must be used up: "1,5" stops at the comma and gives 0.0. from_chars() ignores
  // the locale, so the decimal sign is always a point.
  if (error != std::errc() || end != last) {
    return 0.0;
  }
  return number;
}

bool TFileFunctions::CzytajUstawienie(std::string_view section, std::string_view key) {
  return readSettingBool(section, key, false);
}

Status TFileFunctions::ZapiszUstawienie(std::string_view section, std::string_view key,
                                        bool value) {
  return writeSettingBool(section, key, value);
}

}  // namespace cenzurka
