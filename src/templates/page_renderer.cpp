/*
 * Turns a student's XML file into an HTML tree by applying the XSL page that the file's
 * xml-stylesheet instruction names. Both render() overloads parse the XML and hand it to
 * transform(), which finds the page, requires it to lie in the templates folder, gets it compiled
 * from compiledPage()'s cache and applies it. While libxslt works, an ErrorCapture gathers its
 * messages and a ReadScope, found through a thread-local pointer, decides which files may be read.
 * Both install themselves on construction and put back what they replaced on destruction, so they
 * must end in reverse order. The HtmlDocument methods then search, edit and serialize the
 * resulting tree.
 */
#include "templates/page_renderer.h"

#include <fcntl.h>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltutils.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>

#include "store/paths.h"
#include "templates/exslt_extensions.h"

namespace cenzurka {
namespace {

// Documents and pages never reach the network, and external entities are never loaded.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA;

const xmlChar* xml(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}
const char* chars(const xmlChar* text) {
  return reinterpret_cast<const char*>(text);
}

// Folds only ASCII letters, so "DIV" equals "div" while any other byte must match exactly. A null
// name equals nothing, not even an empty string.
bool namesEqual(const xmlChar* name, std::string_view expected) {
  if (name == nullptr) {
    return false;
  }
  const std::string_view actual(chars(name));
  if (actual.size() != expected.size()) {
    return false;
  }
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(actual[i]) != lower(expected[i])) {
      return false;
    }
  }
  return true;
}

// Collects what libxml2 and libxslt report while it lives, instead of letting them print it.
class ErrorCapture {
 public:
  // The handlers in force are saved before being replaced, which lets captures nest. The object's
  // address becomes the handlers' context, so it must stay in place while it lives; that is why
  // copying is deleted.
  ErrorCapture()
      : xmlHandler_(xmlGenericError),
        xmlContext_(xmlGenericErrorContext),
        xsltHandler_(xsltGenericError),
        xsltContext_(xsltGenericErrorContext) {
    xmlSetGenericErrorFunc(this, &ErrorCapture::collect);
    xsltSetGenericErrorFunc(this, &ErrorCapture::collect);
  }
  ~ErrorCapture() {
    xmlSetGenericErrorFunc(xmlContext_, xmlHandler_);
    xsltSetGenericErrorFunc(xsltContext_, xsltHandler_);
  }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;

  // Called by the C libraries with printf-style arguments. One report can arrive in several calls,
  // so pieces are appended without separators.
  static void collect(void* context, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    char buffer[1024];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text would have had: a 3000-byte message gives 3000
    // although the buffer holds 1023 bytes and a zero, hence the min. A negative result means a
    // formatting error and adds nothing.
    if (length > 0) {
      static_cast<ErrorCapture*>(context)->text_.append(
          buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1));
    }
  }

  // The first reported line, as " (…)" to append to a message; empty when nothing was said.
  // A parser's "<file>:<n>: parser error : <text>" becomes "wiersz <n>: <text>", since the
  // message names the file already.
  std::string detail(const std::filesystem::path& file = {}) const {
    std::size_t start = text_.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
      return {};
    }
    std::size_t end = text_.find('\n', start);
    std::string line = text_.substr(start, end == std::string::npos ? end : end - start);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
      line.pop_back();
    }
    // Matches because parseXml() and parseXmlFile() give the parser this same utf8(file) as the
    // document's name. Without a file the prefix would be a bare ":", which the emptiness test
    // below keeps from being stripped.
    const std::string prefix = utf8(file) + ":";
    if (!file.empty() && line.starts_with(prefix)) {
      line.erase(0, prefix.size());
      const std::size_t digits = line.find_first_not_of("0123456789");
      constexpr std::string_view kParserError = ": parser error : ";
      // A line without a leading number gives 0 and one made only of digits gives npos; both keep
      // their wording, and npos must not reach substr(), which would throw.
      if (digits != 0 && digits != std::string::npos &&
          std::string_view(line).substr(digits).starts_with(kParserError)) {
        line =
            "wiersz " + line.substr(0, digits) + ": " + line.substr(digits + kParserError.size());
      }
    }
    return " (" + line + ")";
  }

 private:
  xmlGenericErrorFunc xmlHandler_;
  void* xmlContext_;
  xmlGenericErrorFunc xsltHandler_;
  void* xsltContext_;
  std::string text_;
};

struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using XmlDocPtr = std::unique_ptr<xmlDoc, XmlDocFree>;

struct TransformContextFree {
  void operator()(xsltTransformContext* context) const { xsltFreeTransformContext(context); }
};

// xmlFree is a function pointer variable in libxml2, so the deleter is a type that calls it when
// the text is released.
struct XmlFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};

// The bytes alone are parsed; the file is not opened. Its name becomes the document's URL, which
// is the base for relative references and the prefix that ErrorCapture::detail() strips. Null
// means the bytes are not well-formed XML.
XmlDocPtr parseXml(const std::string& bytes, const std::filesystem::path& file) {
  return XmlDocPtr(xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), utf8(file).c_str(),
                                 nullptr, kParseOptions));
}

// Parsed from the file in small reads, never whole in memory: a start-up for one page pays for
// every fresh page of memory. `unreadable` tells a file that cannot be opened as a regular file
// (a pipe under the name would block) from one that is not XML.
XmlDocPtr parseXmlFile(const std::filesystem::path& file, bool& unreadable) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat status {};
  // The checks run on the open descriptor, so the object tested is the one that is read. The order
  // matters: fstat needs a valid descriptor, and `status` is filled only once fstat succeeds. A
  // directory opens for reading too, and S_ISREG turns it away.
  unreadable = fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode);
  XmlDocPtr doc;
  if (!unreadable) {
    // xmlReadFd leaves the descriptor open, so it is closed below whether or not the parse
    // succeeded.
    doc.reset(xmlReadFd(fd, utf8(file).c_str(), nullptr, kParseOptions));
  }
  if (fd >= 0) {
    ::close(fd);
  }
  return doc;
}

// `detail` comes from ErrorCapture::detail(), either empty or starting with a space, so the
// sentence reads correctly both ways.
std::string notXmlMessage(const std::filesystem::path& studentFile, const std::string& detail) {
  return "Plik ucznia " + utf8(studentFile) + " nie jest poprawnym dokumentem XML" + detail + ".";
}

// Compares whole path components, so "/d/szablony2/a.xsl" is not inside "/d/szablony", while the
// folder itself counts as inside. Links and ".." are not interpreted here; callers pass both paths
// through resolved() first.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
  const auto [stop, rest] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return stop == folder.end();
}

// The path a link or ".." leads to; what does not exist yet resolves as far as it does.
std::filesystem::path resolved(const std::filesystem::path& file) {
  // The error_code overload keeps a filesystem failure from throwing; the path is then only tidied
  // as text.
  std::error_code error;
  std::filesystem::path path = std::filesystem::weakly_canonical(file, error);
  return error ? file.lexically_normal() : path;
}

// The folders a page may read while it is compiled and applied: the templates folder and the
// student's folder. A read elsewhere is refused and remembered for the message.
class ReadScope {
 public:
  // The folders are resolved once here, so allows() compares resolved paths with resolved paths.
  // The scope that was current is kept and comes back when this one ends.
  ReadScope(std::filesystem::path templates, std::filesystem::path student)
      : folders_{resolved(templates), resolved(student)}, previous_(current_) {
    current_ = this;
  }
  ~ReadScope() { current_ = previous_; }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

  static ReadScope* current() { return current_; }

  // `path` is a local path (already unescaped).
  bool allows(const char* path) {
    const std::filesystem::path file = resolved(fsPath(path));
    // Being inside either folder is enough. The test uses the resolved path, so a link counts by
    // where it leads.
    if (std::any_of(folders_.begin(), folders_.end(),
                    [&](const std::filesystem::path& folder) { return isInside(file, folder); })) {
      return true;
    }
    // Only the first refusal is kept, since the message names one file. Callers look at denied()
    // afterwards, because libxslt may carry on after a read that failed.
    if (denied_.empty()) {
      denied_ = utf8(file);
    }
    return false;
  }
  // A URI as a page names it: local files are checked, other schemes are the network's (which
  // the parse options and the security preferences forbid).
  bool allowsUri(const xmlChar* uri) {
    // Text that does not parse as a URI, such as a name with a space in it, is checked as a plain
    // path.
    std::unique_ptr<xmlURI, decltype(&xmlFreeURI)> parsed(xmlParseURI(chars(uri)), &xmlFreeURI);
    if (!parsed) {
      return allows(chars(uri));
    }
    if (parsed->scheme != nullptr && std::string_view(parsed->scheme) != "file") {
      return true;
    }
    return parsed->path == nullptr || allows(parsed->path);
  }

  const std::string& denied() const { return denied_; }

 private:
  // The libxslt callbacks get no scope as an argument and find it here. Being per thread, it lets
  // one thread's transform run without seeing another's folders.
  static thread_local ReadScope* current_;
  std::vector<std::filesystem::path> folders_;
  ReadScope* previous_;
  std::string denied_;
};

thread_local ReadScope* ReadScope::current_ = nullptr;

std::string outsideTemplatesMessage(const std::filesystem::path& page, const std::string& file) {
  return "Strona szablonu " + utf8(page) + " próbuje odczytać plik " + file +
         " spoza folderu szablony; strona nie zostanie wyświetlona.";
}

// Reads of document(): allowed only inside the scope's folders.
int checkFileRead(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char* path) {
  // libxslt takes 1 as permission and 0 as refusal. Where no scope is active there are no folders
  // to compare with, and the read is permitted.
  ReadScope* scope = ReadScope::current();
  return scope == nullptr || scope->allows(path) ? 1 : 0;
}

// The loader that was in place before guardedLoader(), which does the actual reading for it. Set
// once, in initialiseLibraries().
xsltDocLoaderFunc libraryLoader = nullptr;

// Whatever a page pulls in (xsl:import, xsl:include, document()) is read without network access,
// without loading external entities and only from the folders of the current scope.
xmlDocPtr guardedLoader(const xmlChar* uri, xmlDictPtr dict, int options, void* context,
                        xsltLoadType type) {
  // The refused path is already recorded in the scope by now, so the null returned here ends up as
  // a message that names the file.
  if (ReadScope* scope = ReadScope::current(); scope != nullptr && !scope->allowsUri(uri)) {
    return nullptr;
  }
  options |= XML_PARSE_NONET;
  // libxslt's default options for stylesheets ask for entity substitution and DTD loading, so
  // these bits must be cleared, not merely left unset.
  options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
  xmlDocPtr doc = libraryLoader(uri, dict, options, context, type);
  // An imported stylesheet may use EXSLT where the page itself does not.
  if (type == XSLT_LOAD_STYLESHEET) {
    if (const Status exslt = enableExsltFor(doc); !exslt) {
      // Sent through the generic handler so that the active ErrorCapture picks it up and detail()
      // can quote it. The document still belongs to this function, so it is freed before null is
      // returned.
      xsltGenericError(xsltGenericErrorContext, "%s\n", exslt.error().c_str());
      xmlFreeDoc(doc);
      return nullptr;
    }
  }
  return doc;
}

void initialiseLibraries() {
  static std::once_flag once;
  // The order and the single run both matter. The previous loader has to be saved before
  // guardedLoader() replaces it; a second run would save guardedLoader() as its own delegate, and
  // it would then call itself without end.
  std::call_once(once, [] {
    xmlInitParser();
    libraryLoader = xsltDocDefaultLoader;
    xsltSetLoaderFunc(&guardedLoader);
  });
}

// The `href` of the document's xml-stylesheet instruction; empty when there is none.
std::string stylesheetHref(xmlDoc* doc) {
  // Only the document's top-level nodes are looked at, where the instruction stands beside the
  // root element. An instruction with no usable href does not end the search; the next one is
  // tried.
  for (xmlNode* node = doc->children; node != nullptr; node = node->next) {
    if (node->type != XML_PI_NODE || !namesEqual(node->name, "xml-stylesheet") ||
        node->content == nullptr) {
      continue;
    }
    // XML gives an instruction's content as plain text, so the attribute-like parts are picked out
    // by hand. From `type="text/xsl" href="../szablony/a.xsl"` the result is `../szablony/a.xsl`;
    // either quote character and spaces around "=" are accepted.
    const std::string_view content(chars(node->content));
    std::size_t at = 0;
    while ((at = content.find("href", at)) != std::string_view::npos) {
      std::size_t cursor = at + 4;
      while (cursor < content.size() && content[cursor] == ' ') {
        ++cursor;
      }
      if (cursor < content.size() && content[cursor] == '=') {
        ++cursor;
        while (cursor < content.size() && content[cursor] == ' ') {
          ++cursor;
        }
        if (cursor < content.size() && (content[cursor] == '"' || content[cursor] == '\'')) {
          const char quote = content[cursor];
          const std::size_t close = content.find(quote, cursor + 1);
          if (close != std::string_view::npos) {
            return std::string(content.substr(cursor + 1, close - cursor - 1));
          }
        }
      }
      // This "href" had no "=" or no complete quoted value, so the search goes on behind it.
      at += 4;
    }
  }
  return {};
}

// The encoding string belongs to the document, so the old one is freed and a heap copy is stored.
// The meta element is changed along with it, so that the page declares the encoding that
// serialize() and write() produce.
void setDocumentEncodingUtf8(htmlDocPtr doc) {
  if (doc->encoding != nullptr) {
    xmlFree(const_cast<xmlChar*>(doc->encoding));
  }
  doc->encoding = xmlStrdup(xml("UTF-8"));
  htmlSetMetaEncoding(doc, xml("UTF-8"));
}

// The transform's result as an HTML document. A page whose output method is not "html" is
// serialized and read back with the HTML parser.
htmlDocPtr asHtmlDocument(xmlDoc* result) {
  // Takes over `result`: it is either returned as it is or freed below. The caller must go on with
  // the returned pointer alone, which is null when the conversion fails.
  if (result->type == XML_HTML_DOCUMENT_NODE) {
    return result;
  }
  xmlChar* text = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(result, &text, &size, "UTF-8");
  xmlFreeDoc(result);
  if (text == nullptr) {
    return nullptr;
  }
  std::unique_ptr<xmlChar, XmlFree> owned(text);
  return htmlReadMemory(chars(text), size, nullptr, "UTF-8",
                        HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
}

// Appends matches in document order, a parent before its descendants, and goes on into a match, so
// nested elements are found too. Siblings are handled by the loop and children by recursion.
void collectElements(xmlNode* node, std::string_view name, std::vector<xmlNode*>& found) {
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE) {
      if (namesEqual(node->name, name)) {
        found.push_back(node);
      }
      collectElements(node->children, name, found);
    }
  }
}

xmlNode* findById(xmlNode* node, std::string_view id) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE) {
      continue;
    }
    // The presence test comes first because attribute() returns an empty string for a missing
    // attribute, and an empty `id` would otherwise match elements that have none. The value is
    // compared exactly, case included.
    if (HtmlDocument::hasAttribute(node, "id") && HtmlDocument::attribute(node, "id") == id) {
      return node;
    }
    if (xmlNode* inside = findById(node->children, id)) {
      return inside;
    }
  }
  return nullptr;
}

// Walks the list itself because libxml2's own lookup is case-sensitive, and "STYLE" has to be
// found as "style". The result still belongs to the element.
xmlAttr* findAttribute(const xmlNode* element, std::string_view name) {
  for (xmlAttr* attribute = element->properties; attribute != nullptr;
       attribute = attribute->next) {
    if (namesEqual(attribute->name, name)) {
      return attribute;
    }
  }
  return nullptr;
}

std::string trimmedText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string outputBufferText(xmlOutputBufferPtr buffer) {
  // The text is copied before the close, which frees the buffer's memory; the caller must not use
  // the buffer afterwards.
  std::string text(chars(xmlOutputBufferGetContent(buffer)), xmlOutputBufferGetSize(buffer));
  xmlOutputBufferClose(buffer);
  return text;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Continues behind the inserted text, so a replacement that contains `from` is not replaced
    // again. `from` must not be empty, because an empty text is found at every position.
    at += to.size();
  }
  return text;
}

}  // namespace

// ---- HtmlDocument ----

HtmlDocument::~HtmlDocument() {
  if (doc_ != nullptr) {
    xmlFreeDoc(doc_);
  }
}

// The source is left without a tree, so exactly one object frees it.
HtmlDocument::HtmlDocument(HtmlDocument&& other) noexcept
    : doc_(std::exchange(other.doc_, nullptr)) {}

HtmlDocument& HtmlDocument::operator=(HtmlDocument&& other) noexcept {
  // Without this test, assigning an object to itself would free the tree it is meant to keep.
  if (this != &other) {
    if (doc_ != nullptr) {
      xmlFreeDoc(doc_);
    }
    doc_ = std::exchange(other.doc_, nullptr);
  }
  return *this;
}

xmlNode* HtmlDocument::body() const {
  if (doc_ == nullptr) {
    return nullptr;
  }
  std::vector<xmlNode*> bodies;
  collectElements(doc_->children, "body", bodies);
  return bodies.empty() ? nullptr : bodies.front();
}

// Includes nested DIVs, in document order. The nodes belong to the document: they are gone once it
// is destroyed or assigned over, or when setInnerHtml() replaces the content they stand in.
std::vector<xmlNode*> HtmlDocument::divs() const {
  std::vector<xmlNode*> found;
  if (doc_ != nullptr) {
    collectElements(doc_->children, "div", found);
  }
  return found;
}

xmlNode* HtmlDocument::elementById(std::string_view id) const {
  return doc_ == nullptr ? nullptr : findById(doc_->children, id);
}

std::string HtmlDocument::serialize() const {
  if (doc_ == nullptr) {
    return {};
  }
  xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
  // Format 0 adds no indentation or line breaks, since extra whitespace between inline elements
  // would show on the page.
  htmlDocContentDumpFormatOutput(buffer, doc_, "UTF-8", 0);
  return outputBufferText(buffer);
}

bool HtmlDocument::write(std::ostream& out) const {
  if (doc_ == nullptr) {
    return static_cast<bool>(out);
  }
  // A negative return is how libxml2 learns that the stream refused the bytes.
  const auto put = [](void* stream, const char* bytes, int length) {
    auto& target = *static_cast<std::ostream*>(stream);
    target.write(bytes, length);
    return target ? length : -1;
  };
  xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(put, nullptr, &out, nullptr);
  if (buffer == nullptr) {
    return false;
  }
  htmlDocContentDumpFormatOutput(buffer, doc_, "UTF-8", 0);
  // Closing flushes what is still buffered, so the last write can fail here and the result has to
  // be checked. No close callback was given, so `out` itself stays open.
  return xmlOutputBufferClose(buffer) >= 0 && static_cast<bool>(out);
}

std::string HtmlDocument::innerHtml(const xmlNode* element) {
  xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    htmlNodeDumpFormatOutput(buffer, element->doc, child, "UTF-8", 0);
  }
  // The tree holds a non-breaking space as U+00A0, the bytes C2 A0. It is spelled out so that it
  // can be told from an ordinary space in the returned text.
  return replacedAll(outputBufferText(buffer), "\xC2\xA0", "&nbsp;");
}

Status HtmlDocument::setInnerHtml(xmlNode* element, std::string_view html) const {
  // Parsed inside a DIV of a document of its own, so that text needs no implied paragraph.
  const std::string wrapped = "<html><body><div>" + std::string(html) + "</div></body></html>";
  XmlDocPtr fragment(htmlReadMemory(wrapped.data(), static_cast<int>(wrapped.size()), nullptr,
                                    "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING));
  std::vector<xmlNode*> holders;
  if (fragment) {
    collectElements(fragment->children, "div", holders);
  }
  // Tested before the old content is removed, so a failed parse leaves the element as it was.
  if (holders.empty()) {
    return Status::failure("Nie można wstawić treści pola " + attribute(element, "id") + ".");
  }
  while (element->children != nullptr) {
    xmlNode* child = element->children;
    // xmlFreeNode does not detach a node from its parent, so it is unlinked first; that also moves
    // the next child to the front for the loop.
    xmlUnlinkNode(child);
    xmlFreeNode(child);
  }
  if (holders.front()->children != nullptr) {
    // The nodes belong to the fragment, which is freed on return, so copies made for the target
    // document are added. The first holder is the wrapping DIV, as DIVs inside the content come
    // later in document order. Empty content leaves the element empty.
    xmlAddChildList(element, xmlDocCopyNodeList(element->doc, holders.front()->children));
  }
  return Status::ok();
}

// A missing attribute and an empty one both give an empty string; hasAttribute() tells them apart.
std::string HtmlDocument::attribute(const xmlNode* element, std::string_view name) {
  xmlAttr* found = findAttribute(element, name);
  if (found == nullptr) {
    return {};
  }
  std::unique_ptr<xmlChar, XmlFree> value(xmlNodeListGetString(element->doc, found->children, 1));
  return value ? std::string(chars(value.get())) : std::string();
}

bool HtmlDocument::hasAttribute(const xmlNode* element, std::string_view name) {
  return findAttribute(element, name) != nullptr;
}

void HtmlDocument::setAttribute(xmlNode* element, std::string_view name, std::string_view value) {
  const std::string text = std::string(value);
  if (xmlAttr* found = findAttribute(element, name)) {
    // xmlSetProp matches names by exact case, so the spelling found in the page is used. Passing
    // "style" for an element that has "STYLE" would add a second attribute.
    xmlSetProp(element, found->name, xml(text.c_str()));
    return;
  }
  xmlSetProp(element, xml(std::string(name).c_str()), xml(text.c_str()));
}

void HtmlDocument::removeAttribute(xmlNode* element, std::string_view name) {
  if (xmlAttr* found = findAttribute(element, name)) {
    xmlRemoveProp(found);
  }
}

// With the style "left:12mm; TOP: 5mm" and the name "top" the result is "5mm": names match
// regardless of case and both parts are trimmed. The first matching declaration wins, and a
// property that is not there gives an empty string.
std::string HtmlDocument::styleProperty(const xmlNode* element, std::string_view name) {
  const std::string style = attribute(element, "style");
  std::size_t start = 0;
  while (start < style.size()) {
    std::size_t end = style.find(';', start);
    if (end == std::string::npos) {
      end = style.size();
    }
    const std::string_view declaration(style.data() + start, end - start);
    const std::size_t colon = declaration.find(':');
    if (colon != std::string_view::npos) {
      const std::string property = trimmedText(declaration.substr(0, colon));
      if (namesEqual(xml(property.c_str()), name)) {
        return trimmedText(declaration.substr(colon + 1));
      }
    }
    start = end + 1;
  }
  return {};
}

void HtmlDocument::setStyleProperty(xmlNode* element, std::string_view name,
                                    std::string_view value) {
  std::string style = attribute(element, "style");
  std::size_t start = 0;
  while (start < style.size()) {
    std::size_t end = style.find(';', start);
    if (end == std::string::npos) {
      end = style.size();
    }
    const std::string_view declaration(style.data() + start, end - start);
    const std::size_t colon = declaration.find(':');
    if (colon != std::string_view::npos) {
      const std::string property = trimmedText(declaration.substr(0, colon));
      if (namesEqual(xml(property.c_str()), name)) {
        // Replaces only the value and keeps the other declarations as written. For
        // "left:10mm;top:5mm" with "top" and "7mm", start is 10, end 17 and colon 3, so the 3
        // characters from position 14 are exchanged. `declaration` points into `style` and is no
        // longer valid after this.
        style.replace(start + colon + 1, end - start - colon - 1, value);
        setAttribute(element, "style", style);
        return;
      }
    }
    start = end + 1;
  }
  if (!style.empty() && trimmedText(style).back() != ';') {
    style += ';';
  }
  // The declaration is added at the end with its own ";", ready for another to follow.
  style += std::string(name) + ":" + std::string(value) + ";";
  setAttribute(element, "style", style);
}

// ---- PageRenderer ----

PageRenderer::PageRenderer() {
  initialiseLibraries();
  security_ = xsltNewSecurityPrefs();
  // These options are refused outright, whatever the path. Reading files is instead decided per
  // path by checkFileRead(), because the permitted folders depend on the student being shown.
  for (xsltSecurityOption option : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                    XSLT_SECPREF_WRITE_NETWORK, XSLT_SECPREF_READ_NETWORK}) {
    xsltSetSecurityPrefs(security_, option, xsltSecurityForbid);
  }
  xsltSetSecurityPrefs(security_, XSLT_SECPREF_READ_FILE, &checkFileRead);
}

PageRenderer::~PageRenderer() {
  // The cache owns the compiled stylesheets; the pointers that compiledPage() hands out are
  // borrowed from it.
  for (auto& [path, page] : cache_) {
    xsltFreeStylesheet(page.stylesheet);
  }
  xsltFreeSecurityPrefs(security_);
}

Status PageRenderer::compiledPage(const std::filesystem::path& file,
                                  xsltStylesheetPtr& stylesheet) {
  std::error_code error;
  // When the time cannot be read the size is not asked for, because a successful file_size() would
  // clear the error and hide the missing file.
  const auto modified = std::filesystem::last_write_time(file, error);
  const auto size = error ? 0 : std::filesystem::file_size(file, error);
  if (error) {
    return Status::failure("Brak strony szablonu " + utf8(file) + ".");
  }
  const std::string key = utf8(file);
  if (auto found = cache_.find(key); found != cache_.end()) {
    // Both time and size must match for the page to be reused. Otherwise the old stylesheet is
    // freed before the new one is compiled, so a pointer obtained earlier for this file must not
    // be kept across calls.
    if (found->second.modified == modified && found->second.size == size) {
      stylesheet = found->second.stylesheet;
      return Status::ok();
    }
    xsltFreeStylesheet(found->second.stylesheet);
    cache_.erase(found);
  }

  ErrorCapture capture;
  bool unreadable = false;
  XmlDocPtr doc = parseXmlFile(file, unreadable);
  if (unreadable) {
    return Status::failure("Nie można odczytać strony szablonu " + utf8(file) + ".");
  }
  if (!doc) {
    return Status::failure("Strona szablonu " + utf8(file) + " nie jest poprawnym plikiem XSL" +
                           capture.detail(file) + ".");
  }
  if (Status exslt = enableExsltFor(doc.get()); !exslt) {
    return exslt;
  }
  // Both folders are the templates folder: the compiled page is cached and reused for other
  // students, so no student's folder belongs to its compilation.
  ReadScope scope(underDataRoot(kSzablony), underDataRoot(kSzablony));
  xsltStylesheetPtr compiled = xsltParseStylesheetDoc(doc.get());
  if (!scope.denied().empty()) {
    xsltFreeStylesheet(compiled);
    return Status::failure(outsideTemplatesMessage(file, scope.denied()));
  }
  if (compiled == nullptr) {
    return Status::failure("Strona szablonu " + utf8(file) +
                           " zawiera błędy i nie może zostać użyta" + capture.detail(file) + ".");
  }
  doc.release();  // the stylesheet owns it now
  ++compilations_;
  // Only a page that compiled is stored, so a broken one is tried again at the next call. The time
  // and size were taken before parsing; if the file changes in the meantime they no longer match,
  // and the next call compiles it again.
  cache_[key] = CompiledPage{modified, size, compiled};
  stylesheet = compiled;
  return Status::ok();
}

Status PageRenderer::render(const std::filesystem::path& studentFile, RenderedPage& page) {
  // Cleared first, so that a failed call does not leave the previous student's page in place.
  page = RenderedPage();
  XmlDocPtr document;
  {
    // The block ends this capture once parsing is over; compiledPage() and transform() use
    // captures of their own, which keeps the messages of each step apart.
    ErrorCapture capture;
    bool unreadable = false;
    document = parseXmlFile(studentFile, unreadable);
    if (unreadable) {
      return Status::failure("Nie można odczytać pliku ucznia " + utf8(studentFile) + ".");
    }
    if (!document) {
      return Status::failure(notXmlMessage(studentFile, capture.detail(studentFile)));
    }
  }
  return transform(studentFile, document.get(), page);
}

// Shows content held in memory. `studentFile` is not read here, but its folder still serves to
// resolve a relative stylesheet path, as a readable folder and as the page's base URL.
Status PageRenderer::render(const std::filesystem::path& studentFile, const std::string& bytes,
                            RenderedPage& page) {
  page = RenderedPage();
  XmlDocPtr document;
  {
    ErrorCapture capture;
    document = parseXml(bytes, studentFile);
    if (!document) {
      return Status::failure(notXmlMessage(studentFile, capture.detail(studentFile)));
    }
  }
  return transform(studentFile, document.get(), page);
}

Status PageRenderer::transform(const std::filesystem::path& studentFile, xmlDoc* document,
                               RenderedPage& page) {
  const std::string href = stylesheetHref(document);
  if (href.empty()) {
    return Status::failure("Plik ucznia " + utf8(studentFile) +
                           " nie wskazuje strony szablonu (brak instrukcji xml-stylesheet).");
  }
  const std::filesystem::path folder = studentFile.parent_path();
  std::filesystem::path stylesheetFile = fsPath(href);
  if (stylesheetFile.is_relative()) {
    // A relative href counts from the student's folder: "../szablony/a.xsl" in a file from "/d/u1"
    // becomes "/d/szablony/a.xsl" after the normalisation below.
    stylesheetFile = folder / stylesheetFile;
  }
  stylesheetFile = stylesheetFile.lexically_normal();
  // Compared with links resolved on both sides, and before anything of the page is opened.
  if (!isInside(resolved(stylesheetFile), resolved(underDataRoot(kSzablony)))) {
    return Status::failure("Plik ucznia " + utf8(studentFile) + " wskazuje stronę szablonu " +
                           utf8(stylesheetFile) +
                           " spoza folderu szablony; strona nie zostanie wyświetlona.");
  }

  xsltStylesheetPtr stylesheet = nullptr;
  if (Status compiled = compiledPage(stylesheetFile, stylesheet); !compiled) {
    return compiled;
  }

  // Declared before `context`, which holds a pointer to it as its error target and therefore has
  // to be destroyed first.
  ErrorCapture capture;
  std::unique_ptr<xsltTransformContext, TransformContextFree> context(
      xsltNewTransformContext(stylesheet, document));
  if (!context) {
    return Status::failure("Nie udało się wyświetlić strony szablonu " + utf8(stylesheetFile) +
                           capture.detail() + ".");
  }
  xsltSetCtxtSecurityPrefs(security_, context.get());
  xsltSetCtxtParseOptions(context.get(), kParseOptions);
  xsltSetTransformErrorFunc(context.get(), &capture, &ErrorCapture::collect);
  // Applying the page may also read the student's own folder, which compiling it may not. The
  // scope has to exist before the transform starts, since document() calls are checked while it
  // runs.
  ReadScope scope(underDataRoot(kSzablony), folder);
  // Run with a context made here so that its state can be examined afterwards; the returned tree
  // alone does not tell whether errors occurred.
  xmlDoc* result =
      xsltApplyStylesheetUser(stylesheet, document, nullptr, nullptr, nullptr, context.get());
  // Checked before the general failure, so that the message names the refused file. A tree may
  // have been produced in spite of the refusal, and it is discarded.
  if (!scope.denied().empty()) {
    if (result != nullptr) {
      xmlFreeDoc(result);
    }
    return Status::failure(outsideTemplatesMessage(stylesheetFile, scope.denied()));
  }
  // A transform that met an error or was stopped can still return a partial tree, which is not
  // shown.
  if (result == nullptr || context->state != XSLT_STATE_OK) {
    if (result != nullptr) {
      xmlFreeDoc(result);
    }
    return Status::failure("Nie udało się wyświetlić strony szablonu " + utf8(stylesheetFile) +
                           " dla pliku ucznia " + utf8(studentFile) + capture.detail() + ".");
  }
  // `result` has been taken over from here on and must not be used again.
  htmlDocPtr html = asHtmlDocument(result);
  if (html == nullptr) {
    return Status::failure("Strona szablonu " + utf8(stylesheetFile) +
                           " nie dała dokumentu HTML dla pliku ucznia " + utf8(studentFile) + ".");
  }
  setDocumentEncodingUtf8(html);

  // The page is filled only after the last step that can fail, so after an error it is still
  // empty.
  page.studentFile = studentFile;
  page.stylesheet = stylesheetFile;
  page.baseUrl = folderFileUrl(folder);
  page.dom = HtmlDocument(html);
  return Status::ok();
}

std::string folderFileUrl(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error) {
    absolute = folder;
  }
  std::string path = utf8(absolute.lexically_normal());
  if constexpr (std::filesystem::path::preferred_separator != '/') {
    for (char& c : path) {
      if (c == static_cast<char>(std::filesystem::path::preferred_separator)) {
        c = '/';
      }
    }
  }
  static constexpr char kHex[] = "0123456789ABCDEF";
  // A path such as "C:/d" lacks the leading slash, so it gets a third one to keep the drive out of
  // the URL's host part.
  std::string url = path.starts_with('/') ? "file://" : "file:///";
  for (const char c : path) {
    // The unsigned value is needed for the shifts below, as bytes above 127 may be negative in a
    // char. UTF-8 text is escaped byte by byte: C5 BC becomes "%C5%BC".
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                       (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                       byte == '~' || byte == '/' || byte == ':';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += kHex[byte >> 4];
      url += kHex[byte & 0x0F];
    }
  }
  // Without the final slash a browser would take the last component for a file, and "a.png" would
  // be looked for in the parent folder.
  if (!url.ends_with('/')) {
    url += '/';
  }
  return url;
}

}  // namespace cenzurka
