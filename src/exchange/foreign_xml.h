#pragma once

#include <libxml/tree.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// A file written by another school program, parsed as untrusted: no network, no DTD (a document
// that declares one is refused, so no entity can expand or reach outside), a size limit, and
// errors told in Polish with the file's name and the line.
class ForeignXml {
 public:
  ForeignXml();
  ~ForeignXml();
  ForeignXml(const ForeignXml&) = delete;
  ForeignXml& operator=(const ForeignXml&) = delete;

  // `declared` is the encoding to assume when the document names none (nullptr: UTF-8).
  Status load(const std::filesystem::path& file, const char* declared = nullptr);
  // The document made in memory from the file `fileName` (converted from another format).
  Status parse(std::string_view bytes, const std::string& fileName, const char* declared = nullptr);
  xmlNode* root() const;
  const std::string& fileName() const { return fileName_; }

 private:
  std::unique_ptr<xmlDoc, void (*)(xmlDoc*)> doc_;
  std::string fileName_;
};

// Largest file an import reads.
inline constexpr std::uintmax_t kForeignXmlMaxBytes = 256u * 1024u * 1024u;
// Longest attribute value an import takes; longer ones make the file malformed.
inline constexpr std::size_t kForeignValueMaxBytes = 4000;

// Child elements of `element` named `name` (every child element when `name` is empty), in
// document order.
std::vector<xmlNode*> childElements(xmlNode* element, std::string_view name = {});
xmlNode* firstChildElement(xmlNode* element, std::string_view name);
// Elements named `name` at or below `element`, in document order; none below a found one.
std::vector<xmlNode*> elementsNamed(xmlNode* element, std::string_view name);
bool hasAttribute(xmlNode* element, std::string_view name);
// The attribute's value without surrounding spaces; empty when it is missing.
std::string attribute(xmlNode* element, std::string_view name);
std::string elementName(xmlNode* element);
// The text inside the element, its descendants' included, without surrounding spaces.
std::string elementText(xmlNode* element);

// "Plik <file>, wiersz <line>: ", the start of a message about one element of a file.
std::string miejsceWPliku(const std::string& file, xmlNode* element);

// The encoding a school program's XML file is read in: the one it declares, else Windows-1250,
// in which those programs write (nullptr: the file declares its own).
const char* kodowanieZalozone(const std::filesystem::path& file);

// Reads a whole foreign file of at most kForeignXmlMaxBytes; the message names the file.
Status czytajPlikObcy(const std::filesystem::path& file, std::string& bytes);

}  // namespace cenzurka
