// The template catalogue: listing, binding a student file to a page, adding and deleting.
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "cli/commands.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/school_kinds.h"
#include "templates/page_renderer.h"
#include "templates/template_adding.h"
#include "templates/template_removal.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

bool parseNumber(const std::string& text, int& number) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

bool isSchoolKind(std::string_view kind) {
  for (std::string_view known : kSchoolKinds) {
    if (known == kind) {
      return true;
    }
  }
  return false;
}

// Walks "--name [value]" options; `value` consumes the option's argument.
class OptionReader {
 public:
  explicit OptionReader(const std::vector<std::string>& arguments) : arguments_(arguments) {}

  bool next(std::string& option) {
    if (at_ >= arguments_.size()) {
      return false;
    }
    option = arguments_[at_++];
    return true;
  }
  bool value(std::string& text) {
    if (at_ >= arguments_.size()) {
      return false;
    }
    text = arguments_[at_++];
    return true;
  }

 private:
  const std::vector<std::string>& arguments_;
  std::size_t at_ = 0;
};

}  // namespace

int runTemplates(const std::vector<std::string>& arguments, CommandContext& context) {
  std::vector<TemplateKind> kinds = {TemplateKind::Certificate, TemplateKind::Sheet};
  std::string schoolKind(kWszystkie);
  bool onlyNew = false;
  OptionReader options(arguments);
  for (std::string option; options.next(option);) {
    std::string value;
    if (option == "--kind" && options.value(value) &&
        (value == "swiadectwo" || value == "arkusz")) {
      kinds = {value == "arkusz" ? TemplateKind::Sheet : TemplateKind::Certificate};
    } else if (option == "--school-kind" && options.value(value)) {
      schoolKind = value;
    } else if (option == "--only-new") {
      onlyNew = true;
    } else {
      return badUsage(context,
                      "templates przyjmuje opcje: [--kind swiadectwo|arkusz] "
                      "[--school-kind RODZAJ] [--only-new]");
    }
  }
  if (schoolKind != kWszystkie && !isSchoolKind(schoolKind)) {
    return badUsage(context, "nieznany rodzaj szkoły " + inQuotes(schoolKind));
  }
  std::vector<std::string> names;
  std::vector<std::string> descriptions;
  for (TemplateKind kind : kinds) {
    TWzoryFunctions::ListujWzory(schoolKind, onlyNew, kind, names, &descriptions);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    context.out << names[i] << '\t' << descriptions[i] << '\n';
  }
  return kSuccess;
}

int runBind(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& file = arguments[0];
  const std::string& name = arguments[1];
  int page = 0;
  if (!parseNumber(arguments[2], page) || page < 1) {
    return badUsage(context, "numer strony musi być liczbą całkowitą od 1");
  }
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  if (!TFileFunctions::PodepnijStrone(fsPath(file), name, page)) {
    context.rozmowa.message("Nie można pokazać strony " + std::to_string(page) + " wzoru " +
                                inQuotes(name) + " w pliku " + inQuotes(file) + ": wzór ma stron " +
                                std::to_string(TWzoryFunctions::LiczbaStronWzoru(name)) +
                                " albo pliku ucznia nie można zapisać.",
                            "Brak strony wzoru", Icon::Error);
    return kRefused;
  }
  return kSuccess;
}

int runAddTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string usage =
      "polecenie add-template NAZWA --pages N --school-kind RODZAJ [--copy-of WZÓR] "
      "[--format A4|A3] [--sheet] [--descriptive] [--common] [--description OPIS] "
      "(z --copy-of liczba stron i rodzaj szkoły są brane ze wzoru)";
  std::optional<int> pages;
  std::optional<std::string> schoolKind;
  std::optional<std::string> copyOf;
  NewTemplate choices;
  OptionReader options(arguments);
  std::string option;
  options.next(option);
  while (options.next(option)) {
    std::string value;
    int number = 0;
    if (option == "--pages" && options.value(value) && parseNumber(value, number)) {
      pages = number;
    } else if (option == "--school-kind" && options.value(value) && isSchoolKind(value)) {
      schoolKind = value;
    } else if (option == "--copy-of" && options.value(value)) {
      copyOf = value;
    } else if (option == "--format" && options.value(value) && (value == "A4" || value == "A3")) {
      choices.format = value == "A3" ? PageFormat::A3 : PageFormat::A4;
    } else if (option == "--sheet") {
      choices.czyArkusz = true;
    } else if (option == "--descriptive") {
      choices.czyOpisowe = true;
    } else if (option == "--common") {
      choices.czyWspolny = true;
    } else if (option == "--description" && options.value(value)) {
      choices.opis = value;
    } else {
      return badUsage(context, usage);
    }
  }
  if (copyOf) {
    if (!TWzoryFunctions::IstniejeWzor(*copyOf)) {
      context.rozmowa.message("Nie ma wzoru " + inQuotes(*copyOf) + ".", "Nieznany wzór",
                              Icon::Error);
      return kRefused;
    }
    choices = copyChoicesFrom(*copyOf, choices);
  } else if (!pages || !schoolKind) {
    return badUsage(context, usage);
  }
  // The name typed last wins over the copied one, as in the dialog.
  choices.nazwa = arguments[0];
  if (pages) {
    choices.liczbaStron = *pages;
  }
  if (schoolKind) {
    choices.rodzajSzkoly = *schoolKind;
  }
  const std::optional<std::string> added = addTemplate(choices, context.rozmowa);
  if (!added) {
    return kRefused;
  }
  context.out << *added << '\n';
  return kSuccess;
}

int runRender(const std::vector<std::string>& arguments, CommandContext& context) {
  std::string output;
  if (arguments.size() == 3 && arguments[1] == "-o") {
    output = arguments[2];
  } else if (arguments.size() != 1) {
    return badUsage(context, "polecenie render przyjmuje argumenty: PLIK [-o WYNIK.html]");
  }
  PageRenderer renderer;
  RenderedPage page;
  if (Status rendered = renderer.render(fsPath(arguments[0]), page); !rendered) {
    context.rozmowa.message(rendered.error(), "Błąd wyświetlania strony", Icon::Error);
    return kRefused;
  }
  if (output.empty()) {
    context.out << page.html;
    return kSuccess;
  }
  if (Status written = writeFileAtomically(fsPath(output), page.html); !written) {
    context.rozmowa.message(written.error(), "Błąd zapisu", Icon::Error);
    return kRefused;
  }
  return kSuccess;
}

int runDeleteTemplate(const std::vector<std::string>& arguments, CommandContext& context) {
  const std::string& name = arguments[0];
  if (!TWzoryFunctions::IstniejeWzor(name)) {
    context.rozmowa.message("Nie ma wzoru " + inQuotes(name) + ".", "Nieznany wzór", Icon::Error);
    return kRefused;
  }
  return UsunWzor(name, context.rozmowa) ? kSuccess : kRefused;
}

}  // namespace cenzurka
