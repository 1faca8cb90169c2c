/*
 * Keeps one libxml2 document and reads and writes its values by field path, by root attribute or
 * by walking its elements. Loading replaces the document and drops the XPath context tied to it,
 * which the next field access builds again; a failed load leaves an empty document, so no stale
 * values can be read. Written field text is cleaned before it enters the tree, and missing
 * elements are created on the way. A save turns the tree into text, parses that text again and
 * compares the two trees before anything is handed on to be written.
 */
#include "store/xml_parser.h"

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstddef>
#include <memory>
#include <utility>

#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/paths.h"
#include "store/typography.h"

namespace cenzurka {

namespace {

// Never from the network, never an outside entity or DTD; whitespace stays as it stands.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The pointer is good only while `text` lives. A temporary passed here lasts until the end of the
// full expression, which is enough for a call that uses it at once.
const xmlChar* xmlText(const std::string& text) {
  return reinterpret_cast<const xmlChar*>(text.c_str());
}

std::string fromXml(const xmlChar* text) {
  return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
}

// For strings libxml2 allocated for the caller, such as the result of xmlGetProp: they are copied
// and then freed here. Null, meaning no such attribute, gives an empty string.
std::string ownedFromXml(xmlChar* text) {
  std::string result = fromXml(text);
  xmlFree(text);
  return result;
}

// Compares the local name alone, so a prefix or namespace makes no difference.
bool named(const xmlNode* node, std::string_view name) {
  return node->type == XML_ELEMENT_NODE &&
         std::string_view(reinterpret_cast<const char*>(node->name)) == name;
}

// The search goes on behind each match in the source text, so inserted text is not searched again.
// `from` must not be empty: the position would then never move on.
std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return result.append(text, done, std::string::npos);
}

// Bytes from 0x80 up are parts of UTF-8 letters, so names with Polish letters pass. The cast is
// needed because isalnum is undefined for negative values.
bool isNameByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return std::isalnum(byte) != 0 || c == '_' || c == '-' || c == '.' || byte >= 0x80;
}

// A field path such as "./uczen/pesel" or "//uczen/oceny" with each name step matching the
// element's local name, whatever namespace the document puts it in. Paths with anything else
// (predicates, axes, functions, prefixes) are left as they are.
std::string byLocalNames(std::string_view path) {
  std::string result;
  std::size_t at = 0;
  while (at < path.size()) {
    if (path[at] == '/') {
      result += '/';
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < path.size() && path[end] != '/') {
      ++end;
    }
    const std::string_view step = path.substr(at, end - at);
    // `step` has at least one character here, so front() is valid. A plain name holds no quote
    // either, so it can stand inside the quotes of the predicate built below.
    const bool plainName = std::all_of(step.begin(), step.end(), isNameByte) &&
                           !(std::isdigit(static_cast<unsigned char>(step.front())) != 0 ||
                             step.front() == '-' || step.front() == '.');
    if (step == "." || step == "..") {
      result += step;
    } else if (plainName) {
      result += "*[local-name()='";
      result += step;
      result += "']";
    } else {
      return std::string(path);
    }
    at = end;
  }
  return result;
}

// Whether any element is in a namespace: field paths then match elements by local name.
bool usesNamespaces(const xmlNode* node) {
  // Siblings are walked in the loop and children by recursion. A namespace that is declared but
  // not used counts too.
  for (; node != nullptr; node = node->next) {
    if (node->type == XML_ELEMENT_NODE &&
        (node->ns != nullptr || node->nsDef != nullptr || usesNamespaces(node->children))) {
      return true;
    }
  }
  return false;
}

// A parser context that checks everything load checks but builds no element tree. The document
// node and its DTD stay, so entities declared there still resolve.
xmlParserCtxt* newCheckingContext() {
  xmlParserCtxt* context = xmlNewParserCtxt();
  if (context != nullptr) {
    // Cleared once, the handlers stay cleared for later texts: reusing a context resets its
    // parsing state, not this table.
    xmlSAXHandler* sax = context->sax;
    sax->startElementNs = nullptr;
    sax->endElementNs = nullptr;
    sax->startElement = nullptr;
    sax->endElement = nullptr;
    sax->characters = nullptr;
    sax->ignorableWhitespace = nullptr;
    sax->cdataBlock = nullptr;
    sax->comment = nullptr;
    sax->processingInstruction = nullptr;
    sax->reference = nullptr;
  }
  return context;
}

// An XPath context for `doc`, made once per loaded document and reused by every field access.
xmlXPathContext* newXPathContext(xmlDoc* doc) {
  xmlXPathContext* context = xmlXPathNewContext(doc);
  if (context != nullptr) {
    // A bad path is an ordinary outcome here, not something to print.
    context->error = [](void*, auto*) {};
  }
  return context;
}

// The nodes `path` names, evaluated against the root; an invalid expression names none.
std::vector<xmlNode*> selectNodes(xmlXPathContext* context, std::string_view path,
                                  bool byLocalName) {
  xmlNode* root = context != nullptr ? xmlDocGetRootElement(context->doc) : nullptr;
  if (root == nullptr) {
    return {};
  }
  // The context is shared by all field accesses, so the starting point is set each time. Relative
  // paths such as "./uczen" or "uczen" begin at the root element, not at the document node above
  // it.
  context->node = root;
  const std::string expression = byLocalName ? byLocalNames(path) : std::string(path);
  std::unique_ptr<xmlXPathObject, decltype(&xmlXPathFreeObject)> result(
      xmlXPathEvalExpression(xmlText(expression), context), &xmlXPathFreeObject);
  // A path may be valid and still yield a number, a string or a boolean, which names no nodes.
  if (!result || result->type != XPATH_NODESET || result->nodesetval == nullptr) {
    return {};
  }
  const xmlNodeSet& set = *result->nodesetval;
  // The result object is freed on return, but the elements and attributes listed in it belong to
  // the document. The pointers stay good until those nodes are removed or another document is
  // loaded.
  return std::vector<xmlNode*>(set.nodeTab, set.nodeTab + set.nodeNr);
}

// Only elements and attributes hold a value made of text children.
bool holdsValue(const xmlNode* node) {
  return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
}

// The count decides what can be done with a value: none may be added to, one may be read or
// replaced, and with several there is no single text to read or replace. `first` is null when the
// count is 0.
struct TextChildren {
  int count = 0;
  xmlNode* first = nullptr;
};

TextChildren textChildren(const xmlNode* node) {
  TextChildren found;
  for (xmlNode* child = node->children; child != nullptr; child = child->next) {
    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
      if (found.count++ == 0) {
        found.first = child;
      }
    }
  }
  return found;
}

// "<p>ala</p>" gives "ala"; "<p>a<b/>c</p>" has two text children and gives an empty string, as an
// element without text does.
std::string singleText(const xmlNode* node) {
  const TextChildren text = textChildren(node);
  return text.count == 1 ? fromXml(text.first->content) : std::string();
}

// Length of the well-formed UTF-8 sequence at `at`, 0 when it is malformed.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  // The range of the second byte depends on the lead byte. After E0 and F0 it rules out overlong
  // forms, after ED the surrogates and after F4 anything above U+10FFFF. Leads C0, C1 and F5
  // upwards match no branch.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    low = lead == 0xE0 ? 0xA0 : 0x80;
    high = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    low = lead == 0xF0 ? 0x90 : 0x80;
    high = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // The length test comes first so that byte(at + 1) is not read past the end; a sequence cut off
  // by the end of the text is malformed.
  if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) {
    return 0;
  }
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) {
      return 0;
    }
  }
  return length;
}

// Escapes text or an attribute value. Characters XML cannot hold are dropped and malformed
// UTF-8 becomes U+FFFD, so whatever a caller stored never makes the file unreadable.
void appendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const std::size_t length = utf8SequenceLength(text, at);
      const std::string_view sequence = text.substr(at, length);
      if (length == 0) {
        // One replacement for each bad byte: a lone C4 followed by "a" gives U+FFFD and then "a",
        // because the position moves on by one.
        out += "\xEF\xBF\xBD";
      } else if (sequence == kNbsp) {
        out += "&#160;";
      } else if (sequence != "\xEF\xBF\xBE" && sequence != "\xEF\xBF\xBF") {
        // U+FFFE and U+FFFF are well-formed UTF-8 but lie outside XML's character range, so they
        // fall through without output.
        out += sequence;
      }
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // A parser turns a literal carriage return into a line feed; as a reference it survives.
      case '\r':
        out += "&#13;";
        break;
      case '"':
        out += attribute ? "&quot;" : "\"";
        break;
      // Inside an attribute a parser turns literal line feeds and tabs into spaces, so there both
      // are written as references. In element text they can stand as they are.
      case '\n':
        out += attribute ? "&#10;" : "\n";
        break;
      case '\t':
        out += attribute ? "&#9;" : "\t";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20) {
          out += c;
        }
    }
    ++at;
  }
}

// A default namespace has no prefix, so its elements keep their plain name.
std::string qualifiedName(const xmlChar* name, const xmlNs* ns) {
  std::string result;
  if (ns != nullptr && ns->prefix != nullptr) {
    result = fromXml(ns->prefix) + ":";
  }
  return result + fromXml(name);
}

// Comments, processing instructions, CDATA and the like keep libxml2's own form.
void appendDumped(std::string& out, xmlDoc* doc, xmlNode* node) {
  std::unique_ptr<xmlBuffer, decltype(&xmlBufferFree)> buffer(xmlBufferCreate(), &xmlBufferFree);
  // A node that can't be dumped adds nothing; the comparison in serializeChecked then finds it
  // missing.
  if (buffer && xmlNodeDump(buffer.get(), doc, node, 0, 0) >= 0) {
    out.append(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
               static_cast<std::size_t>(xmlBufferLength(buffer.get())));
  }
}

void appendAttributeValue(std::string& out, const xmlAttr* attr) {
  // The parse options leave entity references unexpanded, so a value can be a list of text and
  // reference nodes. A reference goes out as "&name;", because escaping its ampersand would turn
  // it into plain text.
  for (const xmlNode* node = attr->children; node != nullptr; node = node->next) {
    if (node->type == XML_ENTITY_REF_NODE) {
      out += "&" + fromXml(node->name) + ";";
    } else {
      appendEscaped(out, fromXml(node->content), true);
    }
  }
}

void appendNode(std::string& out, xmlDoc* doc, xmlNode* node);

// Written by hand rather than by libxml2 so that a start tag stays on one line with its
// attributes in double quotes and a non-breaking space comes out as "&#160;".
void appendElement(std::string& out, xmlDoc* doc, xmlNode* element) {
  const std::string name = qualifiedName(element->name, element->ns);
  out += "<" + name;
  // The declarations must be written with the element that holds them, or the prefixes used on it
  // and below it would be undeclared when the file is read.
  for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
    out += ns->prefix != nullptr ? " xmlns:" + fromXml(ns->prefix) + "=\"" : " xmlns=\"";
    appendEscaped(out, fromXml(ns->href), true);
    out += "\"";
  }
  for (const xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next) {
    out += " " + qualifiedName(attr->name, attr->ns) + "=\"";
    appendAttributeValue(out, attr);
    out += "\"";
  }
  // An element read as "<a></a>" also comes out as "<a/>"; both have no children, so they compare
  // as equal.
  if (element->children == nullptr) {
    out += "/>";
    return;
  }
  out += ">";
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    appendNode(out, doc, child);
  }
  out += "</" + name + ">";
}

void appendNode(std::string& out, xmlDoc* doc, xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      appendElement(out, doc, node);
      break;
    case XML_TEXT_NODE:
      appendEscaped(out, fromXml(node->content), false);
      break;
    default:
      appendDumped(out, doc, node);
  }
}

// Write callback for an output buffer whose context is the receiving string. Returning the full
// length tells libxml2 that all bytes were taken.
int appendToString(void* context, const char* bytes, int length) {
  static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
  return length;
}

// Converts UTF-8 text into `handler`'s encoding; characters it lacks become character
// references. False when the conversion fails.
bool encodeText(const std::string& text, xmlCharEncodingHandler* handler, std::string& bytes) {
  xmlOutputBuffer* buffer = xmlOutputBufferCreateIO(appendToString, nullptr, &bytes, handler);
  if (buffer == nullptr) {
    // Once made, the buffer owns the encoder and closes it together with itself; without a buffer
    // that has to happen here.
    xmlCharEncCloseFunc(handler);
    return false;
  }
  const bool written =
      xmlOutputBufferWrite(buffer, static_cast<int>(text.size()), text.c_str()) >= 0;
  // Closing flushes what is still held back, so a conversion error may show only now. It stands
  // first in the condition so that the buffer is also freed after a failed write.
  return xmlOutputBufferClose(buffer) >= 0 && written;
}

// The encoding a document is written in: the one it was read in when it can be written.
xmlCharEncodingHandler* outputEncoder(const xmlDoc* doc) {
  // Null means that the text goes out as UTF-8 without conversion. That covers a document that
  // names no encoding, one already in UTF-8 and an encoding libxml2 has no converter for.
  if (doc->encoding == nullptr) {
    return nullptr;
  }
  const char* name = reinterpret_cast<const char*>(doc->encoding);
  if (xmlParseCharEncoding(name) == XML_CHAR_ENCODING_UTF8) {
    return nullptr;
  }
  return xmlFindCharEncodingHandler(name);
}

// Text as the file can hold it, by the rule appendEscaped writes it with: what is stored is
// then what a later read gives back.
std::string storableText(std::string_view text) {
  // Keeps the characters themselves instead of escaping them: "a", a 0x01 byte and "b" give "ab",
  // while "&" stays "&". Callers also compare the result with the input to learn whether a name is
  // storable. A change to which characters are dropped or replaced has to be made in appendEscaped
  // as well.
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) {
      const std::size_t length = utf8SequenceLength(text, at);
      const std::string_view sequence = text.substr(at, length);
      if (length == 0) {
        result += "\xEF\xBF\xBD";
      } else if (sequence != "\xEF\xBF\xBE" && sequence != "\xEF\xBF\xBF") {
        result += sequence;
      }
      at += std::max<std::size_t>(length, 1);
      continue;
    }
    // Tab, line feed and carriage return are the only control characters below 0x20 that XML 1.0
    // allows.
    if (byte >= 0x20 || text[at] == '\t' || text[at] == '\n' || text[at] == '\r') {
      result += text[at];
    }
    ++at;
  }
  return result;
}

bool isText(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

std::string namespaceOf(const xmlNs* ns) {
  return ns == nullptr ? std::string() : fromXml(ns->href);
}

// An attribute's value with entity references as written.
std::string attributeValue(const xmlAttr* attr) {
  std::string value;
  for (const xmlNode* node = attr->children; node != nullptr; node = node->next) {
    value += node->type == XML_ENTITY_REF_NODE ? "&" + fromXml(node->name) + ";"
                                               : fromXml(node->content);
  }
  return value;
}

bool sameAttributes(const xmlNode* a, const xmlNode* b) {
  // The lists are walked in step, so order counts. That suits the read-back check, as attributes
  // are written in list order. Prefixes are not compared, only names, namespace addresses and
  // values.
  const xmlAttr* left = a->properties;
  const xmlAttr* right = b->properties;
  for (; left != nullptr && right != nullptr; left = left->next, right = right->next) {
    if (fromXml(left->name) != fromXml(right->name) ||
        namespaceOf(left->ns) != namespaceOf(right->ns) ||
        attributeValue(left) != attributeValue(right)) {
      return false;
    }
  }
  // Equal only when both lists ended together, that is, when both are null.
  return left == right;
}

bool sameNodes(const xmlNode* a, const xmlNode* b);

// Sibling lists with the same content; neighbouring text nodes count as one and an empty one as
// none, as a parser reads them.
bool sameSiblings(const xmlNode* a, const xmlNode* b) {
  // Each round joins the run of text up to the next other node, compares the runs and then that
  // one node. Text nodes "a" and "b" thus equal a single "ab", and a CDATA section equals the same
  // characters as plain text.
  for (;;) {
    std::string left;
    std::string right;
    for (; a != nullptr && isText(a); a = a->next) {
      left += fromXml(a->content);
    }
    for (; b != nullptr && isText(b); b = b->next) {
      right += fromXml(b->content);
    }
    if (left != right) {
      return false;
    }
    if (a == nullptr || b == nullptr) {
      // At least one list has ended; they match only if the other has ended too.
      return a == b;
    }
    if (!sameNodes(a, b)) {
      return false;
    }
    a = a->next;
    b = b->next;
  }
}

bool sameNodes(const xmlNode* a, const xmlNode* b) {
  if (a->type != b->type) {
    return false;
  }
  switch (a->type) {
    case XML_ELEMENT_NODE:
      return fromXml(a->name) == fromXml(b->name) && namespaceOf(a->ns) == namespaceOf(b->ns) &&
             sameAttributes(a, b) && sameSiblings(a->children, b->children);
    // A reference is compared by its name and not through its children, which belong to the
    // entity's declaration.
    case XML_ENTITY_REF_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      return fromXml(a->name) == fromXml(b->name) && fromXml(a->content) == fromXml(b->content);
    default:
      // Text is used up by sameSiblings before it gets here. What remains, such as a DTD, is
      // compared by type alone.
      return true;
  }
}

// The output form; in the encoding the document was read in (`ownEncoding`) or in UTF-8.
std::string serializeDocument(xmlDoc* doc, bool ownEncoding) {
  std::string body;
  // The document's children include comments, processing instructions and a DTD outside the root
  // element, so these are kept in their places.
  for (xmlNode* node = doc->children; node != nullptr; node = node->next) {
    appendNode(body, doc, node);
    // Line breaks between top-level nodes make no text nodes when read, so they don't disturb the
    // read-back comparison.
    body += "\r\n";
  }
  const std::string version = doc->version != nullptr ? fromXml(doc->version) : "1.0";
  std::string standalone;
  // Other values mean that the document read said nothing about it, and then nothing is written.
  if (doc->standalone == 0 || doc->standalone == 1) {
    standalone = doc->standalone == 1 ? " standalone=\"yes\"" : " standalone=\"no\"";
  }
  // Built separately for each attempt, because the encoding it names must be the one the bytes are
  // really in.
  const auto declaration = [&](const std::string& encoding) {
    return "<?xml version=\"" + version + "\" encoding=\"" + encoding + "\"" + standalone +
           "?>\r\n";
  };
  xmlCharEncodingHandler* encoder = ownEncoding ? outputEncoder(doc) : nullptr;
  if (encoder != nullptr) {
    std::string bytes;
    // The declaration is converted together with the body, so a file in UTF-16, for instance, is
    // in that encoding from its first character.
    if (encodeText(declaration(fromXml(doc->encoding)) + body, encoder, bytes)) {
      return bytes;
    }
    // Not expected for an encoding the document was read in; UTF-8 still keeps every value.
  }
  return declaration("UTF-8") + body;
}

bool readsBackAs(xmlDoc* doc, const std::string& bytes) {
  // A document without a root element is not well-formed XML, so an empty parser can't be saved.
  // The size limit comes from the int length that xmlReadMemory takes.
  if (xmlDocGetRootElement(doc) == nullptr || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    return false;
  }
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> reread(
      xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, kParseOptions),
      &xmlFreeDoc);
  return reread && sameSiblings(doc->children, reread->children);
}

// Creates the element `path` names, with any missing ancestors; a path that names no single
// element to add to creates nothing.
void createPath(xmlXPathContext* context, std::string_view path, bool byLocalName) {
  xmlDoc* doc = context->doc;
  xmlNode* parent = xmlDocGetRootElement(doc);
  if (parent == nullptr) {
    return;
  }
  std::string_view rest = path;
  // Cuts the leading "./", so "./uczen/pesel" becomes "uczen/pesel"; the path "." alone becomes
  // empty and fails the name check below.
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(std::min<std::size_t>(2, rest.size()));
  }
  const std::size_t slash = rest.rfind('/');
  const std::string name(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
  // libxml2 takes bytes that are not UTF-8 for Latin-1 letters, and a prefix names a namespace
  // the document may not declare: either way the file could not be read back as written.
  if (storableText(name) != name || xmlValidateNCName(xmlText(name), 0) != 0) {
    // Last steps such as "ocena[2]" or "@id" are no element names and end here too, before any
    // ancestor is made.
    return;
  }
  if (slash != std::string_view::npos) {
    const std::string_view parentPath = rest.substr(0, slash);
    // With only the root present, "./a/b/c" looks for "a/b", calls itself to make "a" and then
    // "b", and adds "c" last. The second look is needed because the inner call may have made
    // nothing.
    std::vector<xmlNode*> parents = selectNodes(context, parentPath, byLocalName);
    if (parents.empty()) {
      createPath(context, parentPath, byLocalName);
      parents = selectNodes(context, parentPath, byLocalName);
    }
    // With several parents it would be unclear which one is meant. A missing "//uczen" also stops
    // here: its parent path is "/", which selects the document node and not an element.
    if (parents.size() != 1 || parents.front()->type != XML_ELEMENT_NODE) {
      return;
    }
    parent = parents.front();
  }
  // In its parent's namespace, where the file's text puts it when it is read again.
  xmlAddChild(parent, xmlNewDocNode(doc, parent->ns, xmlText(name), nullptr));
}

std::string rootAttribute(xmlDoc* doc, const char* name) {
  xmlNode* element = xmlDocGetRootElement(doc);
  if (element == nullptr) {
    return {};
  }
  // Looks only at attributes in no namespace. A missing attribute and an empty one both give an
  // empty string.
  return ownedFromXml(xmlGetNoNsProp(element, reinterpret_cast<const xmlChar*>(name)));
}

void setRootAttribute(xmlDoc* doc, const char* name, std::string_view value) {
  xmlNode* element = xmlDocGetRootElement(doc);
  if (element == nullptr) {
    return;
  }
  const auto* attribute = reinterpret_cast<const xmlChar*>(name);
  // An empty value removes the attribute, so rootAttribute gives back an empty string afterwards.
  if (value.empty()) {
    xmlUnsetProp(element, attribute);
  } else {
    xmlSetProp(element, attribute, xmlText(storableText(value)));
  }
}

}  // namespace

// Starts with a document that has no root: until a load succeeds, field reads give empty strings,
// writeField returns false and save refuses.
TXMLParser::TXMLParser() : doc_(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"))) {}

TXMLParser::~TXMLParser() {
  // The context points into the document, so it goes first.
  xmlXPathFreeContext(xpath_);
  xmlFreeDoc(doc_);
}

xmlXPathContext* TXMLParser::xpathContext() const {
  // Made on first use, also by const reads. If it can't be made it stays null, which selectNodes
  // treats as a path that names nothing.
  if (xpath_ == nullptr) {
    xpath_ = newXPathContext(doc_);
  }
  return xpath_;
}

bool TXMLParser::load(const std::filesystem::path& file) {
  std::string bytes;
  if (!readWholeFile(file, bytes)) {
    // Passing empty text takes the ordinary failure route: the previous document is replaced by an
    // empty one and the result is false.
    return loadFromMemory(std::string_view());
  }
  return loadFromMemory(bytes);
}

bool TXMLParser::loadFromMemory(std::string_view text) {
  xmlDoc* parsed = nullptr;
  if (!text.empty() && text.size() <= static_cast<std::size_t>(INT_MAX)) {
    parsed =
        xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, kParseOptions);
  }
  // The old context refers to the old document, so both go, context first, whether or not the new
  // text could be parsed.
  xmlXPathFreeContext(xpath_);
  xpath_ = nullptr;
  xmlFreeDoc(doc_);
  doc_ = parsed != nullptr ? parsed : xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
  // Determined once per load. It stays right after later field writes, since a created element
  // takes the namespace of its parent.
  byLocalName_ = usesNamespaces(doc_->children);
  return parsed != nullptr;
}

bool TXMLParser::loadable(std::string_view text) {
  if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
    return false;
  }
  // Listings check thousands of files: one context per thread, reset for each text.
  static thread_local const std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxt*)> context(
      newCheckingContext(), xmlFreeParserCtxt);
  if (context == nullptr) {
    return false;
  }
  // The parser gives back a document only for well-formed text. It contains no elements here, so
  // only its presence is of use.
  xmlDoc* checked = xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()),
                                      nullptr, nullptr, kParseOptions);
  xmlFreeDoc(checked);
  return checked != nullptr;
}

namespace {

// Both save overloads return this before they pass any bytes on, which is why the message can
// state that the file was left unchanged.
Status unreadableText(const std::filesystem::path& file) {
  return Status::failure("Nie zapisano pliku " + utf8(file) +
                         ": zapisany tekst nie odczytałby się jako te same dane. Plik pozostał "
                         "bez zmian.");
}

}  // namespace

Status TXMLParser::save(const std::filesystem::path& file) const {
  std::string bytes;
  if (!serializeChecked(bytes)) {
    return unreadableText(file);
  }
  return writeFileIfChanged(file, bytes);
}

Status TXMLParser::save(const std::filesystem::path& file, DurableBatch& batch) const {
  std::string bytes;
  // The check runs before staging, so text that would not read back as the same data doesn't enter
  // the batch.
  if (!serializeChecked(bytes)) {
    return unreadableText(file);
  }
  return batch.stage(file, bytes);
}

// `bytes` is filled in either case and may be used only when the result is true.
bool TXMLParser::serializeChecked(std::string& bytes) const {
  bytes = serializeDocument(doc_, true);
  if (readsBackAs(doc_, bytes)) {
    return true;
  }
  // An encoding that cannot carry the text back (a rare one the document was read in): UTF-8 can.
  bytes = serializeDocument(doc_, false);
  return readsBackAs(doc_, bytes);
}

// Gives the text without the read-back check that a save makes.
std::string TXMLParser::serialize() const {
  return serializeDocument(doc_, true);
}

std::string TXMLParser::readField(std::string_view path) const {
  const std::vector<xmlNode*> nodes = selectNodes(xpathContext(), path, byLocalName_);
  // With several matches the first one is read, whereas writeField demands exactly one. An empty
  // result can mean no match, no text, or text split by child elements.
  if (nodes.empty() || !holdsValue(nodes.front())) {
    return {};
  }
  return singleText(nodes.front());
}

bool TXMLParser::writeField(std::string_view path, std::string_view text) {
  xmlXPathContext* context = xpathContext();
  std::vector<xmlNode*> nodes = selectNodes(context, path, byLocalName_);
  if (nodes.empty() && context != nullptr) {
    createPath(context, path, byLocalName_);
    // Selected again rather than taken from createPath, which reports nothing and may have made no
    // element.
    nodes = selectNodes(context, path, byLocalName_);
  }
  if (nodes.size() != 1 || !holdsValue(nodes.front())) {
    return false;
  }
  std::string value = applyTypography(storableText(text), TypographyWords::Full, kNbsp);
  // References typed as text become real non-breaking spaces, so "5&nbsp;zł" is saved as
  // "5&#160;zł". Left alone, their ampersand would be escaped and the reader would see "&nbsp;"
  // literally.
  value = replaceAll(replaceAll(value, "&nbsp;", kNbsp), "&#160;", kNbsp);
  const TextChildren existing = textChildren(nodes.front());
  if (existing.count == 1) {
    // Set on the text node and not on its element: libxml2 would parse element content for entity
    // references, while a text node takes "a & b" as it stands. An emptied text node stays in the
    // tree, and the read-back comparison counts it as none.
    xmlNodeSetContent(existing.first, xmlText(value));
  } else if (existing.count == 0 && !value.empty()) {
    xmlAddChild(nodes.front(), xmlNewDocText(doc_, xmlText(value)));
  }
  // With several text pieces nothing was changed and the result is false, so the elements between
  // them are kept. An empty text for an element without text counts as success.
  return existing.count <= 1;
}

std::string TXMLParser::certificateTemplate() const {
  return rootAttribute(doc_, "wzor");
}

// An empty name removes the attribute.
void TXMLParser::setCertificateTemplate(std::string_view name) {
  setRootAttribute(doc_, "wzor", name);
}

std::string TXMLParser::sheetTemplate() const {
  return rootAttribute(doc_, "wzorArkusza");
}

void TXMLParser::setSheetTemplate(std::string_view name) {
  setRootAttribute(doc_, "wzorArkusza", name);
}

bool TXMLParser::locked() const {
  // The comparison is exact: a missing attribute, "true" or "1" all count as not locked.
  return rootAttribute(doc_, "czyGotowe") == "True";
}

void TXMLParser::setLocked(bool locked) {
  setRootAttribute(doc_, "czyGotowe", locked ? "True" : "False");
}

xmlNode* TXMLParser::root() const {
  return xmlDocGetRootElement(doc_);
}

// Looks at direct children only and returns the first match; null for a null element lets calls be
// chained.
xmlNode* TXMLParser::childByName(xmlNode* element, std::string_view name) {
  if (element == nullptr) {
    return nullptr;
  }
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (named(child, name)) {
      return child;
    }
  }
  return nullptr;
}

std::string TXMLParser::attributeWithDefault(xmlNode* element, std::string_view name) {
  if (element == nullptr || element->type != XML_ELEMENT_NODE) {
    return {};
  }
  const std::string attribute(name);
  // This read can change the document: a missing attribute is added with a single space as its
  // value, that space is returned, and a later save writes it. An attribute that exists but is
  // empty is left as it is.
  if (xmlHasProp(element, xmlText(attribute)) == nullptr) {
    // Tested before the attribute is made, since a name such as "a b" would produce a start tag
    // that can't be read back.
    if (storableText(attribute) != attribute || xmlValidateName(xmlText(attribute), 0) != 0) {
      return {};
    }
    xmlSetProp(element, xmlText(attribute), reinterpret_cast<const xmlChar*>(" "));
  }
  return ownedFromXml(xmlGetProp(element, xmlText(attribute)));
}

// Follows the same rule as readField, for a node already at hand: exactly one text child,
// otherwise an empty string.
std::string TXMLParser::textOfElement(xmlNode* element) {
  if (element == nullptr || !holdsValue(element)) {
    return {};
  }
  return singleText(element);
}

void TXMLParser::fillFieldTree(FieldTreeNode& parent, bool withSheets, xmlNode* element) const {
  // Null stands for the root element, so an outside caller can leave the starting point open; the
  // recursion passes each "tree" element itself.
  if (element == nullptr) {
    element = root();
  }
  if (element == nullptr) {
    return;
  }
  for (xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (named(child, "tree")) {
      std::string name = ownedFromXml(xmlGetProp(child, reinterpret_cast<const xmlChar*>("name")));
      if (name == "arkusze ocen" && !withSheets) {
        // Leaves out the whole branch, with everything nested in it.
        continue;
      }
      FieldTreeNode node;
      node.columns[0] = std::move(name);
      // The node is filled with its own children first and moved into `parent` afterwards.
      // Children thus appear in document order, and elements other than "tree" and "item" are
      // passed over.
      fillFieldTree(node, withSheets, child);
      parent.children.push_back(std::move(node));
    } else if (named(child, "item")) {
      // The place in this list is the column number: "name" goes to column 0, "id" to 2 and
      // "czcionka" to 4. Reordering it would move the texts to other columns.
      static constexpr std::string_view kColumns[] = {"name", "function", "id", "position",
                                                      "czcionka"};
      FieldTreeNode node;
      for (xmlNode* part = child->children; part != nullptr; part = part->next) {
        const auto column = std::find_if(std::begin(kColumns), std::end(kColumns),
                                         [&](std::string_view c) { return named(part, c); });
        if (column != std::end(kColumns)) {
          std::string text = singleText(part);
          // Item texts hold braces in place of angle brackets, so "{b}" becomes "<b>". Names of
          // "tree" elements are not converted.
          std::replace(text.begin(), text.end(), '{', '<');
          std::replace(text.begin(), text.end(), '}', '>');
          // If a part occurs twice in one item, the later one replaces the earlier.
          node.columns[static_cast<std::size_t>(column - std::begin(kColumns))] = std::move(text);
        }
      }
      parent.children.push_back(std::move(node));
    }
  }
}

}  // namespace cenzurka
