#pragma once

#include <libxml/tree.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace cenzurka {

// An XML document an export builds: elements with their attributes in the order given.
class ExportXml {
 public:
  explicit ExportXml(std::string_view rootName);
  ~ExportXml();
  ExportXml(const ExportXml&) = delete;
  ExportXml& operator=(const ExportXml&) = delete;

  xmlNode* root() const;
  using Attributes = std::initializer_list<std::pair<std::string_view, std::string>>;
  xmlNode* element(xmlNode* parent, std::string_view name, Attributes attributes = {});
  void attribute(xmlNode* element, std::string_view name, const std::string& value);

  // The document in `encoding` ("UTF-8", "windows-1250"), with its declaration naming it;
  // characters the encoding lacks become character references.
  std::string serialize(const char* encoding) const;

 private:
  xmlDoc* doc_ = nullptr;
};

}  // namespace cenzurka
