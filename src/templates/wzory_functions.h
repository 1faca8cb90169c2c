#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

enum class TemplateKind { Certificate, Sheet };

// The school kind of a query that matches templates of every school kind.
inline constexpr std::string_view kWszystkie = "Wszystkie";

// <root>/szablony/szablony.ini
std::filesystem::path catalogueIniPath();

// Page N of a template created here: the name with "/" and "\" turned into "_", then "_N.xsl".
std::string newPageFileName(std::string_view templateName, int page);

// A page named in the catalogue must be a bare file name inside the templates folder; anything
// with a folder part (or a character no file name may hold) is not used, so a catalogue from a
// download or an archive cannot reach files elsewhere.
bool isPlainPageName(std::string_view pageName);

// Value of `Strona` N of a template: its page file's name; empty when missing or not plain.
std::string templatePageName(std::string_view templateName, int page);

// The template catalogue. szablony.ini is parsed once and again only when it changes on disk;
// page files are read anew.
// Sections are found without regard to ASCII letter case, as the INI file does; school kinds and
// names are compared exactly.
struct TWzoryFunctions {
  // Appends the templates of `kind` offered for `rodzajSzkoly` (kWszystkie: every kind; a common
  // template is offered for every kind); with `tylkoNowe`, names containing "MENiS" are left out.
  // `descriptions` (when given) gets each template's description in step with `names`.
  static void ListujWzory(std::string_view rodzajSzkoly, bool tylkoNowe, TemplateKind kind,
                          std::vector<std::string>& names,
                          std::vector<std::string>* descriptions = nullptr);

  static int LiczbaStronWzoru(std::string_view name);  // 0..255
  // <root>/szablony/<page file>, without an existence check; empty when the page has no usable
  // name in the catalogue.
  static std::filesystem::path SciezkaStrony(std::string_view name, int page);
  // Paths of pages 1..LiczbaStron, page N at index N-1 (empty where SciezkaStrony is empty).
  static std::vector<std::filesystem::path> SciezkiStron(std::string_view name);
  static std::string RodzajSzkolyWzoru(std::string_view name);
  static bool CzyArkuszWzoru(std::string_view name);
  static bool CzyOpisowyWzoru(std::string_view name);
  // "A4" unless the template says otherwise; an empty name gives an empty text.
  static std::string FormatWzoru(std::string_view name);
  static bool IstniejeWzor(std::string_view name);
  static std::string OpisWzoru(std::string_view name);
  static Status ZapiszOpisWzoru(std::string_view name, std::string_view opis);
  static bool CzyWspolnyWzor(std::string_view name);
  static Status ZapiszCzyWspolny(std::string_view name, bool wspolny);
  // Marks the template as changed by the user (the download asks before replacing it).
  static Status OznaczZmieniony(std::string_view name);

  // Highest N (1..12) such that some page mentions "semestrN"; 0 when none does. Fails when a
  // page cannot be read.
  static Status NajwyzszySemestr(std::string_view name, int& semestr);
  // First page (1-based) mentioning "semestrN"; 0 when none does. Fails when a page it has to
  // look at cannot be read.
  static Status StronaSemestru(std::string_view name, int semestr, int& page);
  // Whether "<form code>/<page>" is one of the record-sheet pages printed as an A3 booklet; the
  // form code is the name up to its first space.
  static bool CzyStronaZKodemDruku(std::string_view name, int page);

  // Template names of a student file, read from its text without parsing; empty when absent.
  static std::string WzorUcznia(const std::filesystem::path& studentFile);
  static std::string WzorArkuszaUcznia(const std::filesystem::path& studentFile);
};

}  // namespace cenzurka
