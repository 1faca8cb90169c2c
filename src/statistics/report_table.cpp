/*
 * Holds the rows of a report table and keeps them sorted while they are appended. sortujPo only
 * records the field and direction; dopisz then looks for the place of each new row, so no separate
 * sorting pass is needed.
 */
#include "statistics/report_table.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace cenzurka {
namespace {

// Text and unset values count as 0, so sorting by a text field leaves the rows in order of
// arrival.
double number(const ReportValue& value) {
  if (const auto* whole = std::get_if<int>(&value)) {
    return *whole;
  }
  if (const auto* real = std::get_if<double>(&value)) {
    return *real;
  }
  return 0.0;
}

}  // namespace

TMemTable::TMemTable(std::string nazwa, std::vector<ReportField> pola)
    : nazwa_(std::move(nazwa)), pola_(std::move(pola)) {}

int TMemTable::indeksPola(const std::string& pole) const {
  for (std::size_t i = 0; i < pola_.size(); ++i) {
    if (pola_[i].nazwa == pole) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TMemTable::sortujPo(const std::string& pole, bool malejaco) {
  const int index = indeksPola(pole);
  if (index < 0) {
    throw std::logic_error("brak pola " + pole + " w tabeli " + nazwa_);
  }
  // Rows already stored are not moved, so the sort field has to be set before the first dopisz.
  poleSortowania_ = index;
  malejaco_ = malejaco;
}

void TMemTable::dopisz(std::vector<ReportValue> wiersz) {
  // Readers of the table index cells by field position, so a row of another length is refused.
  if (wiersz.size() != pola_.size()) {
    throw std::logic_error("zła liczba pól wiersza tabeli " + nazwa_);
  }
  if (!poleSortowania_) {
    wiersze_.push_back(std::move(wiersz));
    return;
  }
  const int index = *poleSortowania_;
  const double key = number(wiersz[index]);
  // The strict comparison passes over equal keys: in descending 5, 4, 4, 3 a new 4 lands just
  // before the 3, after the older fours.
  const auto at = std::find_if(wiersze_.begin(), wiersze_.end(), [&](const auto& row) {
    const double other = number(row[index]);
    return malejaco_ ? other < key : other > key;
  });
  wiersze_.insert(at, std::move(wiersz));
}

}  // namespace cenzurka
