/*
 * Answers questions about certificate and sheet templates from the catalogue szablony.ini, where
 * each section is a template and its keys hold the page count, page file names, school kind and
 * flags. Queries read a shared parsed copy through catalogue(), while the Zapisz and Oznacz
 * methods change one key in an IniFile of their own and save it. Page paths are built from names
 * that have passed isPlainPageName. The semester queries go on from there to search the text of
 * the pages.
 */
#include "templates/wzory_functions.h"

#include <algorithm>
#include <array>
#include <memory>

#include "store/atomic_file.h"
#include "store/ini_cache.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/student_document.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLiczbaStron = "LiczbaStron";
constexpr std::string_view kStrona = "Strona";
constexpr std::string_view kRodzajSzkoly = "RodzajSzkoly";
constexpr std::string_view kCzyWspolny = "CzyWspolny";
constexpr std::string_view kCzyArkuszOcen = "CzyArkuszOcen";
constexpr std::string_view kCzyOpisowe = "CzyOpisowe";
constexpr std::string_view kFormat = "Format";
constexpr std::string_view kOpis = "Opis";
constexpr std::string_view kCzyZmieniany = "CzyZmieniany";
constexpr int kMaxSemestr = 12;

std::shared_ptr<const IniFile> catalogue() {
  return cachedIniFile(catalogueIniPath());
}

// INI names compare as the INI file does: ASCII letters without regard to case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // Adding 32 turns an ASCII capital into its small letter. Other bytes pass unchanged, so "Ż" and
  // "ż" still differ.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::string pageKey(int page) {
  return std::string(kStrona) + std::to_string(page);
}

std::string pageLabel(std::string_view name, int page) {
  return "strony " + std::to_string(page) + " wzoru " + std::string(name);
}

// The text of page N, for the semester queries.
Status readPage(std::string_view name, int page, std::string& text) {
  const fs::path path = TWzoryFunctions::SciezkaStrony(name, page);
  if (path.empty()) {
    return Status::failure("Brak " + pageLabel(name, page) + " w katalogu wzorów.");
  }
  if (!readWholeFile(path, text)) {
    return Status::failure("Nie można odczytać " + pageLabel(name, page) + " (plik " + utf8(path) +
                           ").");
  }
  return Status::ok();
}

// Looks for the number right behind the word and minds letter case: "Semestr3" and "semestr 3" do
// not count for 3.
bool mentionsSemestr(std::string_view text, int semestr) {
  return text.find("semestr" + std::to_string(semestr)) != std::string_view::npos;
}

// Record-sheet pages printed as an A3 booklet: "<form code>/<page>".
const std::vector<std::string>& formCodePages() {
  // Built on the first call and kept for the life of the program, so returning a reference is
  // sound.
  static const std::vector<std::string> pages = [] {
    struct Form {
      std::string_view code;
      int lastPage;
    };
    static constexpr std::array<Form, 6> kForms = {{{"MENiS-I/114/2", 7},
                                                    {"MENiS-I/115/2", 5},
                                                    {"MEN-I/44/2", 7},
                                                    {"MEN-I/44a/2", 7},
                                                    {"MEN-I/45/2", 5},
                                                    {"MEN-I/45a/2", 5}}};
    std::vector<std::string> result;
    for (const Form& form : kForms) {
      // Page 1 is never in the table: the entry "MEN-I/45/2" with last page 5 gives "MEN-I/45/2/2"
      // to "MEN-I/45/2/5". The six forms make 30 keys in all.
      for (int page = 2; page <= form.lastPage; ++page) {
        result.push_back(std::string(form.code) + "/" + std::to_string(page));
      }
    }
    return result;
  }();
  return pages;
}

std::string_view trimmedBlanks(std::string_view text) {
  // Without the cast, the bytes of UTF-8 letters would be negative where char is signed, would
  // compare as less than a space and be cut off.
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace

fs::path catalogueIniPath() {
  return underDataRoot(kSzablony) / fsPath("szablony.ini");
}

std::string newPageFileName(std::string_view templateName, int page) {
  // For example, "MEN-I/45/2" and page 3 give "MEN-I_45_2_3.xsl".
  std::string name(templateName);
  std::replace(name.begin(), name.end(), '/', '_');
  std::replace(name.begin(), name.end(), '\\', '_');
  return name + "_" + std::to_string(page) + ".xsl";
}

bool isPlainPageName(std::string_view pageName) {
  static constexpr std::string_view kNotInFileName = "\\/:*?\"<>|";
  // "." and ".." name folders but hold none of the characters refused below, so they need a test
  // of their own.
  if (pageName.empty() || pageName == "." || pageName == "..") {
    return false;
  }
  return std::none_of(pageName.begin(), pageName.end(), [](char c) {
    return kNotInFileName.find(c) != std::string_view::npos || c == '\r' || c == '\n';
  });
}

std::string templatePageName(std::string_view templateName, int page) {
  std::string pageName = catalogue()->read(templateName, pageKey(page));
  // A missing key and an unusable name end alike, because empty text is not a plain name either.
  // Callers only have to test for empty.
  return isPlainPageName(pageName) ? pageName : std::string();
}

void TWzoryFunctions::ListujWzory(std::string_view rodzajSzkoly, bool tylkoNowe, TemplateKind kind,
                                  std::vector<std::string>& names,
                                  std::vector<std::string>* descriptions) {
  // The pointer is held for the whole loop because `ini` refers to the object behind it.
  const std::shared_ptr<const IniFile> catalogueIni = catalogue();
  const IniFile& ini = *catalogueIni;
  const bool wantSheets = kind == TemplateKind::Sheet;
  for (const std::string& section : ini.sections()) {
    if (ini.readBool(section, kCzyArkuszOcen, false) != wantSheets) {
      continue;
    }
    // A template is skipped only when three things hold together: it is not common, the query
    // names one school kind, and that kind differs from the template's own.
    if (!ini.readBool(section, kCzyWspolny, false) && rodzajSzkoly != kWszystkie &&
        ini.read(section, kRodzajSzkoly) != rodzajSzkoly) {
      continue;
    }
    if (tylkoNowe && section.find("MENiS") != std::string::npos) {
      continue;
    }
    // Both lists grow only here, after the last filter. They stay in step only if the caller
    // passes them in with equal lengths.
    names.push_back(section);
    if (descriptions != nullptr) {
      descriptions->push_back(ini.read(section, kOpis));
    }
  }
}

int TWzoryFunctions::LiczbaStronWzoru(std::string_view name) {
  // A missing count gives 0 and so no pages; -1 becomes 0 and 300 becomes 255. This bounds the
  // page loops below whatever the catalogue says.
  return std::clamp(catalogue()->readInt(name, kLiczbaStron, 0), 0, 255);
}

fs::path TWzoryFunctions::SciezkaStrony(std::string_view name, int page) {
  const std::string pageName = templatePageName(name, page);
  if (pageName.empty()) {
    return {};
  }
  return underDataRoot(kSzablony) / fsPath(pageName);
}

std::vector<fs::path> TWzoryFunctions::SciezkiStron(std::string_view name) {
  std::vector<fs::path> paths;
  const int pages = LiczbaStronWzoru(name);
  for (int page = 1; page <= pages; ++page) {
    // An empty path is added too: leaving it out would move the later pages away from index N-1.
    paths.push_back(SciezkaStrony(name, page));
  }
  return paths;
}

std::string TWzoryFunctions::RodzajSzkolyWzoru(std::string_view name) {
  return catalogue()->read(name, kRodzajSzkoly);
}

bool TWzoryFunctions::CzyArkuszWzoru(std::string_view name) {
  return catalogue()->readBool(name, kCzyArkuszOcen, false);
}

bool TWzoryFunctions::CzyOpisowyWzoru(std::string_view name) {
  return catalogue()->readBool(name, kCzyOpisowe, false);
}

std::string TWzoryFunctions::FormatWzoru(std::string_view name) {
  // Answered before the lookup, since the fallback below would otherwise report "A4" for no
  // template at all.
  if (name.empty()) {
    return {};
  }
  std::string format = catalogue()->read(name, kFormat);
  return format.empty() ? std::string("A4") : format;
}

bool TWzoryFunctions::IstniejeWzor(std::string_view name) {
  // A copy, because the pointer returned by catalogue() is released at the end of this statement.
  const std::vector<std::string> sections = catalogue()->sections();
  return std::any_of(sections.begin(), sections.end(), [&](const std::string& section) {
    return equalsIgnoringAsciiCase(section, name);
  });
}

std::string TWzoryFunctions::OpisWzoru(std::string_view name) {
  return catalogue()->read(name, kOpis);
}

Status TWzoryFunctions::ZapiszOpisWzoru(std::string_view name, std::string_view opis) {
  // Changes its own IniFile, as the shared one is const. The change reaches the disk only with
  // save(), so the caller must look at the Status.
  IniFile ini(catalogueIniPath());
  ini.write(name, kOpis, opis);
  return ini.save();
}

bool TWzoryFunctions::CzyWspolnyWzor(std::string_view name) {
  return catalogue()->readBool(name, kCzyWspolny, false);
}

Status TWzoryFunctions::ZapiszCzyWspolny(std::string_view name, bool wspolny) {
  IniFile ini(catalogueIniPath());
  ini.writeBool(name, kCzyWspolny, wspolny);
  return ini.save();
}

Status TWzoryFunctions::OznaczZmieniony(std::string_view name) {
  IniFile ini(catalogueIniPath());
  ini.writeBool(name, kCzyZmieniany, true);
  return ini.save();
}

Status TWzoryFunctions::NajwyzszySemestr(std::string_view name, int& semestr) {
  // Set before any page is read, and given the result only at the end: after a failure the caller
  // sees 0, not the highest of the pages read so far.
  semestr = 0;
  const int pages = LiczbaStronWzoru(name);
  int highest = 0;
  for (int page = 1; page <= pages; ++page) {
    std::string text;
    if (Status read = readPage(name, page, text); !read) {
      return read;
    }
    // Counts down, so the first hit is the page's highest, and stops above what is already known:
    // once 4 is found, a later page is searched only for 12 down to 5.
    for (int n = kMaxSemestr; n > highest; --n) {
      if (mentionsSemestr(text, n)) {
        highest = n;
        break;
      }
    }
  }
  semestr = highest;
  return Status::ok();
}

Status TWzoryFunctions::StronaSemestru(std::string_view name, int semestr, int& page) {
  page = 0;
  const int pages = LiczbaStronWzoru(name);
  for (int candidate = 1; candidate <= pages; ++candidate) {
    std::string text;
    if (Status read = readPage(name, candidate, text); !read) {
      return read;
    }
    if (mentionsSemestr(text, semestr)) {
      // Returns at the first hit, so an unreadable page behind it does not matter.
      page = candidate;
      return Status::ok();
    }
  }
  // Finding nothing is a success with page 0, so callers must test `page` as well as the Status.
  return Status::ok();
}

bool TWzoryFunctions::CzyStronaZKodemDruku(std::string_view name, int page) {
  // Without a space, find gives npos and the whole name is the code. "MEN-I/45/2 xyz" with page 3
  // gives the key "MEN-I/45/2/3", which is in the table; pages 1 and 6 are not.
  const std::string_view code = trimmedBlanks(name.substr(0, name.find(' ')));
  const std::string key = std::string(code) + "/" + std::to_string(page);
  const std::vector<std::string>& table = formCodePages();
  return std::find(table.begin(), table.end(), key) != table.end();
}

// The name is not looked up in the catalogue here; IstniejeWzor tells whether it has a section.
std::string TWzoryFunctions::WzorUcznia(const fs::path& studentFile) {
  return readWzorFast(studentFile);
}

std::string TWzoryFunctions::WzorArkuszaUcznia(const fs::path& studentFile) {
  return readWzorArkuszaFast(studentFile);
}

}  // namespace cenzurka
