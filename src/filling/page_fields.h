#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filling/filling_context.h"

namespace cenzurka {

class HtmlDocument;

// One field (a DIV with a `source` attribute) of a page shown in the filling view, as page
// processing found it.
struct PageFieldInfo {
  std::string id;
  std::string source;  // "xml": bound to the document; "xsl": fixed text
  std::string wartosc;
  std::string wspolne;  // "nie", "jednostka", "klasa"
  std::string opis;
  bool readOnly = false;
  std::string innerHtml;  // as the page shows it once processed

  bool isData() const { return source == "xml"; }
};

// What the page gives back for a field when it is saved.
struct FieldValue {
  std::string id;
  std::string wartosc;
  std::string innerHtml;
};

inline constexpr std::string_view kWspolneJednostka = "jednostka";
inline constexpr std::string_view kWspolneKlasa = "klasa";

// Every field of the page in document order, read-only marks from the context.
std::vector<PageFieldInfo> collectPageFields(const HtmlDocument& page,
                                             const FillingContext& context);
// The editable fields' current content, as the page would give it back on saving.
std::vector<FieldValue> editableFieldValues(const std::vector<PageFieldInfo>& fields);

// A field path as template pages name them: "./" and element names separated by "/". Fields
// with any other `wartosc` are neither saved nor filled.
bool isFieldPath(std::string_view path);

// Line breaks of a field's HTML in the stored form "<BR>", whatever form the browser gave
// ("<br>", "<br/>", "<BR />").
std::string normalizeLineBreaks(std::string_view html);

// A field's HTML as it is stored and remembered: stored line breaks, none at the end.
std::string storedFieldHtml(std::string_view html);

}  // namespace cenzurka
