/*
 * Swaps restored folders and files into the data root so that an interrupted run can later be
 * undone or completed. swapIntoPlace writes a marker listing the items, renames each live item
 * aside and its replacement in, then rewrites the marker as complete; that second write decides
 * the outcome. Before it, rollBack undoes the renames; after it, finish does the closing work and
 * drops the old items. recoverSwap reads the marker a killed run left and takes one of the same
 * two ways, so it has to run before another swap.
 */
#include "store/restore_journal.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/tree_removal.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = "odtwarzanie.w-toku";
constexpr std::string_view kPoprzednie = ".poprzednie";
constexpr std::string_view kOdtwarzane = "świadectwa.odtwarzane";
constexpr std::string_view kFrazy = "frazy";
// What a restore replaces, for leftovers found without a marker.
constexpr std::string_view kRestoredItems[] = {"świadectwa", "szablony", "pictures",
                                               "cenzurka.dbp"};

// State words of the marker: readJournal takes exactly kGotowe as complete and any other word as a
// swap still under way, which is rolled back.
constexpr std::string_view kStan = "stan";
constexpr std::string_view kZamiana = "zamiana";
constexpr std::string_view kGotowe = "gotowe";

// hadLive is recorded before the first rename. It tells rollBackItem whether an item with no
// predecessor waiting was never moved or is a newcomer that has to go.
struct JournalItem {
  SwapItem item;
  bool hadLive = false;
};

struct Journal {
  std::vector<JournalItem> items;
  bool complete = false;
  bool finishRestore = false;
  bool keepPhrases = false;
  std::string workFolder;
};

fs::path markerPath() {
  return underDataRoot(kMarker);
}

// Looks at the entry itself, not at a link's target, so a dangling link counts as there; a failed
// look-up counts as absent.
bool isThere(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

void removeAll(const fs::path& path) {
  removeTree(path);
}

std::string journalText(const Journal& journal) {
  std::string text =
      std::string(kStan) + '\t' + std::string(journal.complete ? kGotowe : kZamiana) + '\n' +
      "odtwarzanie\t" + (journal.finishRestore ? "1" : "0") + '\n' + "frazy\t" +
      (journal.keepPhrases ? "1" : "0") + '\n' + "praca\t" + journal.workFolder + '\n';
  // One tab-separated line per item: a live szablony with replacement nowe/szablony becomes the
  // fields pozycja, 1, szablony, nowe/szablony. Names are written unescaped, so they must hold no
  // tab or line break.
  for (const JournalItem& each : journal.items) {
    text += "pozycja\t" + std::string(each.hadLive ? "1" : "0") + '\t' + each.item.live + '\t' +
            each.item.replacement + '\n';
  }
  return text;
}

// The marker reaches the disk before the renames it announces.
Status writeJournal(const Journal& journal) {
  Status written = writeFileAtomically(markerPath(), journalText(journal));
  flushToDisk(dataRoot());
  return written;
}

void removeJournal() {
  std::error_code ignored;
  fs::remove(markerPath(), ignored);
  flushToDisk(dataRoot());
}

bool readJournal(Journal& journal) {
  std::string bytes;
  if (!readWholeFile(markerPath(), bytes)) {
    return false;
  }
  std::istringstream lines(bytes);
  std::string line;
  bool stated = false;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) {
        break;
      }
      start = tab + 1;
    }
    if (fields.size() == 2 && fields[0] == kStan) {
      stated = true;
      journal.complete = fields[1] == kGotowe;
    } else if (fields.size() == 2 && fields[0] == "odtwarzanie") {
      journal.finishRestore = fields[1] == "1";
    } else if (fields.size() == 2 && fields[0] == "frazy") {
      journal.keepPhrases = fields[1] == "1";
    } else if (fields.size() == 2 && fields[0] == "praca") {
      journal.workFolder = fields[1];
    } else if (fields.size() == 4 && fields[0] == "pozycja" && !fields[2].empty()) {
      // An empty live name is refused because it would resolve to the data root itself, which a
      // rollback could then remove.
      journal.items.push_back({{fields[2], fields[3]}, fields[1] == "1"});
    }
  }
  // A marker cut short (it is written whole or not at all, but read it safely) says nothing.
  return stated;
}

bool hasExtension(const fs::path& file, std::string_view extension) {
  std::string ext = utf8(file.extension());
  std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return ext == extension;
}

bool isHidden(const fs::path& entry) {
  const std::string name = utf8(entry.filename());
  return !name.empty() && name.front() == '.';
}

// Phrase lists the archive carried at its top level: kept as <name>.cs_ in frazy, which the next
// start merges into the lists, or dropped.
void takePhrases(bool keep) {
  const fs::path tree = underDataRoot(kSwiadectwa);
  std::error_code error;
  // Gathered first and moved afterwards, so the folder does not change under the iterator.
  std::vector<fs::path> lists;
  for (fs::directory_iterator it(tree, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!isHidden(it->path()) && it->is_regular_file(kind) && hasExtension(it->path(), ".csv")) {
      lists.push_back(it->path());
    }
  }
  const fs::path frazy = underDataRoot(kFrazy);
  if (keep) {
    fs::create_directories(frazy, error);
  }
  for (const fs::path& list : lists) {
    if (keep) {
      fs::path moved = frazy / list.filename();
      moved.replace_extension(".cs_");
      static_cast<void>(renamePath(list, moved));
    } else {
      fs::remove(list, error);
    }
  }
}

// Walks the class folders of the units in the tree now in place and hands visible .xml files to
// NaprawKoncowki; they share one batch, committed once at the end.
void repairEndings() {
  DurableBatch batch;
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  for (const std::string& unit : units) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      std::error_code error;
      for (fs::directory_iterator it(classFolder(unit, klasa), error), end; !error && it != end;
           it.increment(error)) {
        std::error_code kind;
        if (!isHidden(it->path()) && it->is_regular_file(kind) &&
            hasExtension(it->path(), ".xml")) {
          TFileFunctions::NaprawKoncowki(it->path(), batch);
        }
      }
    }
  }
  static_cast<void>(batch.commit());
}

// Puts the live item back; the one that took its place goes. Safe to repeat after a kill: the
// waiting item is renamed back only after its place is empty.
void rollBackItem(const JournalItem& each) {
  const fs::path live = underDataRoot(each.item.live);
  const fs::path previous = underDataRoot(previousName(each.item.live));
  if (isThere(previous)) {
    removeAll(live);
    static_cast<void>(renamePath(previous, live));
  } else if (!each.hadLive) {
    // Nothing waits and nothing was there before, so whatever is in place came from the swap. An
    // item with hadLive set and no predecessor was not moved yet and stays.
    removeAll(live);
  }
}

// The live item stays; the one it replaced goes, but only once the new one is in its place.
void rollForwardItem(const JournalItem& each) {
  const fs::path live = underDataRoot(each.item.live);
  const fs::path previous = underDataRoot(previousName(each.item.live));
  if (!isThere(previous)) {
    return;
  }
  if (isThere(live)) {
    removeAll(previous);
  } else {
    // With the live item missing, the waiting one returns to its place instead of being deleted.
    static_cast<void>(renamePath(previous, live));
  }
}

// Undoes the items in reverse order of the swap. The marker goes last, after the renames are
// flushed, so a kill midway leaves it and the next recoverSwap repeats the rollback.
void rollBack(const Journal& journal) {
  for (auto each = journal.items.rbegin(); each != journal.items.rend(); ++each) {
    rollBackItem(*each);
  }
  flushToDisk(dataRoot());
  if (!journal.workFolder.empty()) {
    removeAll(underDataRoot(journal.workFolder));
  }
  removeJournal();
}

// Called only for a journal marked complete. The marker is removed last, so after a kill
// recoverSwap runs these steps again, with endingsRepaired false because the marker does not
// record it.
void finish(const Journal& journal, bool endingsRepaired) {
  if (journal.finishRestore) {
    takePhrases(journal.keepPhrases);
    if (!endingsRepaired) {
      repairEndings();
    }
  }
  for (const JournalItem& each : journal.items) {
    rollForwardItem(each);
  }
  if (!journal.workFolder.empty()) {
    removeAll(underDataRoot(journal.workFolder));
  }
  removeJournal();
}

}  // namespace

std::string previousName(const std::string& live) {
  return live + std::string(kPoprzednie);
}

Status swapIntoPlace(const Swap& swap) {
  Journal journal;
  journal.finishRestore = swap.finishRestore;
  journal.keepPhrases = swap.keepPhrases;
  journal.workFolder = swap.workFolder;
  for (const SwapItem& item : swap.items) {
    // A predecessor already waiting here would later be taken for this swap's own and put back by
    // a rollback. Nothing has been written yet, so refusing leaves the disk as it was.
    if (isThere(underDataRoot(previousName(item.live)))) {
      return Status::failure("W folderze danych pozostał „" + previousName(item.live) +
                             "” z przerwanego odtwarzania; uruchom program ponownie.");
    }
    journal.items.push_back({item, isThere(underDataRoot(item.live))});
  }
  if (Status written = writeJournal(journal); !written) {
    return written;
  }
  for (const JournalItem& each : journal.items) {
    const fs::path live = underDataRoot(each.item.live);
    Status moved = Status::ok();
    if (each.hadLive) {
      moved = renamePath(live, underDataRoot(previousName(each.item.live)));
    }
    if (moved) {
      moved = renamePath(underDataRoot(each.item.replacement), live);
    }
    if (!moved) {
      rollBack(journal);
      return moved;
    }
  }
  // The renames are flushed before the marker calls them complete; otherwise a power cut could
  // keep the marker and lose a rename.
  flushToDisk(dataRoot());
  journal.complete = true;
  if (Status written = writeJournal(journal); !written) {
    rollBack(journal);
    return written;
  }
  finish(journal, swap.endingsRepaired);
  return Status::ok();
}

SwapRecovery recoverSwap() {
  Journal journal;
  if (readJournal(journal)) {
    if (journal.complete) {
      finish(journal, false);
      return SwapRecovery::Completed;
    }
    rollBack(journal);
    return SwapRecovery::RolledBack;
  }
  // No marker (or one never finished being written): the swap had not begun, or an older
  // program was interrupted. Whatever waits beside its place goes back to it.
  bool found = isThere(markerPath());
  for (const std::string_view item : kRestoredItems) {
    const std::string live(item);
    if (isThere(underDataRoot(previousName(live)))) {
      // The waiting predecessor shows there was a live item, hence true. The replacement stays
      // empty because rollBack does not read it.
      journal.items.push_back({{live, {}}, true});
      found = true;
    }
  }
  if (isThere(underDataRoot(kOdtwarzane))) {
    journal.workFolder = std::string(kOdtwarzane);
    found = true;
  }
  if (!found) {
    return SwapRecovery::Nothing;
  }
  rollBack(journal);
  // A stray marker or work folder alone is cleared too but reported as Nothing, since no item had
  // to go back to its place.
  return journal.items.empty() ? SwapRecovery::Nothing : SwapRecovery::RolledBack;
}

}  // namespace cenzurka
