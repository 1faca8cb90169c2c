/*
 * Keeps the marker that makes a promotion undoable after a crash, and does the undoing. The run
 * writes the marker before its first change and removes it after the last one; recoverPromotion
 * reads it, and rollBackPromotion unpacks the archive beside the live tree and swaps it in. The
 * marker is one line: a fixed word, a tab and the archive's path.
 */
#include "registry/promotion_journal.h"

#include <system_error>

#include "store/restore_journal.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = "promocja.w-toku";
constexpr std::string_view kArchiwum = "archiwum\t";
constexpr std::string_view kOdtwarzane = "świadectwa.odtwarzane";

fs::path markerPath() {
  return underDataRoot(kMarker);
}

}  // namespace

Status beginPromotionJournal(const fs::path& archive) {
  // The path is stored relative to the data root and with forward slashes; recoverPromotion joins
  // it to the current root, so the marker still holds after the root has been moved.
  const std::string relative = utf8(archive.lexically_relative(dataRoot()).generic_u8string());
  Status written = writeFileAtomically(markerPath(), std::string(kArchiwum) + relative + "\n");
  flushToDisk(dataRoot());
  return written;
}

void endPromotionJournal() {
  std::error_code ignored;
  fs::remove(markerPath(), ignored);
  flushToDisk(dataRoot());
}

Status rollBackPromotion(const fs::path& archive) {
  const fs::path extracted = underDataRoot(kOdtwarzane);
  std::error_code error;
  // Leftovers of an earlier attempt must go first, or files that the archive does not hold would
  // end up in the restored tree.
  fs::remove_all(extracted, error);
  if (Status done = extractZip(archive, extracted); !done) {
    fs::remove_all(extracted, error);
    return done;
  }
  // The archive also carries the templates and pictures, which the promotion does not change.
  fs::remove_all(extracted / fsPath(kSzablony), error);
  fs::remove_all(extracted / "pictures", error);
  flushToDisk(extracted);
  Swap swap;
  swap.items.push_back({std::string(kSwiadectwa), std::string(kOdtwarzane)});
  swap.workFolder = std::string(kOdtwarzane);
  return swapIntoPlace(swap);
}

PromotionRecovery recoverPromotion() {
  PromotionRecovery result;
  std::string text;
  if (!readWholeFile(markerPath(), text)) {
    return result;
  }
  if (text.starts_with(kArchiwum)) {
    std::string relative = text.substr(kArchiwum.size());
    // Strips the line end that beginPromotionJournal wrote, which would otherwise become part of
    // the file name.
    while (!relative.empty() && (relative.back() == '\n' || relative.back() == '\r')) {
      relative.pop_back();
    }
    result.archive = underDataRoot(relative);
  }
  Status rolledBack = result.archive.empty()
                          ? Status::failure("znacznik promocji nie wskazuje archiwum")
                          : rollBackPromotion(result.archive);
  result.outcome = rolledBack ? PromotionRecovery::RolledBack : PromotionRecovery::Impossible;
  result.reason = rolledBack.error();
  // A rollback that failed while its archive is there is tried again at the next start.
  std::error_code error;
  // Without its archive no later attempt could succeed, so the marker goes then too, although the
  // outcome is Impossible.
  if (rolledBack || result.archive.empty() || !fs::is_regular_file(result.archive, error)) {
    endPromotionJournal();
  }
  return result;
}

bool promotionInterrupted() {
  std::error_code error;
  return fs::exists(markerPath(), error);
}

}  // namespace cenzurka
