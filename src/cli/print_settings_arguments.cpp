#include "cli/print_settings_arguments.h"

#include <charconv>
#include <system_error>

#include "store/settings.h"

namespace cenzurka {

namespace {

template <typename Number>
bool parseNumber(const std::string& text, Number low, Number high, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

const char* const kPrintSettingsUsage =
    "[--from A --to B] [--by-pages|--by-students] [--paper A4|A3] [--landscape|--portrait] "
    "[--shift-top MM] [--shift-left MM] [--guilloche|--no-guilloche] "
    "[--lighter-dots|--no-lighter-dots] [--dots|--no-dots] [--signatures|--no-signatures] "
    "[--dash-empty|--no-dash-empty] [--column N] [--font NAZWA [--bold] [--italic]|--no-font]";

PrintSettingsArguments::PrintSettingsArguments(PrintJobSettings& settings) : settings_(settings) {
  settings_.options = readPrintOptions();
  settings_.font = readPrintFont();
}

bool PrintSettingsArguments::take(const std::vector<std::string>& arguments, std::size_t& i,
                                  std::string& error) {
  PrintOptions& options = settings_.options;
  const std::string& option = arguments[i];
  const auto flag = [&](const char* on, const char* off, bool& target) {
    if (option == on)
      target = true;
    if (option == off)
      target = false;
    return option == on || option == off;
  };
  if (flag("--guilloche", "--no-guilloche", options.drukujGilosz) ||
      flag("--lighter-dots", "--no-lighter-dots", options.kropkiJasniejsze) ||
      flag("--no-dots", "--dots", options.nieDrukujKropek) ||
      flag("--no-signatures", "--signatures", options.nieDrukujPodpisow) ||
      flag("--dash-empty", "--no-dash-empty", options.kreskujPuste) ||
      flag("--bold", "--no-bold", settings_.font.bold) ||
      flag("--italic", "--no-italic", settings_.font.italic)) {
    return true;
  }
  if (option == "--by-pages" || option == "--by-students") {
    options.drukujWedlugStron = option == "--by-pages";
    options.drukujWedlugUczniow = !options.drukujWedlugStron;
    return true;
  }
  if (option == "--landscape" || option == "--portrait") {
    options.drukWPoziomie = option == "--landscape";
    landscapeGiven_ = true;
    return true;
  }
  if (option == "--no-font") {
    settings_.font.enabled = false;
    return true;
  }
  const bool withValue = option == "--from" || option == "--to" || option == "--paper" ||
                         option == "--shift-top" || option == "--shift-left" ||
                         option == "--column" || option == "--font";
  if (!withValue)
    return false;
  if (i + 1 >= arguments.size()) {
    error = "brak wartości opcji " + option;
    return true;
  }
  const std::string& value = arguments[++i];
  if (option == "--from" || option == "--to") {
    if (!parseNumber(value, 1, 20, option == "--from" ? options.odStrony : options.doStrony))
      error = "numer strony musi być liczbą całkowitą od 1 do 20";
  } else if (option == "--paper") {
    if (value != "A4" && value != "A3") {
      error = "papier to A4 albo A3";
    } else {
      options.a3 = value == "A3";
      options.a4 = !options.a3;
      // Choosing A3 also turns the print to landscape, as in the printing view.
      if (options.a3 && !landscapeGiven_)
        options.drukWPoziomie = true;
    }
  } else if (option == "--shift-top" || option == "--shift-left") {
    if (!parseNumber(
            value, -100.0, 100.0,
            option == "--shift-top" ? options.przesuniecieTop : options.przesuniecieLeft)) {
      error = "przesunięcie musi być liczbą od -100 do 100 (mm, kropka dziesiętna)";
    }
  } else if (option == "--column") {
    if (!parseNumber(value, 1, 12, settings_.column))
      error = "numer kolumny musi być liczbą całkowitą od 1 do 12";
  } else {
    settings_.font.enabled = true;
    settings_.font.czcionka = value;
  }
  return true;
}

}  // namespace cenzurka
