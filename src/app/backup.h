#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka {

class Rozmowa;

// Labels of the automatic archives, one for each kind of operation that changes many student
// files at once.
inline constexpr std::string_view kAutomatycznaKopia = "Automatyczna kopia";  // before a restore
inline constexpr std::string_view kPromocja = "Promocja";  // before the promotion; with templates
inline constexpr std::string_view kImportZSOU = "Import z SOU";
inline constexpr std::string_view kImportZEDU = "Import z EDU";
inline constexpr std::string_view kImportZQNT = "Import z QNT";
inline constexpr std::string_view kImportZHermesa = "Import z Hermesa";
inline constexpr std::string_view kImportZNaboru = "Import z Naboru";
inline constexpr std::string_view kImportZCenzurki54 = "Import z Cenzurki 5.4";
inline constexpr std::string_view kImportZDziennika = "Import z Dziennika";
inline constexpr std::string_view kImportZRuvadurovuvu = "Import z Ruvadurovuvu";

inline constexpr std::array<std::string_view, 10> kAutoArchiwumLabels = {
    kAutomatycznaKopia, kPromocja,           kImportZSOU,    kImportZEDU,
    kImportZQNT,        kImportZHermesa,     kImportZNaboru, kImportZCenzurki54,
    kImportZDziennika,  kImportZRuvadurovuvu};

// Today's local date as archive names carry it: YYYY-MM-DD.
std::string archiveDate();

// <root>/archiwum, where the user's archives are proposed.
std::filesystem::path archiveFolder();
// "Archiwum z dnia <date>.CZK".
std::string proposedArchiveName();
// <root>/archiwum/auto/<label> z dnia <date>.CZK
std::filesystem::path autoArchivePath(std::string_view label);

// Packs the whole świadectwa tree (and, for the label "Promocja", the templates and pictures)
// into the automatic archive of the label. An archive of the label made earlier the same day is
// replaced only when it holds the same data; one holding other data stays, and the new one gets
// the next free number ("<label> z dnia <date> (2).CZK"). Never reports anything and never fails
// towards its caller: the result is the archive written, or an empty path when it could not be
// made (the earlier archives then stay as they were).
std::filesystem::path AutoArchiwum(std::string_view label);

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
