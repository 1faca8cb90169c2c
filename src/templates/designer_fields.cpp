/*
 * Turns an XML field list into a tree of groups and items, and turns one chosen item into the
 * script texts that put its field on a page. WczytajListePol parses the file and walks it with
 * readGroup and readItem, which copy the texts out, so the result outlives the parsed document.
 * DodaniePolaZListy then fills the placeholders of an item with a number, a place and a picture.
 * That number can come from NastepnyNumerPola, which looks at the ids already in use.
 */
#include "templates/designer_fields.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <memory>

#include "store/paths.h"
#include "templates/page_format.h"

namespace cenzurka {
namespace {

struct DocumentFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};

// The type test skips the text nodes, such as line breaks, that libxml2 keeps between elements.
bool named(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// xmlNodeGetContent returns an allocated copy, which has to be released with xmlFree; a null
// result becomes an empty string.
std::string text(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string value = content ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return value;
}

// "{" stands for "<" and "}" for ">" in the list file.
std::string withAngleBrackets(std::string value) {
  for (char& c : value) {
    if (c == '{') {
      c = '<';
    } else if (c == '}') {
      c = '>';
    }
  }
  return value;
}

// Child elements may come in any order; a missing one leaves its field empty and a repeated one
// overwrites the earlier value. Braces are converted here because DodaniePolaZListy searches for
// placeholders such as "<numer>".
PoleListy readItem(const xmlNode* item) {
  PoleListy pole;
  for (const xmlNode* child = item->children; child; child = child->next) {
    if (named(child, "name")) {
      pole.name = text(child);
    } else if (named(child, "function")) {
      pole.function = withAngleBrackets(text(child));
    } else if (named(child, "id")) {
      pole.id = text(child);
    } else if (named(child, "position")) {
      pole.position = withAngleBrackets(text(child));
    } else if (named(child, "czcionka")) {
      pole.czcionka = withAngleBrackets(text(child));
    }
  }
  return pole;
}

void readGroup(const xmlNode* element, bool zArkuszami, GrupaPol& group) {
  for (const xmlNode* child = element->children; child; child = child->next) {
    if (named(child, "item")) {
      group.items.push_back(readItem(child));
    } else if (named(child, "tree")) {
      xmlChar* name = xmlGetProp(child, reinterpret_cast<const xmlChar*>("name"));
      GrupaPol sub;
      sub.name = name ? reinterpret_cast<const char*>(name) : "";
      xmlFree(name);
      // Skipping here drops the group with everything below it. The flag is passed down, so the
      // rule holds at every depth.
      if (sub.name == kGrupaArkuszy && !zArkuszami) {
        continue;
      }
      readGroup(child, zArkuszami, sub);
      group.groups.push_back(std::move(sub));
    }
  }
}

// The search resumes after the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, as an empty string matches at every position.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    at += to.size();
  }
  return text;
}

}  // namespace

Status WczytajListePol(const std::filesystem::path& file, bool zArkuszami, GrupaPol& lista) {
  lista = GrupaPol();
  const std::unique_ptr<xmlDoc, DocumentFree> doc(xmlReadFile(
      file.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    return Status::failure("Nie można odczytać listy pól " + utf8(file) + ".");
  }
  readGroup(xmlDocGetRootElement(doc.get()), zArkuszami, lista);
  return Status::ok();
}

// For "a_b" and the ids "a_b_2", "a_b_7" and "a_b_x" the result is 8; with no matching id it is 1.
// Splitting at the last underscore lets the name itself contain underscores.
int NastepnyNumerPola(const std::vector<std::string>& ids, std::string_view nazwa) {
  int largest = 0;
  for (const std::string& id : ids) {
    const std::size_t underscore = id.rfind('_');
    if (underscore == std::string::npos || std::string_view(id).substr(0, underscore) != nazwa) {
      continue;
    }
    const char* first = id.data() + underscore + 1;
    const char* last = id.data() + id.size();
    int number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // The whole tail must be a number that fits an int: "7x", an empty tail and an overflowing one
    // are ignored.
    if (first != last && error == std::errc() && end == last && number > largest) {
      largest = number;
    }
  }
  return largest + 1;
}

std::optional<DodaniePola> DodaniePolaZListy(const PoleListy& item, int numer, double left,
                                             double top, std::string_view obrazek) {
  if (item.function.empty() || item.id.empty()) {
    return std::nullopt;
  }
  const std::string n = std::to_string(numer);
  DodaniePola dodanie;
  dodanie.id = item.id + "_" + n;
  dodanie.zObrazkiem = item.function.find("<image_source>") != std::string::npos;
  // The number goes in before the picture reference, so a "<numer>" inside `obrazek` stays as it
  // is.
  std::string function = replacedAll(item.function, "<numer>", n);
  function = replacedAll(function, "<image_source>", obrazek);
  dodanie.utworzenie =
      function.find("AddPicture") != std::string::npos ? function : "AddObject(" + function + ")";
  if (!item.czcionka.empty()) {
    dodanie.styl = "UstawStyleZaznaczonym(" + item.czcionka + ")";
  }
  if (!item.position.empty()) {
    std::string position = replacedAll(item.position, "<width>", "50");
    position = replacedAll(position, "<height>", "5");
    position = replacedAll(position, "<left>", formatLength(left, ""));
    position = replacedAll(position, "<top>", formatLength(top, ""));
    dodanie.polozenie = "UstawZaznaczone(" + position + ")";
  }
  return dodanie;
}

}  // namespace cenzurka
