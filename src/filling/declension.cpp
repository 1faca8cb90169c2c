/*
 * Keeps place names with their locatives in an INI file and puts the locatives into student
 * documents. DeclensionTable is a copy in memory: load reads the file, lookups and changes go
 * through entryOf, and nothing reaches the disk before save. In the bulk run bulkDeclensionRows
 * gathers the names, saveDeclensionRows stores the rows, and declineAllDocuments loads the table
 * anew to rewrite the documents, so the rows must be saved first. Both walks over the documents
 * share forEachUnitsDocuments, whose callers show the wait window beforehand.
 */
#include "filling/declension.h"

#include <algorithm>
#include <set>

#include "store/rozmowa.h"
#include "filling/we_rule.h"
#include "store/durable_batch.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

constexpr std::string_view kProszeCzekac = "Proszę czekać";
constexpr std::string_view kPlaceFields[] = {kMiejscowoscUrodzenia, kMiejscowoscJednostki};

// A key as the INI file keeps it: surrounding spaces are not part of it.
std::string_view trimmed(std::string_view text) {
  // The result is a view into the caller's text and must not outlive it; text made only of spaces
  // and tabs ends up empty.
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// Every student document of every class of every unit, a unit at a time.
template <typename Visit>
void forEachUnitsDocuments(Rozmowa& rozmowa, Visit visit) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  WaitWindow& wait = rozmowa.waitWindow();
  // Progress counts units, not students: with 3 units the bar moves 3 times, however many
  // documents each holds.
  wait.SetWaitMaxima(static_cast<int>(units.size()), 0);
  wait.ResetWaitProgress();
  for (const std::string& unit : units) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      for (const std::string& student : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
        visit(TFileFunctions::SciezkaUcznia(unit, klasa, student));
      }
    }
    wait.StepWaitProgress();
  }
}

}  // namespace

DeclensionTable DeclensionTable::load() {
  DeclensionTable table;
  const IniFile ini(underDataRoot(kOdmianaIni));
  for (const std::string& key : ini.keys(kOdmianySection)) {
    table.entries_.push_back({key, ini.read(kOdmianySection, key)});
  }
  return table;
}

// The pointer leads into entries_, so it holds only until set appends an entry. A blank name gives
// null, as an unknown one does.
const DeclensionEntry* DeclensionTable::entryOf(std::string_view name) const {
  const std::string upper = upperPolish(trimmed(name));
  if (upper.empty()) {
    return nullptr;
  }
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const DeclensionEntry& e) {
    return upperPolish(e.name) == upper;
  });
  return found == entries_.end() ? nullptr : &*found;
}

std::string DeclensionTable::locativeOf(std::string_view name) const {
  const DeclensionEntry* entry = entryOf(name);
  return entry == nullptr ? std::string() : entry->locative;
}

std::string DeclensionTable::nominativeOf(std::string_view stored) const {
  if (stored.empty() || entryOf(stored) == nullptr) {
    return {};
  }
  for (const DeclensionEntry& entry : entries_) {
    // File order decides. With "Nowa Wola=Nowej Woli" before "Wola=Woli", the stored name "Wola"
    // gives "Nowa Wola", because the first line already contains it.
    if ((entry.name + "=" + entry.locative).find(stored) != std::string::npos) {
      return entry.name;
    }
  }
  return {};
}

bool DeclensionTable::contains(std::string_view name) const {
  return entryOf(name) != nullptr;
}

void DeclensionTable::set(std::string_view name, std::string_view locative) {
  if (const DeclensionEntry* entry = entryOf(name); entry != nullptr) {
    // entryOf gives a const pointer, so its distance from the start of the vector serves as the
    // index of the entry to change.
    entries_[static_cast<std::size_t>(entry - entries_.data())].locative = trimmed(locative);
    return;
  }
  if (!trimmed(name).empty()) {
    entries_.push_back({std::string(trimmed(name)), std::string(trimmed(locative))});
  }
}

Status DeclensionTable::save() const {
  // The entries are written over the file's present contents, so a key that the table does not
  // hold is not removed here.
  IniFile ini(underDataRoot(kOdmianaIni));
  for (const DeclensionEntry& entry : entries_) {
    ini.write(kOdmianySection, entry.name, entry.locative);
  }
  return ini.save();
}

std::string locativeOf(std::string_view name) {
  return DeclensionTable::load().locativeOf(name);
}

std::string nominativeOf(std::string_view stored) {
  return DeclensionTable::load().nominativeOf(stored);
}

std::vector<DeclensionRow> bulkDeclensionRows(Rozmowa& rozmowa) {
  const IniFile ini(underDataRoot(kOdmianaIni));
  const std::vector<std::string> keys = ini.keys(kOdmianySection);
  // This set tells letter case apart, unlike the table's own lookup: "WROCŁAW" in a document is
  // listed even when the table has "Wrocław".
  const std::set<std::string> exactKeys(keys.begin(), keys.end());

  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindow(std::string(kProszeCzekac), 1, 0, 0);
  WaitWindowGuard guard(wait);

  std::vector<DeclensionRow> rows;
  std::set<std::string> listed;
  forEachUnitsDocuments(rozmowa, [&](const std::filesystem::path& file) {
    TXMLParser document;
    if (!document.load(file)) {
      return;
    }
    for (const std::string_view path : kPlaceFields) {
      // The filling view stores "e Wrocławiu" for "we Wrocławiu": the place is "Wrocławiu".
      const std::string name(withoutWePrefix(document.readField(path)));
      // The insert succeeds only the first time, so a place shared by many documents, or by both
      // fields of one, gives a single row.
      if (!name.empty() && !exactKeys.contains(name) && listed.insert(name).second) {
        rows.push_back({name, name});
      }
    }
  });
  wait.SetWaitMaxima(static_cast<int>(keys.size()), 0);
  wait.ResetWaitProgress();
  // The table's entries must follow the new names. When the rows are saved in order, a "WROCŁAW"
  // row first overwrites the locative of the entry "Wrocław", and that entry's own later row puts
  // "Wrocławiu" back.
  for (const std::string& key : keys) {
    rows.push_back({key, ini.read(kOdmianySection, key)});
    wait.StepWaitProgress();
  }
  return rows;
}

Status saveDeclensionRows(const std::vector<DeclensionRow>& rows, Rozmowa& rozmowa) {
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindow(std::string(kProszeCzekac), 1, static_cast<int>(rows.size()), 0);
  WaitWindowGuard guard(wait);
  DeclensionTable table = DeclensionTable::load();
  for (const DeclensionRow& row : rows) {
    if (!trimmed(row.name).empty()) {
      // An empty locative must not enter the table: declineAllDocuments would find the name there
      // and write the empty text into the documents.
      table.set(row.name, trimmed(row.locative).empty() ? row.name : row.locative);
    }
    wait.StepWaitProgress();
  }
  Status saved = table.save();
  if (!saved) {
    rozmowa.message(saved.error(), "Błąd zapisu", Icon::Error);
  }
  return saved;
}

Status declineAllDocuments(Rozmowa& rozmowa, DeclensionRewrite* counted) {
  const DeclensionTable table = DeclensionTable::load();
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindow(std::string(kProszeCzekac), 1, 0, 0);
  WaitWindowGuard guard(wait);

  DeclensionRewrite result;
  std::vector<std::string> failures;
  // Saves are gathered in one batch and committed after the walk. Failures are collected as text,
  // so one document that cannot be saved does not stop the others.
  DurableBatch batch;
  forEachUnitsDocuments(rozmowa, [&](const std::filesystem::path& file) {
    TXMLParser document;
    if (!document.load(file)) {
      return;
    }
    if (document.locked()) {
      ++result.locked;
      return;
    }
    bool changed = false;
    for (const std::string_view path : kPlaceFields) {
      const std::string stored = document.readField(path);
      // The name is a view into `stored`, which therefore has to stay unchanged until the end of
      // this pass.
      const std::string_view name = withoutWePrefix(stored);
      // A name the table does not know keeps its text rather than being emptied.
      if (name.empty() || !table.contains(name)) {
        // This also protects a field that is already declined: after "Wrocław" has become
        // "Wrocławiu", a second run does not find "Wrocławiu" among the names, unless it was
        // entered as one, and leaves it.
        continue;
      }
      std::string locative = table.locativeOf(name);
      // A place printed after "we" keeps its "e " where the new form still needs it.
      if (name.size() != stored.size()) {
        // The lengths differ only when a prefix was cut off. Only then is the rule applied, so a
        // place stored without the prefix gets the plain locative.
        locative = applyWeRule(locative).text;
      }
      if (locative != stored) {
        document.writeField(path, locative);
        changed = true;
      }
    }
    if (!changed) {
      // A document whose fields already hold the right text is not written and not counted as
      // saved.
      return;
    }
    if (Status saved = document.save(file, batch); saved) {
      ++result.saved;
    } else {
      failures.push_back(saved.error());
    }
  });
  if (Status committed = batch.commit(); !committed) {
    failures.push_back(committed.error());
  }
  // The counts are handed over before the failures are looked at, so the caller gets them in
  // either case.
  if (counted != nullptr) {
    *counted = result;
  }
  if (failures.empty()) {
    return Status::ok();
  }
  std::string text = "Nie wszystkim uczniom zapisano odmianę nazw miejscowości:";
  for (const std::string& failure : failures) {
    text += "\n" + failure;
  }
  rozmowa.message(text, "Błąd zapisu", Icon::Warning);
  return Status::failure(text);
}

}  // namespace cenzurka
