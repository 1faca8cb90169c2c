#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "registry/auto_archive.h"

namespace cenzurka {

class Rozmowa;

// "Archiwum z dnia <date>.CZK".
std::string proposedArchiveName();
struct BackupOptions {
  bool frazy = false;  // "Archiwizuj również frazy z programu"
  bool wzory = false;  // "Załącz wzory świadectw"
};

// The user's backup into `archive`, with its question and messages through `rozmowa`. True when
// the archive was written (the account file may still have failed, with its own message).
bool backUpData(const std::filesystem::path& archive, const BackupOptions& options,
                Rozmowa& rozmowa);

struct RestoreOptions {
  bool frazy = false;  // "Odtwarzaj również frazy zawarte w pliku archiwum"
  bool wzory = false;  // "Odtwarzaj wzory świadectw"
};

enum class RestoreResult {
  Stopped,      // nothing was changed: no such file, or the user said no
  Failed,       // reported to the user; the program keeps running
  ProgramEnds,  // data restored and reported: the program must end now
};

// Replaces all student data by the content of `archive`, after the automatic archive
// "Automatyczna kopia"; an archive that holds no student is restored only when the user says so.
// The old data stay in place until the archive has been extracted whole, and the swap is
// journaled (restore_journal.h): a kill leaves the old data or the new, never a mix. A failure
// is reported with its reason (which entry of the archive, and why).
RestoreResult restoreData(const std::filesystem::path& archive, const RestoreOptions& options,
                          Rozmowa& rozmowa);

}  // namespace cenzurka
