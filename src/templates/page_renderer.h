#pragma once

#include <libxml/HTMLtree.h>
#include <libxslt/security.h>
#include <libxslt/xsltInternals.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// The HTML DOM of a rendered page (libxml2), owned. Text in it is UTF-8. Element and attribute
// names keep the case the page wrote them in; lookups by name ignore case, as HTML does.
class HtmlDocument {
 public:
  HtmlDocument() = default;
  explicit HtmlDocument(htmlDocPtr doc) : doc_(doc) {}
  ~HtmlDocument();
  HtmlDocument(HtmlDocument&& other) noexcept;
  HtmlDocument& operator=(HtmlDocument&& other) noexcept;
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  htmlDocPtr get() const { return doc_; }
  explicit operator bool() const { return doc_ != nullptr; }

  xmlNode* body() const;
  // Every DIV element in document order (the fields of a template page).
  std::vector<xmlNode*> divs() const;
  // The first element whose `id` is exactly `id`; null when there is none.
  xmlNode* elementById(std::string_view id) const;

  // The whole document with the HTML serializer, UTF-8, declared as such in its META.
  std::string serialize() const;
  // The same text written to `out` piece by piece, never whole in memory; false when the stream
  // failed.
  bool write(std::ostream& out) const;

  // The element's content as a browser's innerHTML gives it: "&amp;", "&lt;", "&gt;" in text,
  // "&nbsp;" for a non-breaking space, void elements without end tags ("<BR>").
  static std::string innerHtml(const xmlNode* element);
  // Replaces the element's content by `html` parsed as an HTML fragment (the HTML parser gives
  // the new elements lower-case names: "<BR>" comes back from innerHtml as "<br>").
  Status setInnerHtml(xmlNode* element, std::string_view html) const;

  // Attribute value (empty when absent); the name is matched without regard to case.
  static std::string attribute(const xmlNode* element, std::string_view name);
  static bool hasAttribute(const xmlNode* element, std::string_view name);
  static void setAttribute(xmlNode* element, std::string_view name, std::string_view value);
  static void removeAttribute(xmlNode* element, std::string_view name);

  // One property of the inline style ("top" → "38.14mm"); empty when not set.
  static std::string styleProperty(const xmlNode* element, std::string_view name);
  // Replaces the property's value where it stands in the style, or appends "name:value;".
  static void setStyleProperty(xmlNode* element, std::string_view name, std::string_view value);

 private:
  htmlDocPtr doc_ = nullptr;
};

struct RenderedPage {
  std::filesystem::path studentFile;
  std::filesystem::path stylesheet;  // the XSL page line 2 names
  // File URL of the student file's folder, with a trailing "/": the page's relative references
  // ("../../../szablony/...", "../../../pictures/...") resolve from there.
  std::string baseUrl;
  HtmlDocument dom;
};

// Renders student documents through the XSL page named by their stylesheet line. Lives for one
// job; compiled pages are kept for it, keyed by path, modification time and size, so a page
// changed on disk is compiled again. The page may read local files; it cannot write files,
// create folders or touch the network. Not for use from several threads at once.
class PageRenderer {
 public:
  PageRenderer();
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  Status render(const std::filesystem::path& studentFile, RenderedPage& page);
  // The same for the file's text held in memory (one not yet on disk).
  Status render(const std::filesystem::path& studentFile, const std::string& bytes,
                RenderedPage& page);

  // How many times this renderer compiled a page.
  int compilations() const { return compilations_; }

 private:
  struct CompiledPage {
    std::filesystem::file_time_type modified;
    std::uintmax_t size = 0;
    xsltStylesheetPtr stylesheet = nullptr;
  };

  Status compiledPage(const std::filesystem::path& file, xsltStylesheetPtr& stylesheet);
  Status transform(const std::filesystem::path& studentFile, xmlDoc* document, RenderedPage& page);

  std::map<std::string, CompiledPage> cache_;
  xsltSecurityPrefsPtr security_ = nullptr;
  int compilations_ = 0;
};

// "file:///…/" for a folder (percent-encoded UTF-8, "/" separators, trailing "/").
std::string folderFileUrl(const std::filesystem::path& folder);

}  // namespace cenzurka
