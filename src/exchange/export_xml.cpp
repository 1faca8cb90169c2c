/*
 * Builds an XML tree in memory with libxml2 and writes it out as text. Callers start at root() and
 * add elements and attributes below it. The document owns every node, so the returned pointers are
 * valid only while the ExportXml lives.
 */
#include "exchange/export_xml.h"

#include <libxml/xmlsave.h>

#include <string>

namespace cenzurka {

namespace {

// The pointer is borrowed from `text`; a temporary lasts until the end of the calling expression,
// by which time libxml2 has made its copy.
const xmlChar* xml(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

}  // namespace

ExportXml::ExportXml(std::string_view rootName) : doc_(xmlNewDoc(xml("1.0"))) {
  xmlDocSetRootElement(doc_, xmlNewDocNode(doc_, nullptr, xml(std::string(rootName)), nullptr));
}

ExportXml::~ExportXml() {
  xmlFreeDoc(doc_);
}

xmlNode* ExportXml::root() const {
  return xmlDocGetRootElement(doc_);
}

xmlNode* ExportXml::element(xmlNode* parent, std::string_view name, Attributes attributes) {
  xmlNode* node = xmlNewChild(parent, nullptr, xml(std::string(name)), nullptr);
  for (const auto& [attributeName, value] : attributes) {
    attribute(node, attributeName, value);
  }
  return node;
}

void ExportXml::attribute(xmlNode* element, std::string_view name, const std::string& value) {
  // xmlNewProp doesn't look for an existing attribute, so a name may be given once per element.
  xmlNewProp(element, xml(std::string(name)), xml(value));
}

std::string ExportXml::serialize(const char* encoding) const {
  xmlBuffer* buffer = xmlBufferCreate();
  xmlSaveCtxt* save = xmlSaveToBuffer(buffer, encoding, XML_SAVE_FORMAT);
  xmlSaveDoc(save, doc_);
  // Closing flushes the output into the buffer, so it must precede reading it.
  xmlSaveClose(save);
  std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                   static_cast<std::size_t>(xmlBufferLength(buffer)));
  xmlBufferFree(buffer);
  return text;
}

}  // namespace cenzurka
