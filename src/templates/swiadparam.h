#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;

// <root>/szablony/swiadparam.ini: parameters of each template, kept by the template download.
std::filesystem::path swiadparamIniPath();

// What a value that is not a whole number makes the reader fail with, and the caption it is shown
// under.
inline constexpr std::string_view kSwiadparamError = "Błąd w pliku konfiguracyjnym.";
inline constexpr std::string_view kSwiadparamErrorCaption = "Błąd";

// Shows a failed read's message under its caption.
void showSwiadparamError(const Status& failed, Rozmowa& rozmowa);

// Record-sheet templates that fit a certificate template: the non-empty values of `arkusz`,
// `arkusz_dod`, `arkusz_dod2`, in that order.
std::vector<std::string> sheetsFittingCertificate(std::string_view certificateTemplate);

// Sheet templates offered to a student of `unit` with `certificateTemplate` (may be empty): the
// fitting sheets, or when there are none every sheet template of the unit's school kind (under
// the unit's only-new-templates rule).
std::vector<std::string> sheetsOfferedForCertificate(std::string_view certificateTemplate,
                                                     std::string_view unit);

// Keys of the section of a certificate template and of a record-sheet template.
inline constexpr std::string_view kPozycjeOcenaPomin = "pozycjeOcenaPomin";
inline constexpr std::string_view kLiczbaJezykowSwiad = "liczbaJezykowSwiad";
inline constexpr std::string_view kPozJezykaSwiad = "pozJezykaSwiad";
inline constexpr std::string_view kStalePrzedmiotySwiad = "stalePrzedmiotySwiad";
inline constexpr std::string_view kLiczbaStalychSwiad = "liczbaStalychSwiad";
inline constexpr std::string_view kLiczbaJezykow = "liczbaJezykow";
inline constexpr std::string_view kPozycjaJezyka = "pozycjaJezyka";
inline constexpr std::string_view kBrakPrzedmiotow = "brakPrzedmiotow";

// A key as text, empty when missing.
std::string readSwiadparamText(std::string_view templateName, std::string_view key);

// A key as a whole number, "0" when missing; with `required`, a missing key fails too. Fails with
// kSwiadparamError when the value is not a whole number (`value` is then 0).
Status readSwiadparamInt(std::string_view templateName, std::string_view key, int& value,
                         bool required = false);

// `pozycjeOcenaPomin` split at "|": the grade positions skipped when grades are copied. Empty
// pieces (a trailing "|") are ignored; any other piece that is not a whole number fails with
// kSwiadparamError.
Status readSkippedGradePositions(std::string_view certificateTemplate, std::vector<int>& positions);

}  // namespace cenzurka
