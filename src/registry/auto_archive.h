#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

class ZipWriter;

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
// <root>/archiwum/auto/<label> z dnia <date>.CZK
std::filesystem::path autoArchivePath(std::string_view label);

// Packs the whole świadectwa tree (and, for the label "Promocja", the templates and pictures)
// into the automatic archive of the label, deflated fast: it is made before every operation that
// changes many files, so its time adds to theirs. An archive of the label made earlier the same day
// that holds the same data is kept as it is; one holding other data stays too, and the new one gets
// the next free number ("<label> z dnia <date> (2).CZK"). Never reports anything and never fails
// towards its caller: the result is the archive written, or an empty path when it could not be
// made (the earlier archives then stay as they were).
std::filesystem::path AutoArchiwum(std::string_view label);

// szablony/… and pictures/… of the data root into `writer`, without their .svn folders; a folder
// that does not exist adds nothing.
Status addTemplatesAndPictures(ZipWriter& writer);

}  // namespace cenzurka
