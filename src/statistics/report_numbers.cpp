/*
 * Stateless helpers that derive class levels, rounded averages, percentages and average bands for
 * the reports. They work on their arguments alone, so they can be called in any order.
 */
#include "statistics/report_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cenzurka {

std::string poziomKlasy(std::string_view klasa) {
  std::string level;
  for (const char c : klasa) {
    if (c >= '0' && c <= '9') {
      level += c;
    }
  }
  return level;
}

std::vector<std::string> poziomyKlas(const std::vector<std::string>& klasy) {
  std::vector<std::string> levels;
  for (const std::string& klasa : klasy) {
    std::string level = poziomKlasy(klasa);
    // A class without digits has the empty level, which is kept like any other: "2 TI", "2 LO",
    // "Ia" give "2" and "".
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) {
      levels.push_back(std::move(level));
    }
  }
  return levels;
}

double dwaMiejsca(double value) {
  // Rounded on the decimal text of the value (15 significant digits), not on its binary
  // fraction: 4.125 and 4.135 both round up, as they read.
  char exact[64];
  std::snprintf(exact, sizeof exact, "%.15g", value);
  const double decimal = std::strtod(exact, nullptr);
  const double scaled = decimal * 100.0;
  char text[64];
  // Multiplying can bring binary noise back: 1.005 × 100 is 100.49999999999999. Six decimals turn
  // it into 100.500000, which rounds to 101 and gives 1.01.
  std::snprintf(text, sizeof text, "%.6f", scaled);
  const double rounded = std::round(std::strtod(text, nullptr));
  return rounded / 100.0;
}

std::string procent(int count, int total) {
  const double divisor = total == 0 ? 1.0 : static_cast<double>(total);
  // nearbyint follows the current rounding mode, by default halves to even: 1 of 8 is 12.5 and
  // gives 12%, 3 of 8 is 37.5 and gives 38%.
  const double value = std::nearbyint(static_cast<double>(count) / divisor * 100.0);
  return std::to_string(static_cast<long long>(value)) + "%";
}

int pasmoSredniej(double average) {
  if (average < 3.0) {
    return 2;
  }
  if (average < 4.0) {
    return 3;
  }
  if (average < 5.0) {
    return 4;
  }
  return 5;
}

}  // namespace cenzurka
