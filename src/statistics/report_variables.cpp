/*
 * Stores report variables in a plain vector searched by name, and converts variable and cell
 * values to text. The linear search keeps insertion order, which is the order the exports write
 * them in.
 */
#include "statistics/report_variables.h"

#include <cstdio>

namespace cenzurka {

std::string reportValueText(const ReportValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    return *text;
  }
  if (const auto* number = std::get_if<int>(&value)) {
    return std::to_string(*number);
  }
  if (const auto* real = std::get_if<double>(&value)) {
    char buffer[32];
    // At most ten significant digits, with trailing zeros dropped: 3.0 gives "3" and 4.50 gives
    // "4.5".
    std::snprintf(buffer, sizeof buffer, "%.10g", *real);
    return buffer;
  }
  return {};
}

void TZmienneRaportu::ustaw(std::string_view nazwa, ReportValue wartosc) {
  for (TZmiennaRaportu& zmienna : zmienne_) {
    if (zmienna.nazwa == nazwa) {
      zmienna.wartosc = std::move(wartosc);
      return;
    }
  }
  zmienne_.push_back({std::string(nazwa), std::move(wartosc)});
}

ReportValue TZmienneRaportu::wartosc(std::string_view nazwa) const {
  for (const TZmiennaRaportu& zmienna : zmienne_) {
    if (zmienna.nazwa == nazwa) {
      return zmienna.wartosc;
    }
  }
  return {};
}

}  // namespace cenzurka
