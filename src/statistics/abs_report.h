#pragma once

#include <string>
#include <vector>

#include "statistics/report_table.h"
#include "statistics/report_variables.h"

namespace cenzurka {

class Rozmowa;

// What the statistics frame (or the command line) chose for a report.
struct ReportParameters {
  std::string jednostka;
  std::string klasa;  // the class, or the level for the class ranking
  std::string uczen;  // display name, for the descriptive grades of one student
  bool wydrukProsty = false;
  bool ocenaZReligii = true;
  std::string data;  // "yyyy-mm-dd"
};

// A table handed to the layout under the name of its binding (frxDB, frxDB2).
struct ReportBinding {
  std::string nazwa;
  const TMemTable* tabela = nullptr;
};

// Base of the five reports: the table MemData, the variables, and the three steps the caller
// runs in order: read the parameters, build the tables, show (the layout named by
// layoutFile() turns bindings() and zmienne() into the printout).
class TAbsReport {
 public:
  explicit TAbsReport(std::vector<ReportField> polaMemData);
  virtual ~TAbsReport() = default;
  TAbsReport(const TAbsReport&) = delete;
  TAbsReport& operator=(const TAbsReport&) = delete;

  // Step 1: the parameters become variables; true to go on.
  virtual bool CzytajParametry(const ReportParameters& parameters);
  // Step 2: tables and computed variables; false (after telling the user why) when there is
  // nothing to show.
  virtual bool PrzygotujDane(Rozmowa& rozmowa) = 0;
  // Step 3 is done by whoever shows the report: these are its inputs.
  virtual std::string layoutFile() const = 0;
  virtual std::vector<ReportBinding> bindings() const = 0;

  TZmienneRaportu& zmienne() { return zmienne_; }
  const TZmienneRaportu& zmienne() const { return zmienne_; }
  const TMemTable& memData() const { return memData_; }

 protected:
  TMemTable memData_;
  TZmienneRaportu zmienne_;
  ReportParameters parametry_;
};

}  // namespace cenzurka
