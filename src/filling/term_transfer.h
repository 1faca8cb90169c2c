#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;

enum class TransferDirection { CertificateToSheet, SheetToCertificate };

// Caption and labels of TFoWyborSemRoku and TFoWyborSemRokuPytanie.
inline constexpr std::string_view kTermDialogCaption = "Wybór semestru/roku";
inline constexpr std::string_view kTermFirstLabel = "Wybierz numer kolumny arkusza,";
inline constexpr std::string_view kTermSecondLabelTo = "do której przypisać oceny ucznia:";
inline constexpr std::string_view kTermSecondLabelFrom = "z której pobrać oceny ucznia:";
inline constexpr std::string_view kTermSecondLabelStudents = "do której przypisać oceny uczniów:";

// One column offered for a sheet template: "2 (strona 1)".
struct SheetColumn {
  int number = 0;
  int page = 0;  // first page of the sheet that mentions the column
  std::string item;
};

// Columns 1..M of a sheet template, M the highest column any page mentions. Fails when a page
// cannot be read.
Status sheetColumns(std::string_view sheetTemplate, std::vector<SheetColumn>& columns);
// The whole number before " (" of an item; 0 when there is none.
int columnOfItem(std::string_view item);

// "&Zatwierdź" with no column chosen: "Należy wybrać semestr/rok." (the dialog stays open).
// True when a column is chosen.
bool checkColumnChosen(const SheetColumn* chosen, Rozmowa& rozmowa);

enum class TransferOutcome {
  Done,     // written and saved: the dialog closes with OK
  Refused,  // the reason was shown; nothing written; the dialog stays open
};

// TFoWyborSemRoku's "&Zatwierdź": copies grades, subject names and remarks between the student's
// certificate and the chosen column of the sheet template, in either direction, with the
// settings of swiadparam.ini and nazwyprzedmiotow.ini. Refused with "Należy wybrać semestr/rok."
// when `chosen` is null, "Błąd w pliku konfiguracyjnym." on a bad setting, and (sheet to
// certificate) when the column holds no grades or the certificate is locked.
TransferOutcome transferGrades(const std::filesystem::path& studentFile,
                               std::string_view sheetTemplate, TransferDirection direction,
                               const SheetColumn* chosen, Rozmowa& rozmowa);

// The foreign-language names whose case is kept when subjects go to the sheet.
bool isForeignLanguageName(std::string_view name);
// The first letter upper-cased (Polish letters included).
std::string withCapitalFirstLetter(std::string_view text);

}  // namespace cenzurka
