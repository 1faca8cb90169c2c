/*
 * Turns command-line options into print settings laid over the stored ones. The constructor first
 * loads the stored options and font into the caller's settings, then binds most options directly
 * to those fields, so an option left out keeps its stored value. Choices that touch several fields
 * wait in members until apply(). The order is therefore construct, parse, apply, with the object
 * and the settings alive throughout.
 */
#include "cli/print_settings_arguments.h"

#include <CLI/CLI.hpp>

#include "cli/command_parser.h"
#include "store/settings.h"

namespace cenzurka {

PrintSettingsArguments::PrintSettingsArguments(CommandParser& parser, PrintJobSettings& settings)
    : settings_(settings) {
  settings_.options = readPrintOptions();
  settings_.font = readPrintFont();
  PrintOptions& options = settings_.options;
  CLI::App& app = parser.app();
  const std::string page = "numer strony musi być liczbą całkowitą od 1 do 20";
  app.add_option("--from", options.odStrony)->transform(parser.because(wholeNumber(1, 20), page));
  app.add_option("--to", options.doStrony)->transform(parser.because(wholeNumber(1, 20), page));
  // Kept in a member because it drives two opposite fields. The "!" marks the name that sets
  // false.
  byPagesOption_ = app.add_flag("--by-pages,!--by-students", byPages_);
  landscapeOption_ = app.add_flag("--landscape,!--portrait", options.drukWPoziomie);
  app.add_option("--paper", paper_)
      ->check(parser.because(oneOf({"A4", "A3"}), "papier to A4 albo A3"));
  const std::string shift = "przesunięcie musi być liczbą od -100 do 100 (mm, kropka dziesiętna)";
  app.add_option("--shift-top", options.przesuniecieTop)
      ->check(parser.because(decimalNumber(-100.0, 100.0), shift));
  app.add_option("--shift-left", options.przesuniecieLeft)
      ->check(parser.because(decimalNumber(-100.0, 100.0), shift));
  app.add_flag("--guilloche,!--no-guilloche", options.drukujGilosz);
  app.add_flag("--lighter-dots,!--no-lighter-dots", options.kropkiJasniejsze);
  app.add_flag("--no-dots,!--dots", options.nieDrukujKropek);
  app.add_flag("--no-signatures,!--signatures", options.nieDrukujPodpisow);
  app.add_flag("--dash-empty,!--no-dash-empty", options.kreskujPuste);
  app.add_option("--column", settings_.column)
      ->transform(
          parser.because(wholeNumber(1, 12), "numer kolumny musi być liczbą całkowitą od 1 do 12"));
  fontOption_ = app.add_option("--font", font_);
  // get_option throws for an unknown name, so --font has to be registered first.
  app.add_flag("--no-font", noFont_)->excludes(app.get_option("--font"));
  app.add_flag("--bold,!--no-bold", settings_.font.bold);
  app.add_flag("--italic,!--no-italic", settings_.font.italic);
}

void PrintSettingsArguments::apply() {
  PrintOptions& options = settings_.options;
  if (byPagesOption_->count() > 0) {
    options.drukujWedlugStron = byPages_;
    options.drukujWedlugUczniow = !byPages_;
  }
  if (!paper_.empty()) {
    options.a3 = paper_ == "A3";
    options.a4 = !options.a3;
    // --paper A3 alone turns the print to landscape; --paper A3 --portrait keeps portrait. A4
    // leaves the orientation as it was.
    if (options.a3 && landscapeOption_->count() == 0) {
      options.drukWPoziomie = true;
    }
  }
  if (fontOption_->count() > 0) {
    settings_.font.enabled = true;
    settings_.font.czcionka = font_;
  }
  if (noFont_) {
    settings_.font.enabled = false;
  }
}

}  // namespace cenzurka
