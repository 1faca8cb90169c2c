#pragma once

#include <optional>
#include <string>
#include <vector>

#include "statistics/report_variables.h"

namespace cenzurka {

enum class FieldType { String, Integer, Float };

struct ReportField {
  std::string nazwa;
  FieldType typ = FieldType::String;
  int rozmiar = 0;  // declared length of a string field; texts are kept whole
};

// An in-memory table of a report (MemData, MemData1). A table with a sort field keeps its rows
// in that order as they are appended; equal values stay in the order they came.
class TMemTable {
 public:
  TMemTable(std::string nazwa, std::vector<ReportField> pola);

  void sortujPo(const std::string& pole, bool malejaco);
  // One value per field, in field order.
  void dopisz(std::vector<ReportValue> wiersz);

  const std::string& nazwa() const { return nazwa_; }
  const std::vector<ReportField>& pola() const { return pola_; }
  const std::vector<std::vector<ReportValue>>& wiersze() const { return wiersze_; }
  // Index of the field; -1 when the table has none of that name.
  int indeksPola(const std::string& pole) const;

 private:
  std::string nazwa_;
  std::vector<ReportField> pola_;
  std::vector<std::vector<ReportValue>> wiersze_;
  std::optional<int> poleSortowania_;
  bool malejaco_ = false;
};

}  // namespace cenzurka
