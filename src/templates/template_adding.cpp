/*
 * Adds a template to the catalogue from a dialog's choices, and supplies that dialog with its list
 * of templates and the values taken over from a copied one. Adding runs in a fixed order: the
 * choices are checked, the section is filled in, the page files are created, and the catalogue is
 * saved last. Page files created along the way are remembered, so a failure at any later step
 * removes them again and the user gets one message with the reason.
 */
#include "templates/template_adding.h"

#include <algorithm>
#include <system_error>

#include "store/rozmowa.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCaption = "Dodawanie nowego wzoru";

std::string_view trimmedSpaces(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
    text.remove_prefix(1);
  }
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
    text.remove_suffix(1);
  }
  return text;
}

// The message that keeps the dialog open, or nothing when the choices can be saved.
struct Refusal {
  std::string text;
  std::string caption;
};

// Expects the name already trimmed, so that one made of blanks is refused as empty. The first
// failed check decides the message.
std::optional<Refusal> checkChoices(std::string_view name, int pages) {
  if (name.empty()) {
    return Refusal{"Nazwa wzoru nie może być pusta", "Pusta nazwa"};
  }
  // A bracket or a line break would end the section header of szablony.ini early; the others
  // cannot stand in the names of the page files.
  if (name.find_first_of(":*?\"<>|[]\r\n") != std::string_view::npos) {
    return Refusal{"Nazwa wzoru nie może zawierać znaków : * ? \" < > | [ ] ani podziału wiersza.",
                   "Niepoprawna nazwa"};
  }
  // The catalogue is kept in Windows-1250: any other character would be saved as "?".
  if (cp1250ToUtf8(utf8ToCp1250(name)) != name) {
    return Refusal{"Nazwa wzoru zawiera znaki, których nie można zapisać w katalogu wzorów.",
                   "Niepoprawna nazwa"};
  }
  if (TWzoryFunctions::IstniejeWzor(name)) {
    return Refusal{"Taki wzór już istnieje", "Istniejąca nazwa"};
  }
  if (pages < 1 || pages > kMaxNewTemplatePages) {
    return Refusal{
        "Liczba stron wzoru musi wynosić od 1 do " + std::to_string(kMaxNewTemplatePages) + ".",
        "Liczba stron"};
  }
  return std::nullopt;
}

// The file page N of the new template starts from.
Status pageSource(const NewTemplate& choices, int sourcePages, int page, fs::path& source) {
  // If the source has 2 pages and 4 are wanted, pages 1 and 2 are copied from it and pages 3 and 4
  // start from a blank file. A source page the catalogue has no path for is an error, not a reason
  // to use a blank.
  if (!choices.zrodlo.empty() && page <= sourcePages) {
    source = TWzoryFunctions::SciezkaStrony(choices.zrodlo, page);
    if (source.empty()) {
      return Status::failure("Wzór " + choices.zrodlo + " nie ma w katalogu strony " +
                             std::to_string(page) + ".");
    }
    return Status::ok();
  }
  const bool a3Blank = choices.zrodlo.empty() && choices.format != PageFormat::A4;
  source = underDataRoot(kSzablony) / fsPath(a3Blank ? "pusty_szablonA3.tpl" : "pusty_szablon.tpl");
  return Status::ok();
}

// The source is read completely before the target is touched, so an unreadable source leaves no
// target behind.
Status copyPage(const fs::path& source, const fs::path& target) {
  std::string bytes;
  if (!readWholeFile(source, bytes)) {
    return Status::failure("Nie można odczytać pliku " + utf8(source) + ".");
  }
  return writeFileAtomically(target, bytes);
}

// Best effort: a file that cannot be removed is passed over, so the rest are still tried and the
// caller can go on to report the original failure.
void removeFiles(const std::vector<fs::path>& files) {
  for (const fs::path& file : files) {
    std::error_code ignored;
    fs::remove(file, ignored);
  }
}

}  // namespace

// `current` is taken by value, so the caller's choices stay unchanged until it stores the result.
// The name becomes the source's own, which checkChoices refuses while that template exists, so it
// has to be edited before adding.
NewTemplate copyChoicesFrom(std::string_view source, NewTemplate current) {
  current.zrodlo = std::string(source);
  current.nazwa = std::string(source);
  current.liczbaStron = TWzoryFunctions::LiczbaStronWzoru(source);
  current.rodzajSzkoly = TWzoryFunctions::RodzajSzkolyWzoru(source);
  current.czyArkusz = TWzoryFunctions::CzyArkuszWzoru(source);
  current.czyOpisowe = TWzoryFunctions::CzyOpisowyWzoru(source);
  return current;
}

std::vector<ReadyTemplate> readyTemplates() {
  std::vector<ReadyTemplate> rows;
  for (const TemplateKind kind : {TemplateKind::Certificate, TemplateKind::Sheet}) {
    std::vector<std::string> names;
    TWzoryFunctions::ListujWzory(kWszystkie, false, kind, names);
    for (std::string& name : names) {
      rows.push_back({std::move(name), kind == TemplateKind::Sheet});
    }
  }
  // Names that compare equal in Polish order keep the order in which they were listed, because the
  // sort is stable.
  std::stable_sort(rows.begin(), rows.end(), [](const ReadyTemplate& a, const ReadyTemplate& b) {
    if (a.czyArkusz != b.czyArkusz) {
      return !a.czyArkusz;
    }
    return lessPolish(a.nazwa, b.nazwa);
  });
  return rows;
}

std::optional<std::string> addTemplate(const NewTemplate& choices, Rozmowa& rozmowa) {
  // The catalogue drops spaces around a section name; the pages are named after the same text.
  const std::string name(trimmedSpaces(choices.nazwa));
  if (const std::optional<Refusal> refusal = checkChoices(name, choices.liczbaStron)) {
    rozmowa.message(refusal->text, refusal->caption, Icon::Warning);
    return std::nullopt;
  }

  const fs::path folder = underDataRoot(kSzablony);
  // Zero pages without a source, which sends each page to the blank branch of pageSource.
  const int sourcePages =
      choices.zrodlo.empty() ? 0 : TWzoryFunctions::LiczbaStronWzoru(choices.zrodlo);
  std::vector<fs::path> created;
  // The common way out once page creation has begun. It captures by reference and so sees whatever
  // `created` holds when it is called; the files listed there are deleted before the message is
  // shown.
  const auto fail = [&](const Status& failed) {
    removeFiles(created);
    rozmowa.message("Nie utworzono wzoru " + name + ". " + failed.error(), std::string(kCaption),
                    Icon::Error);
    return std::nullopt;
  };

  IniFile ini(catalogueIniPath());
  ini.writeInt(name, "LiczbaStron", choices.liczbaStron);
  ini.write(name, "RodzajSzkoly", choices.rodzajSzkoly);
  ini.writeBool(name, "CzyOpisowe", choices.czyOpisowe);
  ini.writeBool(name, "CzyWspolny", choices.czyWspolny);
  ini.writeBool(name, "CzyArkuszOcen", choices.czyArkusz);
  ini.write(name, "Format", choices.format == PageFormat::A4 ? "A4" : "A3");
  ini.write(name, "Opis", choices.opis);
  for (int page = 1; page <= choices.liczbaStron; ++page) {
    const std::string pageName = newPageFileName(name, page);
    const fs::path target = folder / fsPath(pageName);
    std::error_code error;
    // A page file already on disk becomes the page as it stands: the section still names it below,
    // but it is not put in `created`, so a later failure does not delete a file this call did not
    // make.
    if (!fs::exists(target, error)) {
      fs::path source;
      if (Status found = pageSource(choices, sourcePages, page, source); !found) {
        return fail(found);
      }
      if (Status copied = copyPage(source, target); !copied) {
        return fail(copied);
      }
      created.push_back(target);
    }
    ini.write(name, "Strona" + std::to_string(page), pageName);
  }
  // Saving comes after the page loop, so the saved section names pages that have already been
  // found or created.
  if (Status saved = ini.save(); !saved) {
    return fail(saved);
  }
  // The trimmed name, which can differ from choices.nazwa.
  return name;
}

}  // namespace cenzurka
