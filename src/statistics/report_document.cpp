/*
 * Serialises one report in two ways from the same accessors: as a libxml2 tree, which reportXml
 * dumps to text, and as JSON assembled by hand. Both go through the variables first and the bound
 * tables second, and both pair a cell with the field at the same index, so a row must be as long
 * as its table's field list. Numbers pass through reportValueText in either format and therefore
 * read alike.
 */
#include "statistics/report_document.h"

#include "statistics/abs_report.h"
#include "store/json_string.h"

namespace cenzurka {
namespace {

const xmlChar* xml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}
const xmlChar* xml(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

// The value is attached as a separate text node because the content argument of xmlNewChild is
// parsed for entity references and a bare ampersand in it would be lost. A text node holds the raw
// string, which is escaped when the tree is written out.
void addTextChild(xmlNode* parent, const std::string& name, const std::string& value) {
  xmlNode* child = xmlNewChild(parent, nullptr, xml(name), nullptr);
  xmlAddChild(child, xmlNewText(xml(value)));
}

std::string jsonValue(const ReportValue& value) {
  if (std::holds_alternative<int>(value) || std::holds_alternative<double>(value)) {
    return reportValueText(value);
  }
  if (std::holds_alternative<std::monostate>(value)) {
    return "null";
  }
  // Numbers and the unset value have returned by now, so the variant can only hold a string and
  // std::get does not throw.
  return jsonString(std::get<std::string>(value));
}

}  // namespace

ReportDocPtr reportDocument(const TAbsReport& report) {
  // The document owns every node linked into it, so the raw node pointers below are never freed
  // one by one.
  ReportDocPtr doc(xmlNewDoc(xml("1.0")));
  xmlNode* root = xmlNewNode(nullptr, xml("raport"));
  xmlDocSetRootElement(doc.get(), root);
  xmlNewProp(root, xml("uklad"), xml(report.layoutFile()));
  xmlNode* variables = xmlNewChild(root, nullptr, xml("zmienne"), nullptr);
  // Variable and field names become element names as they are, so they have to be valid XML names.
  for (const TZmiennaRaportu& zmienna : report.zmienne().wszystkie()) {
    addTextChild(variables, zmienna.nazwa, reportValueText(zmienna.wartosc));
  }
  for (const ReportBinding& binding : report.bindings()) {
    xmlNode* table = xmlNewChild(root, nullptr, xml("tabela"), nullptr);
    xmlNewProp(table, xml("powiazanie"), xml(binding.nazwa));
    xmlNewProp(table, xml("nazwa"), xml(binding.tabela->nazwa()));
    const auto& fields = binding.tabela->pola();
    for (const auto& row : binding.tabela->wiersze()) {
      xmlNode* line = xmlNewChild(table, nullptr, xml("wiersz"), nullptr);
      for (std::size_t i = 0; i < fields.size(); ++i) {
        addTextChild(line, fields[i].nazwa, reportValueText(row[i]));
      }
    }
  }
  return doc;
}

std::string reportXml(const TAbsReport& report) {
  ReportDocPtr doc = reportDocument(report);
  xmlChar* text = nullptr;
  int size = 0;
  // The dump allocates the buffer, which is why the bytes are copied into the result before
  // xmlFree releases it.
  xmlDocDumpFormatMemoryEnc(doc.get(), &text, &size, "UTF-8", 1);
  std::string result(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
  xmlFree(text);
  return result;
}

std::string reportJson(const TAbsReport& report) {
  std::string json = "{\n  \"uklad\": " + jsonString(report.layoutFile()) + ",\n  \"zmienne\": {";
  const auto& variables = report.zmienne().wszystkie();
  for (std::size_t i = 0; i < variables.size(); ++i) {
    // The separator goes before each entry: the first gets only a line break and later ones a
    // comma too, so no comma trails after the last.
    json += (i == 0 ? "\n    " : ",\n    ") + jsonString(variables[i].nazwa) + ": " +
            jsonValue(variables[i].wartosc);
  }
  json += "\n  },\n  \"tabele\": [";
  const std::vector<ReportBinding> bindings = report.bindings();
  for (std::size_t b = 0; b < bindings.size(); ++b) {
    const TMemTable& table = *bindings[b].tabela;
    json += (b == 0 ? "\n    {" : ",\n    {");
    json += "\"powiazanie\": " + jsonString(bindings[b].nazwa) +
            ", \"nazwa\": " + jsonString(table.nazwa()) + ", \"wiersze\": [";
    const auto& rows = table.wiersze();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      json += (r == 0 ? "\n      {" : ",\n      {");
      for (std::size_t f = 0; f < table.pola().size(); ++f) {
        json +=
            (f == 0 ? "" : ", ") + jsonString(table.pola()[f].nazwa) + ": " + jsonValue(rows[r][f]);
      }
      json += "}";
    }
    // An empty table closes on the same line, giving "wiersze": []}.
    json += rows.empty() ? "]}" : "\n    ]}";
  }
  json += bindings.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}

}  // namespace cenzurka
