/*
 * Reads XML written by other programs and gives importers small helpers for walking it. load reads
 * the file and hands its bytes to parse, which builds the tree and then applies the checks that
 * refuse a document. After a failure no tree is kept and root() is null. The nodes belong to the
 * ForeignXml, so pointers from the helpers are valid only until its next load or parse or its
 * destruction.
 */
#include "exchange/foreign_xml.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <fstream>
#include <system_error>

#include "store/atomic_file.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// NOERROR and NOWARNING stop libxml2 from printing; the error stays readable from the parser
// context, where parse looks for the line. NOCDATA turns CDATA sections into ordinary text nodes.
constexpr int kParseOptions =
    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

std::string text(const xmlChar* value) {
  return value == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(value));
}

// The first attribute whose value is longer than any real school file needs.
xmlAttr* tooLongValue(xmlNode* element) {
  // Siblings are handled by the loop and only children by recursion, so the call depth follows the
  // nesting and not the number of elements.
  for (xmlNode* node = element; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) {
      continue;
    }
    for (xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
      // The string is a new copy that must be freed, or null for an empty attribute. Its length
      // counts UTF-8 bytes, so a Polish letter such as "ż" counts as two: 2000 of them just pass,
      // 2001 don't.
      xmlChar* value = xmlNodeListGetString(node->doc, attr->children, 1);
      const std::size_t length = value == nullptr ? 0 : xmlStrlen(value);
      xmlFree(value);
      if (length > kForeignValueMaxBytes) {
        return attr;
      }
    }
    if (xmlAttr* found = tooLongValue(node->children)) {
      return found;
    }
  }
  return nullptr;
}

}  // namespace

// A unique_ptr whose deleter is a function pointer can't be default-constructed, so xmlFreeDoc has
// to be named here.
ForeignXml::ForeignXml() : doc_(nullptr, xmlFreeDoc) {}

ForeignXml::~ForeignXml() = default;

Status czytajPlikObcy(const fs::path& file, std::string& bytes) {
  const std::string name = utf8(file.filename());
  std::error_code error;
  // The size is checked before reading, so an oversized file isn't loaded into memory first.
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    return Status::failure("Nie można odczytać pliku " + name + ".");
  }
  if (size > kForeignXmlMaxBytes) {
    return Status::failure("Plik " + name + " jest zbyt duży, by mógł być plikiem importu.");
  }
  if (!readWholeFile(file, bytes)) {
    return Status::failure("Nie można odczytać pliku " + name + ".");
  }
  return Status::ok();
}

const char* kodowanieZalozone(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string head(200, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A file shorter than 200 bytes leaves only what was read. One that can't be opened leaves
  // nothing, and the answer is then "windows-1250".
  head.resize(static_cast<std::size_t>(in.gcount()));
  const std::size_t declarationEnd = head.find("?>");
  // Only the text before the end of the XML declaration counts, so the word "encoding" further
  // down doesn't matter. A declaration with just a version gives "windows-1250", one that also has
  // encoding="UTF-8" gives nullptr.
  const bool declares = head.rfind("<?xml", 0) == 0 && declarationEnd != std::string::npos &&
                        head.substr(0, declarationEnd).find("encoding") != std::string::npos;
  return declares ? nullptr : "windows-1250";
}

Status ForeignXml::load(const fs::path& file, const char* declared) {
  // Cleared before reading, so that a failed read can't leave the previous document in place.
  doc_.reset();
  std::string bytes;
  if (Status read = czytajPlikObcy(file, bytes); !read) {
    // parse normally sets the name; it isn't reached here, yet fileName() should match the file
    // just tried.
    fileName_ = utf8(file.filename());
    return read;
  }
  return parse(bytes, utf8(file.filename()), declared);
}

Status ForeignXml::parse(std::string_view bytes, const std::string& fileName,
                         const char* declared) {
  fileName_ = fileName;
  doc_.reset();
  // Repeated because parse can be called with bytes that didn't come through czytajPlikObcy. The
  // limit of 268435456 bytes also keeps the size within int for the call below.
  if (bytes.size() > kForeignXmlMaxBytes) {
    return Status::failure("Plik " + fileName_ + " jest zbyt duży, by mógł być plikiem importu.");
  }
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(),
                                                                     xmlFreeParserCtxt);
  if (!context) {
    return Status::failure("Brak pamięci na odczyt pliku " + fileName_ + ".");
  }
  doc_.reset(xmlCtxtReadMemory(context.get(), bytes.data(), static_cast<int>(bytes.size()), nullptr,
                               declared, kParseOptions));
  if (!doc_ || !context->wellFormed) {
    const xmlError* last = xmlCtxtGetLastError(context.get());
    const int line = last != nullptr ? last->line : 0;
    doc_.reset();
    return Status::failure("Plik " + fileName_ +
                           " nie jest poprawnym plikiem XML albo ma złe kodowanie znaków (wiersz " +
                           std::to_string(line) + ").");
  }
  // The internal subset exists for any DOCTYPE, even one that declares nothing, so its presence
  // alone is enough to refuse the file.
  if (doc_->intSubset != nullptr || doc_->extSubset != nullptr) {
    doc_.reset();
    return Status::failure("Plik " + fileName_ +
                           " zawiera deklarację typu dokumentu (DTD), której pliki importu nie "
                           "mają. Plik nie zostanie odczytany.");
  }
  if (root() == nullptr) {
    doc_.reset();
    return Status::failure("Plik " + fileName_ + " nie zawiera żadnych danych.");
  }
  if (xmlAttr* attr = tooLongValue(root())) {
    // The text is put together before the reset, since the attribute and its element are freed
    // with the document.
    const std::string where = "atrybut " + text(attr->name) + " elementu " +
                              text(attr->parent->name) + " w wierszu " +
                              std::to_string(xmlGetLineNo(attr->parent));
    doc_.reset();
    return Status::failure("Plik " + fileName_ + " zawiera zbyt długą wartość: " + where + ".");
  }
  return Status::ok();
}

xmlNode* ForeignXml::root() const {
  return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr;
}

std::vector<xmlNode*> childElements(xmlNode* element, std::string_view name) {
  std::vector<xmlNode*> children;
  if (element == nullptr) {
    return children;
  }
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && (name.empty() || elementName(child) == name)) {
      children.push_back(child);
    }
  }
  return children;
}

// A missing element gives nullptr, which the other helpers taking an element accept, apart from
// miejsceWPliku. Lookups can thus be nested without a test at each step: an attribute of an absent
// child reads as empty.
xmlNode* firstChildElement(xmlNode* element, std::string_view name) {
  if (element == nullptr) {
    return nullptr;
  }
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE && elementName(child) == name) {
      return child;
    }
  }
  return nullptr;
}

std::vector<xmlNode*> elementsNamed(xmlNode* element, std::string_view name) {
  std::vector<xmlNode*> found;
  if (element == nullptr || element->type != XML_ELEMENT_NODE) {
    return found;
  }
  if (elementName(element) == name) {
    // The search ends at a match, so for nested elements of the same name only the outer one is
    // returned.
    found.push_back(element);
    return found;
  }
  for (xmlNode* child : childElements(element)) {
    const std::vector<xmlNode*> below = elementsNamed(child, name);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

// Tells a missing attribute from one that is present but blank; attribute() returns an empty
// string for both.
bool hasAttribute(xmlNode* element, std::string_view name) {
  return element != nullptr &&
         xmlHasProp(element, reinterpret_cast<const xmlChar*>(std::string(name).c_str())) !=
             nullptr;
}

std::string attribute(xmlNode* element, std::string_view name) {
  if (element == nullptr) {
    return {};
  }
  // xmlGetProp returns a copy, or null when the attribute is missing; text() takes both, and the
  // copy is freed once its content is in `result`.
  xmlChar* value = xmlGetProp(element, reinterpret_cast<const xmlChar*>(std::string(name).c_str()));
  std::string result = text(value);
  xmlFree(value);
  constexpr std::string_view kSpaces = " \t\r\n";
  const std::size_t first = result.find_first_not_of(kSpaces);
  if (first == std::string::npos) {
    return {};
  }
  // For " 4 a " the first kept character is at 1 and the last at 3, so 3 characters are taken: "4
  // a". Blank text has returned above, where `first` would have been npos.
  return result.substr(first, result.find_last_not_of(kSpaces) - first + 1);
}

std::string elementName(xmlNode* element) {
  return element == nullptr ? std::string() : text(element->name);
}

std::string elementText(xmlNode* element) {
  if (element == nullptr) {
    return {};
  }
  // Joins the text of all descendants in document order; trimming affects only the two ends, so
  // line breaks between inner elements remain.
  xmlChar* content = xmlNodeGetContent(element);
  std::string result = text(content);
  xmlFree(content);
  constexpr std::string_view kSpaces = " \t\r\n";
  const std::size_t first = result.find_first_not_of(kSpaces);
  if (first == std::string::npos) {
    return {};
  }
  return result.substr(first, result.find_last_not_of(kSpaces) - first + 1);
}

std::string miejsceWPliku(const std::string& file, xmlNode* element) {
  return "Plik " + file + ", wiersz " + std::to_string(xmlGetLineNo(element)) + ": ";
}

}  // namespace cenzurka
