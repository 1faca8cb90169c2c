/*
 * Keeps groups of phrases in semicolon-separated files in the Windows-1250 encoding, one file per
 * group, and works on them in memory as UTF-8. Nothing is held between calls: an edit loads the
 * whole group, changes its records and writes the whole file back. phraseForStorage and
 * phraseLineItems belong together, since the first removes the separators and open quotes that
 * would mislead the second. Deleting only blanks a record's text, and save then leaves the record
 * out. Migration and merging bring older and restored files into the same form.
 */
#include "filling/phrases.h"

#include <algorithm>
#include <system_error>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/typography.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFrazy = "frazy";
constexpr std::string_view kFrazyIni = "frazy.ini";

bool isQuote(char c) {
  return c == '\'' || c == '"';
}

// Follows the Unix custom that a leading dot hides a file.
bool isHidden(const fs::path& path) {
  const std::string name = utf8(path.filename());
  return name.empty() || name.front() == '.';
}

// Regular, visible files of the folder with the extension (compared without regard to case).
std::vector<fs::path> filesWithExtension(const fs::path& folder, std::string_view extension) {
  std::vector<fs::path> files;
  std::error_code error;
  // The error-code forms end the loop instead of throwing, so a missing folder gives an empty
  // list.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    std::error_code typeError;
    if (isHidden(file) || !it->is_regular_file(typeError)) {
      continue;
    }
    std::string ext = utf8(file.extension());
    // The file's extension is lowered but `extension` is not, so callers must pass it in lower
    // case. The parameter is unsigned because std::tolower does not accept negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == extension) {
      files.push_back(file);
    }
  }
  // A directory is read in no particular order; sorting makes every run handle the files in the
  // same one.
  std::sort(files.begin(), files.end());
  return files;
}

// The lines are views into `text`, so the caller must keep that string alive while using them.
// "a\r\nb\r\n" gives "a" and "b": the closing line break adds no empty line.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back(line);
    if (end == std::string_view::npos) {
      break;
    }
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The search goes on after the inserted text, so a replacement that contains `from` cannot loop
// forever. `from` must not be empty.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

Status removeFile(const fs::path& file) {
  std::error_code error;
  // A file that is already gone is no error for fs::remove, so it counts as success.
  fs::remove(file, error);
  if (error) {
    return Status::failure("Nie można usunąć pliku " + utf8(file) + ": " + error.message());
  }
  return Status::ok();
}

Status renameFile(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::rename(from, to, error);
  if (error) {
    return Status::failure("Nie można zmienić nazwy pliku " + utf8(from) + ": " + error.message());
  }
  return Status::ok();
}

Status ensureFolder(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error) && !fs::create_directories(folder, error)) {
    return Status::failure("Nie można utworzyć folderu " + utf8(folder) + ": " + error.message());
  }
  return Status::ok();
}

// Keeps the first failure of a run that goes on after it.
void keepFirst(Status& first, Status next) {
  // A Status is true on success, so only the first failure after a run of successes is stored.
  if (first && !next) {
    first = std::move(next);
  }
}

}  // namespace

// Example: the line "a;b"; c; with the quotes in place gives two items, "a;b" still in its quotes
// and c. Spaces before an item are dropped, those after it stay.
std::vector<std::string> phraseLineItems(std::string_view line) {
  std::vector<std::string> items;
  std::size_t at = 0;
  while (at <= line.size()) {
    while (at < line.size() && line[at] == ' ') {
      ++at;
    }
    std::string item;
    while (at < line.size() && line[at] != ';') {
      if (isQuote(line[at])) {
        // A quoted part is copied whole, quotes included, so a semicolon inside it does not end
        // the item. With no closing quote the rest of the line is taken: it's;x is one item.
        const std::size_t close = line.find(line[at], at + 1);
        const std::size_t end = close == std::string_view::npos ? line.size() : close + 1;
        item.append(line.substr(at, end - at));
        at = end;
      } else {
        item += line[at++];
      }
    }
    // Empty items vanish instead of holding their place, so a;;b gives two items and parse, which
    // wants three, skips such a line.
    if (!item.empty()) {
      items.push_back(std::move(item));
    }
    // Steps over the semicolon. At the end of the line it moves past the size, which ends the
    // outer loop.
    ++at;
  }
  return items;
}

std::string phraseForStorage(std::string_view text) {
  std::string phrase(text);
  // The pair goes first, so a Windows line break becomes one space and not two.
  replaceAll(phrase, "\r\n", " ");
  std::replace(phrase.begin(), phrase.end(), '\r', ' ');
  std::replace(phrase.begin(), phrase.end(), '\n', ' ');
  // The semicolon separates items in the file, so it cannot stay in a phrase.
  std::replace(phrase.begin(), phrase.end(), ';', ',');
  const std::size_t first = phrase.find_first_not_of(' ');
  phrase.erase(0, first == std::string::npos ? phrase.size() : first);
  // When nothing but spaces was given, the search finds nothing, npos + 1 wraps to 0 and the
  // phrase stays empty.
  phrase.erase(phrase.find_last_not_of(' ') + 1);
  std::string stored;
  for (std::size_t at = 0; at < phrase.size(); ++at) {
    if (!isQuote(phrase[at])) {
      stored += phrase[at];
      continue;
    }
    // A quote with a partner is kept along with all that lies between them. A lone one would make
    // phraseLineItems swallow the separator after it, so it becomes a typographic mark: it's is
    // stored as it’s.
    const std::size_t close = phrase.find(phrase[at], at + 1);
    if (close == std::string::npos) {
      stored += phrase[at] == '\'' ? "’" : "”";
    } else {
      stored.append(phrase, at, close + 1 - at);
      // The loop's own step then moves past the closing quote.
      at = close;
    }
  }
  return stored;
}

TCsvFrazy TCsvFrazy::parse(std::string_view bytes) {
  TCsvFrazy group;
  // Held in a named variable because the line views below point into it.
  const std::string text = cp1250ToUtf8(bytes);
  for (const std::string_view line : splitLines(text)) {
    std::vector<std::string> items = phraseLineItems(line);
    // Text, tone and class levels, in that order. A line with any other number of items is left
    // out of the group.
    if (items.size() == 3) {
      group.records.push_back({std::move(items[0]), std::move(items[1]), std::move(items[2])});
    }
  }
  return group;
}

// A missing or unreadable file gives an empty group, which lets addPhrase start a new group in the
// same way as it extends one.
TCsvFrazy TCsvFrazy::load(const fs::path& file) {
  std::string bytes;
  std::error_code error;
  if (!fs::exists(file, error) || !readWholeFile(file, bytes)) {
    return {};
  }
  return parse(bytes);
}

// Compares whole texts exactly and returns the first match, or -1. A caller looking for a phrase
// must pass it as it is stored.
int TCsvFrazy::find(std::string_view text) const {
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (records[i].text == text) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

Status TCsvFrazy::save(const fs::path& file) const {
  // An item read from a damaged line (its quote never closed and took the rest of the line) would
  // read back as another item, longer on every save: it is written in its storable form.
  const auto item = [](const std::string& value) {
    // The item is read back together with its separator. it's; comes back as it's; with the
    // semicolon inside, which differs from the value, so it’s is written instead.
    const std::vector<std::string> read = phraseLineItems(value + ";");
    return read.size() == 1 && read.front() == value ? value : phraseForStorage(value);
  };
  std::string text;
  for (const TFraza& record : records) {
    // This is where a record blanked by deletePhrase disappears.
    if (!record.text.empty()) {
      text +=
          item(record.text) + ";" + item(record.tone) + ";" + item(record.classLevels) + ";\r\n";
    }
  }
  return writeFileAtomically(file, utf8ToCp1250(text));
}

fs::path phrasesFolder() {
  return underDataRoot(kFrazy);
}

// The file name comes from the corrected group name, so two names that correct to the same text
// mean the same group.
fs::path groupFile(std::string_view group) {
  return phrasesFolder() / fsPath(TFileFunctions::PoprawNazwe(group) + ".csv");
}

std::vector<std::string> listGroups() {
  std::vector<std::string> groups;
  for (const fs::path& file : filesWithExtension(phrasesFolder(), ".csv")) {
    groups.push_back(utf8(file.stem()));
  }
  sortPolish(groups);
  return groups;
}

TCsvFrazy loadGroup(std::string_view group) {
  return TCsvFrazy::load(groupFile(group));
}

Status addPhrase(std::string_view group, std::string_view phrase, std::string_view classLevels,
                 std::string_view tone) {
  const std::string stored = phraseForStorage(phrase);
  // Tested in the stored form, so a phrase of only spaces or line breaks is refused too.
  if (stored.empty()) {
    return Status::failure("Nowa fraza nie może być pusta.");
  }
  // Without this check the file name would be just the extension.
  if (TFileFunctions::PoprawNazwe(group).empty()) {
    return Status::failure("Nazwa grupy frazy nie może być pusta.");
  }
  if (Status made = ensureFolder(phrasesFolder()); !made) {
    return made;
  }
  TCsvFrazy frazy = loadGroup(group);
  // Appended without looking for an equal phrase, so a group can hold the same text twice.
  frazy.records.push_back({stored, std::string(tone), std::string(classLevels)});
  return frazy.save(groupFile(group));
}

Status editPhrase(std::string_view oldGroup, std::string_view oldPhrase,
                  std::string_view newClassLevels, std::string_view newTone,
                  std::string_view newPhrase, std::string_view newGroup) {
  const std::string stored = phraseForStorage(newPhrase);
  if (stored.empty()) {
    return Status::failure("Nowa fraza nie może być pusta.");
  }
  // Files are compared, not names, so a spelling that leads to the same file is edited in place
  // and keeps its position in the group.
  if (groupFile(oldGroup) != groupFile(newGroup)) {
    // Added first: a failure leaves the phrase in both groups rather than in none.
    if (Status added = addPhrase(newGroup, stored, newClassLevels, newTone); !added) {
      return added;
    }
    return deletePhrase(oldGroup, oldPhrase);
  }
  TCsvFrazy frazy = loadGroup(oldGroup);
  const int found = frazy.find(oldPhrase);
  // An unknown phrase is not an error: nothing is written and the call succeeds.
  if (found < 0) {
    return Status::ok();
  }
  frazy.records[static_cast<std::size_t>(found)] = {stored, std::string(newTone),
                                                    std::string(newClassLevels)};
  return frazy.save(groupFile(oldGroup));
}

Status deletePhrase(std::string_view group, std::string_view phrase, bool* deleted) {
  TCsvFrazy frazy = loadGroup(group);
  const int found = frazy.find(phrase);
  // Set before the early return, so the caller learns that nothing was found even though the
  // status is ok.
  if (deleted != nullptr) {
    *deleted = found >= 0;
  }
  if (found < 0) {
    return Status::ok();
  }
  frazy.records[static_cast<std::size_t>(found)].text.clear();
  // The file stays even when this was its last phrase; tidyGroups removes such files.
  return frazy.save(groupFile(group));
}

Status tidyGroups() {
  Status result = Status::ok();
  for (const fs::path& file : filesWithExtension(phrasesFolder(), ".csv")) {
    if (TCsvFrazy::load(file).records.empty()) {
      keepFirst(result, removeFile(file));
    }
  }
  return result;
}

Status migrateOldPhraseFormats() {
  const fs::path folder = phrasesFolder();
  Status result = Status::ok();
  std::error_code error;
  // The old ini file is read only while the phrases folder does not exist. Creating the folder
  // closes this step for later runs.
  if (!fs::is_directory(folder, error)) {
    if (Status made = ensureFolder(folder); !made) {
      return made;
    }
    const IniFile old(underDataRoot(kFrazyIni));
    for (const std::string& section : old.sections()) {
      std::string text;
      for (const std::string& key : old.keys(section)) {
        text += old.read(section, key) + "\r\n";
      }
      // Each section becomes a text file with one phrase per line, which the loop below turns into
      // a group in the same run.
      const fs::path txt = folder / fsPath(TFileFunctions::PoprawNazwe(section) + ".txt");
      keepFirst(result, writeFileAtomically(txt, utf8ToCp1250(text)));
    }
  }
  for (const fs::path& txt : filesWithExtension(folder, ".txt")) {
    std::string bytes;
    if (!readWholeFile(txt, bytes)) {
      keepFirst(result, Status::failure("Nie można odczytać pliku " + utf8(txt) + "."));
      continue;
    }
    fs::path csv = txt;
    csv.replace_extension(".csv");
    // An existing group of the same name keeps its phrases; the old ones are added to them.
    TCsvFrazy frazy = TCsvFrazy::load(csv);
    const std::string text = cp1250ToUtf8(bytes);
    for (const std::string_view line : splitLines(text)) {
      std::string phrase(line);
      // Keeps a semicolon in an old phrase from adding a fourth item to its line. Open quotes are
      // dealt with in save.
      std::replace(phrase.begin(), phrase.end(), ';', ',');
      if (!phrase.empty()) {
        frazy.records.push_back({phrase, std::string(kToneGood), std::string(kClassAll)});
      }
    }
    Status saved = frazy.save(csv);
    // The old file goes only once its phrases are safely written, so a failed save leaves it for
    // another run.
    if (saved) {
      saved = removeFile(txt);
    }
    keepFirst(result, std::move(saved));
  }
  return result;
}

Status mergeRestoredPhrases() {
  Status result = Status::ok();
  for (const fs::path& restored : filesWithExtension(phrasesFolder(), ".cs_")) {
    fs::path csv = restored;
    csv.replace_extension(".csv");
    std::error_code error;
    // With no current group there is nothing to merge, and the restored file simply takes its
    // place.
    if (!fs::exists(csv, error)) {
      keepFirst(result, renameFile(restored, csv));
      continue;
    }
    TCsvFrazy current = TCsvFrazy::load(csv);
    const TCsvFrazy incoming = TCsvFrazy::load(restored);
    for (const TFraza& record : incoming.records) {
      // The same phrase may be present without spaces after its full stops: "Czyta. Pisze." is
      // also looked for as "Czyta.Pisze.".
      std::string joined = record.text;
      replaceAll(joined, ". ", ".");
      const int same = current.find(record.text);
      const int withoutSpace = current.find(joined);
      // The form without spaces is preferred when both are present. The restored record then
      // replaces the found one whole, with its text, tone and class levels.
      const int found = withoutSpace >= 0 ? withoutSpace : same;
      if (found < 0) {
        current.records.push_back(record);
      } else {
        current.records[static_cast<std::size_t>(found)] = record;
      }
    }
    Status saved = current.save(csv);
    if (saved) {
      saved = removeFile(restored);
    }
    keepFirst(result, std::move(saved));
  }
  return result;
}

std::string phraseForInsertion(std::string_view text, bool removeUczen) {
  std::string phrase(text);
  if (removeUczen) {
    // The first occurrence of each form is cut out, wherever in the phrase it stands. "Uczeń
    // czyta" becomes "czyta" and, with the capital restored below, "Czyta".
    for (const std::string_view word : {std::string_view("uczeń "), std::string_view("Uczeń ")}) {
      if (const std::size_t at = phrase.find(word); at != std::string::npos) {
        phrase.erase(at, word.size());
      }
    }
    if (!phrase.empty()) {
      std::size_t length = 1;
      const auto lead = static_cast<unsigned char>(phrase[0]);
      // The lead byte of a UTF-8 character tells its length: "ś" starts with C5, so two bytes are
      // raised to upper case together.
      if (lead >= 0xC0) {
        length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      }
      // Guards against a phrase that ends in the middle of its first character.
      length = std::min(length, phrase.size());
      phrase.replace(0, length, upperPolish(std::string_view(phrase).substr(0, length)));
    }
  }
  return typographyForPhrase(phrase);
}

}  // namespace cenzurka
