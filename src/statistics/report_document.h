#pragma once

#include <libxml/tree.h>

#include <memory>
#include <string>

namespace cenzurka {

class TAbsReport;

struct ReportDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using ReportDocPtr = std::unique_ptr<xmlDoc, ReportDocFree>;

// The data a layout transforms: the variables as elements named by the variables under
// <zmienne>, and each bound table as <tabela powiazanie="frxDB" nazwa="MemData1"> with one
// <wiersz> per row whose children are named by the fields. Numbers use ".".
ReportDocPtr reportDocument(const TAbsReport& report);
std::string reportXml(const TAbsReport& report);

// The same as JSON: {"uklad", "zmienne": {...}, "tabele": [{"powiazanie", "nazwa", "wiersze"}]}.
std::string reportJson(const TAbsReport& report);

}  // namespace cenzurka
