#pragma once

#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class DurableBatch;

// One node of the designer's field tree: a `tree` gives a node with its name in column 0, an
// `item` a node with name, function, id, position and font in columns 0-4.
struct FieldTreeNode {
  std::array<std::string, 5> columns;
  std::vector<FieldTreeNode> children;
};

// The only accessor of student documents (and a few other XML files): fields by path, the
// typography rule on every write, and the output form (CR LF between top-level nodes, no BOM,
// non-breaking space written as "&#160;").
class TXMLParser {
 public:
  TXMLParser();
  ~TXMLParser();
  TXMLParser(const TXMLParser&) = delete;
  TXMLParser& operator=(const TXMLParser&) = delete;

  // False (and an empty document) when the file cannot be parsed.
  bool load(const std::filesystem::path& file);
  // Parses text held in memory, as load does for a file.
  bool loadFromMemory(std::string_view text);
  // Whether loadFromMemory would take the text, found without building the document.
  static bool loadable(std::string_view text);
  // Written atomically in the encoding the document was read in; UTF-8 when never loaded.
  // Refused, leaving the file as it was, when the text would not read back as this document; a
  // file that already holds these bytes is left untouched.
  Status save(const std::filesystem::path& file) const;
  // The same save as one file of a bulk operation's batch: on disk once the batch commits.
  Status save(const std::filesystem::path& file, DurableBatch& batch) const;
  // The text save would write.
  std::string serialize() const;
  // The text save would write, and whether it reads back as this very document (the save is
  // refused otherwise). When the encoding the document was read in cannot carry it back, the
  // text is UTF-8. A document without a root element never reads back.
  bool serializeChecked(std::string& bytes) const;

  std::string readField(std::string_view path) const;
  // Applies the typography rule and turns "&nbsp;" and "&#160;" into U+00A0; creates the path
  // when missing. False, changing nothing, when the path names several elements, no element
  // can be made for it, or the element has several text children.
  bool writeField(std::string_view path, std::string_view text);

  std::string certificateTemplate() const;             // `wzor`
  void setCertificateTemplate(std::string_view name);  // empty removes the attribute
  std::string sheetTemplate() const;                   // `wzorArkusza`
  void setSheetTemplate(std::string_view name);
  bool locked() const;  // `czyGotowe` is exactly "True"
  void setLocked(bool locked);

  xmlNode* root() const;
  static xmlNode* childByName(xmlNode* element, std::string_view name);
  // Creates the attribute with the value " " when it is absent.
  static std::string attributeWithDefault(xmlNode* element, std::string_view name);
  // The single text child's value; empty when there is none or more than one.
  static std::string textOfElement(xmlNode* element);

  // Reads the designer's field list below `element` (the root when null) into `parent`;
  // a `tree` named "arkusze ocen" is skipped unless `withSheets`.
  void fillFieldTree(FieldTreeNode& parent, bool withSheets, xmlNode* element = nullptr) const;

 private:
  xmlXPathContext* xpathContext() const;

  xmlDoc* doc_ = nullptr;
  // The document puts elements in a namespace: paths match them by local name.
  bool byLocalName_ = false;
  // Made on the first field access and kept until another document is loaded; so even reads are
  // for one thread at a time.
  mutable xmlXPathContext* xpath_ = nullptr;
};

}  // namespace cenzurka
