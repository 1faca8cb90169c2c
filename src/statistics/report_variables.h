#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cenzurka {

// A value of a report variable or of a table cell; empty (monostate) when never set.
using ReportValue = std::variant<std::monostate, std::string, int, double>;

// The value as the layouts receive it: numbers with "." and no trailing zeros, empty for none.
std::string reportValueText(const ReportValue& value);

struct TZmiennaRaportu {
  std::string nazwa;
  ReportValue wartosc;
};

// Report variables in insertion order; setting a name that exists replaces its value.
class TZmienneRaportu {
 public:
  void ustaw(std::string_view nazwa, ReportValue wartosc);
  // Empty value when there is no such variable.
  ReportValue wartosc(std::string_view nazwa) const;
  std::string tekst(std::string_view nazwa) const { return reportValueText(wartosc(nazwa)); }
  const std::vector<TZmiennaRaportu>& wszystkie() const { return zmienne_; }

 private:
  std::vector<TZmiennaRaportu> zmienne_;
};

}  // namespace cenzurka
