/*
 * Splits a template page into a header, fields and a footer, and writes them back in one fixed
 * block layout. Reading goes line by line, and text between two blocks travels with the field
 * after it, so it survives a rewrite. A second path builds fields from what a browser shows,
 * escapes them, converts them to the page's code page and hands them to the same block writer. One
 * style table drives parsing, writing and conversion and so keeps them in step. Parsed values keep
 * their references undecoded, and the writer leaves existing references alone, so nothing is
 * escaped twice.
 */
#include "templates/page_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"

namespace cenzurka {
namespace {

constexpr std::string_view kDivStart = "<DIV ";
constexpr std::string_view kDivEnd = "</DIV>";
constexpr std::string_view kImgEnd = "</IMG>";
constexpr std::string_view kValueOfStart = "<xsl:value-of select=\"";
constexpr std::string_view kValueOfEnd = "\"/>";

// One line of the page: its text and the line end that followed it ("\r\n", "\n" or none).
struct Line {
  // Both views point into the text given to splitLines, which must outlive the lines.
  std::string_view text;
  std::string_view end;
};

// Joining all the lines gives back the input byte for byte. "a\r\nb" becomes {"a", "\r\n"} and
// {"b", ""}; a final newline adds no empty line, and empty text gives no lines.
std::vector<Line> splitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t newline = text.find('\n', start);
    if (newline == std::string_view::npos) {
      lines.push_back({text.substr(start), {}});
      break;
    }
    std::size_t textEnd = newline;
    // The first test keeps the look-back inside this line; for a newline at position 0 the index
    // would wrap around.
    if (textEnd > start && text[textEnd - 1] == '\r') {
      --textEnd;
    }
    lines.push_back(
        {text.substr(start, textEnd - start), text.substr(textEnd, newline + 1 - textEnd)});
    start = newline + 1;
  }
  return lines;
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && isSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the result does not depend on the locale and bytes above 127
    // must match exactly.
    const auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

// The tag must stand at the very start of the line and in upper case; an indented "<DIV " counts
// as content or as text between blocks.
bool isBlockStart(const Line& line) {
  return line.text.starts_with(kDivStart);
}
// Unlike the start, the end may be indented, but nothing else may share its line. Nesting is not
// counted, so a field's content must not hold such a line itself.
bool isBlockEnd(const Line& line) {
  return trimmed(line.text) == kDivEnd;
}

// Takes the lines from first up to, but not including, last; equal bounds give an empty string.
std::string joined(const std::vector<Line>& lines, std::size_t first, std::size_t last) {
  std::string text;
  for (std::size_t i = first; i < last; ++i) {
    text += lines[i].text;
    text += lines[i].end;
  }
  return text;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
    text.replace(at, from.size(), to);
    // Continuing after the inserted text keeps the loop finite even when the replacement contains
    // the searched text.
    at += to.size();
  }
  return text;
}

// Whether `text` at `at` (an "&") begins a character or entity reference the page already holds.
bool startsReference(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  if (end < text.size() && text[end] == '#') {
    ++end;
    const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
    end += hex ? 1 : 0;
    const std::size_t digits = end;
    while (end < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[end])) != 0
                                     : std::isdigit(static_cast<unsigned char>(text[end])) != 0)) {
      ++end;
    }
    // At least one digit and the closing ";" are required: "&#160;" and "&#xA0;" pass, "&#;" and
    // "&#12" do not.
    return end > digits && end < text.size() && text[end] == ';';
  }
  const std::size_t name = end;
  while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) != 0 ||
                               text[end] == '_' || text[end] == '-' || text[end] == '.')) {
    ++end;
  }
  // "&nbsp;" passes; in "a & b" no name character follows the "&", so it is a plain character.
  // Whether the name is a defined entity is not checked.
  return end > name && end < text.size() && text[end] == ';';
}

// A value as it may stand between double quotes: a page may hold a double quote in a value it
// wrote in single quotes, or a raw "&" or "<"; written as they are, they would break the page.
// References the value holds already stay as they are.
std::string attributeText(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  // For example, a & "b" &amp; becomes a &amp; &quot;b&quot; &amp; because the last "&" already
  // starts a reference.
  for (std::size_t at = 0; at < value.size(); ++at) {
    const char c = value[at];
    if (c == '"') {
      text += "&quot;";
    } else if (c == '<') {
      text += "&lt;";
    } else if (c == '&' && !startsReference(value, at)) {
      text += "&amp;";
    } else {
      text += c;
    }
  }
  return text;
}

using StyleMember = std::string FieldStyle::*;

struct StyleProperty {
  std::string_view name;
  StyleMember member;
  // When true, an empty value leaves the property out; otherwise it is written with nothing after
  // the colon, as in "font-weight:;".
  bool onlyWhenSet;
};

// The order in which a block writes its style.
constexpr std::array<StyleProperty, 14> kStyleProperties{{
    {"left", &FieldStyle::left, false},
    {"top", &FieldStyle::top, false},
    {"width", &FieldStyle::width, false},
    {"height", &FieldStyle::height, false},
    {"font-family", &FieldStyle::fontFamily, false},
    {"font-size", &FieldStyle::fontSize, false},
    {"text-align", &FieldStyle::textAlign, false},
    {"text-indent", &FieldStyle::textIndent, false},
    {"line-height", &FieldStyle::lineHeight, true},
    {"text-decoration", &FieldStyle::textDecoration, false},
    {"font-weight", &FieldStyle::fontWeight, false},
    {"font-style", &FieldStyle::fontStyle, false},
    {"border", &FieldStyle::border, true},
    {"clip", &FieldStyle::clip, false},
}};

// Fills the members named in the table and leaves the others as they were. Unknown properties are
// ignored, among them "position", which fieldOpeningLine writes itself. When a property is
// repeated, the last one wins.
void parseStyle(std::string_view css, FieldStyle& style) {
  while (!css.empty()) {
    // The ";" of a reference such as "&quot;" does not end a declaration.
    std::size_t semicolon = css.find_first_of("&;");
    while (semicolon != std::string_view::npos && css[semicolon] == '&') {
      // For a reference the search resumes after its own ";", for a bare "&" one character on. In
      // "font-family:&quot;Arial&quot;;top:1mm" the first ";" that ends a declaration is thus the
      // one before "top".
      const std::size_t next =
          startsReference(css, semicolon) ? css.find(';', semicolon) + 1 : semicolon + 1;
      semicolon = css.find_first_of("&;", next);
    }
    // Without a semicolon this takes the whole rest, so the last declaration needs no ";" after
    // it.
    const std::string_view declaration = css.substr(0, semicolon);
    css = semicolon == std::string_view::npos ? std::string_view() : css.substr(semicolon + 1);
    const std::size_t colon = declaration.find(':');
    // Covers empty pieces, such as the one between two semicolons.
    if (colon == std::string_view::npos) {
      continue;
    }
    const std::string_view name = trimmed(declaration.substr(0, colon));
    for (const StyleProperty& property : kStyleProperties) {
      if (equalsIgnoringCase(name, property.name)) {
        style.*property.member = std::string(trimmed(declaration.substr(colon + 1)));
        break;
      }
    }
  }
}

// Views into the tag's line, with references left undecoded; copy them to keep them longer than
// the page text.
struct Attribute {
  std::string_view name;
  std::string_view value;
};

// Attributes of the start tag that begins `line`, and the text after its closing ">";
// nothing when the tag does not close on this line.
std::optional<std::pair<std::vector<Attribute>, std::string_view>> parseStartTag(
    std::string_view line) {
  std::vector<Attribute> attributes;
  // Skips the tag name unchecked, which relies on the caller passing only lines accepted by
  // isBlockStart.
  std::size_t at = std::string_view("<DIV").size();
  for (;;) {
    while (at < line.size() && isSpace(line[at])) {
      ++at;
    }
    if (at >= line.size()) {
      return std::nullopt;
    }
    if (line[at] == '>') {
      // Whatever follows the ">" is handed back so that the writer can put it on the same line
      // again.
      return std::make_pair(std::move(attributes), line.substr(at + 1));
    }
    const std::size_t nameStart = at;
    while (at < line.size() && line[at] != '=' && line[at] != '>' && !isSpace(line[at])) {
      ++at;
    }
    const std::string_view name = line.substr(nameStart, at - nameStart);
    while (at < line.size() && isSpace(line[at])) {
      ++at;
    }
    // An attribute without a value makes the whole tag invalid, as does an unquoted value below.
    if (at >= line.size() || line[at] != '=') {
      return std::nullopt;
    }
    ++at;
    while (at < line.size() && isSpace(line[at])) {
      ++at;
    }
    if (at >= line.size() || (line[at] != '"' && line[at] != '\'')) {
      return std::nullopt;
    }
    const char quote = line[at++];
    // The value is skipped as a whole up to the same kind of quote, so a ">" or the other quote
    // inside it does not end the tag.
    const std::size_t close = line.find(quote, at);
    if (close == std::string_view::npos) {
      return std::nullopt;
    }
    attributes.push_back({name, line.substr(at, close - at)});
    at = close + 1;
  }
}

// The field's own attributes; the event handlers and `contenteditable` are rebuilt on writing.
void applyAttribute(const Attribute& attribute, PageField& field) {
  static constexpr std::array<std::pair<std::string_view, std::string PageField::*>, 7> kFields{{
      {"source", &PageField::source},
      {"wartosc", &PageField::wartosc},
      {"wspolne", &PageField::wspolne},
      {"opis", &PageField::opis},
      {"drukTylkoNaGilosz", &PageField::drukTylkoNaGilosz},
      {"id", &PageField::id},
      {"class", &PageField::className},
  }};
  if (equalsIgnoringCase(attribute.name, "style")) {
    parseStyle(attribute.value, field.style);
    return;
  }
  // An attribute outside the table is dropped here and does not reach the written page.
  for (const auto& [name, member] : kFields) {
    if (equalsIgnoringCase(attribute.name, name)) {
      field.*member = std::string(attribute.value);
      return;
    }
  }
}

// Indexes count from 0 and messages from 1, so index 0 gives "Wiersz 1".
std::string lineLabel(std::size_t index) {
  return "Wiersz " + std::to_string(index + 1);
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
std::size_t utf8Length(unsigned char lead) {
  if (lead >= 0xF0 && lead < 0xF8) {
    return 4;
  }
  if (lead >= 0xE0) {
    // Bytes from 0xF8 up arrive here as well and count as stray, like the continuation bytes 0x80
    // to 0xBF below.
    return lead < 0xF0 ? 3 : 1;
  }
  return lead >= 0xC0 ? 2 : 1;
}

// Joins the payload bits of one sequence without validating the bytes. The two bytes C5 82 give
// (0x05 << 6) | 0x02 = 0x142, the letter "ł". The sequence must not be empty, since the default
// case reads its first byte.
char32_t codePoint(std::string_view sequence) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
  switch (sequence.size()) {
    case 2:
      return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    case 3:
      return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    case 4:
      return ((byte(0) & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) | ((byte(2) & 0x3Fu) << 6) |
             (byte(3) & 0x3Fu);
    default:
      return byte(0);
  }
}

// UTF-8 text in the page's code page; a character Windows-1250 lacks becomes a character
// reference, so nothing the user typed is lost.
std::string inPageCodePage(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // ASCII is the same in both encodings and needs no conversion.
    if (lead < 0x80) {
      bytes += text[at++];
      continue;
    }
    // A sequence cut off at the end of the text is shortened to the bytes that are left.
    const std::size_t length = std::min(utf8Length(lead), text.size() - at);
    const std::string_view sequence = text.substr(at, length);
    at += length;
    const std::string converted = utf8ToCp1250(sequence);
    // A "?" here means the character had no counterpart; a real question mark is ASCII and was
    // copied above, so the two cannot be confused. The Greek letter alpha, CE B1, becomes
    // "&#945;".
    if (converted.size() == 1 && converted != "?") {
      bytes += converted;
    } else {
      bytes += "&#" + std::to_string(static_cast<std::uint32_t>(codePoint(sequence))) + ";";
    }
  }
  return bytes;
}

// Text for an attribute of a literal result element: XML-escaped, and its braces doubled so the
// stylesheet does not read them as value templates.
std::string literalAttributeText(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  // The input is plain text, not markup, so every "&" is escaped, even one that looks like a
  // reference; attributeText differs in this.
  for (const char c : value) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '{':
        text += "{{";
        break;
      case '}':
        text += "}}";
        break;
      default:
        text += c;
    }
  }
  // Conversion must come last: it creates references such as "&#945;", whose "&" would otherwise
  // be escaped too.
  return inPageCodePage(text);
}

// "\"Times New Roman\", Arial" as the page wrote it: "Times New Roman, Arial".
std::string fontFamilyText(std::string_view family) {
  std::string text;
  for (const char c : family) {
    if (c != '"' && c != '\'') {
      text += c;
    }
  }
  return text;
}

// "rect(0mm, 30mm, 8mm, 0mm)" as the page wrote it: "rect(0mm 30mm 8mm 0mm)".
std::string clipText(std::string_view clip) {
  std::string text;
  for (std::size_t i = 0; i < clip.size(); ++i) {
    // A comma before a space just goes, since the space already separates the values; before
    // anything else it turns into a space, so "0mm,30mm" gives "0mm 30mm". A comma at the very end
    // disappears.
    if (clip[i] != ',') {
      text += clip[i];
    } else if (i + 1 < clip.size() && clip[i + 1] != ' ') {
      text += ' ';
    }
  }
  return text;
}

// Expects the name already in lower case.
bool isVoidElement(std::string_view lowerName) {
  return lowerName == "br" || lowerName == "img" || lowerName == "hr" || lowerName == "wbr" ||
         lowerName == "input";
}

// A tag of the browser's inner HTML made well-formed: upper-case name, braces of its attribute
// values doubled, void elements closed ("<BR/>") except the picture's IMG, which the block closes
// with its "</IMG>" line.
std::string wellFormedTag(std::string_view tag, bool pictureField) {
  // The tag includes its "<" and ">"; a closing tag's name starts one character later, after the
  // "/".
  std::size_t nameStart = 1;
  if (tag.size() > 1 && tag[1] == '/') {
    nameStart = 2;
  }
  std::size_t nameEnd = nameStart;
  while (nameEnd < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[nameEnd])) != 0)) {
    ++nameEnd;
  }
  std::string lowerName;
  std::string upperName;
  for (std::size_t i = nameStart; i < nameEnd; ++i) {
    const auto c = static_cast<unsigned char>(tag[i]);
    lowerName += static_cast<char>(std::tolower(c));
    upperName += static_cast<char>(std::toupper(c));
  }
  std::string rest;
  // The final ">" is left out and added again at the end. Doubled braces keep XSLT from evaluating
  // them: "a{1}" becomes "a{{1}}".
  for (const char c : tag.substr(nameEnd, tag.size() - nameEnd - 1)) {
    rest += c;
    if (c == '{' || c == '}') {
      rest += c;
    }
  }
  // Removes a slash that is already there, so "<br />" ends up as "<BR/>" and not with two
  // slashes.
  while (!rest.empty() && (rest.back() == '/' || isSpace(rest.back()))) {
    rest.pop_back();
  }
  std::string result(tag.substr(0, nameStart));
  result += upperName;
  result += rest;
  const bool closing = nameStart == 2;
  // The picture's IMG stays open because fieldBlock writes "</IMG>" for it; closing it here as
  // well would leave that line without a start tag.
  const bool keepOpen = pictureField && lowerName == "img";
  result += !closing && isVoidElement(lowerName) && !keepOpen ? "/>" : ">";
  return result;
}

// A fixed field's inner HTML as the browser gives it, as one well-formed line of the page.
std::string wellFormedContent(std::string_view html, bool pictureField) {
  std::string content;
  std::size_t at = 0;
  while (at < html.size()) {
    const char c = html[at];
    if (c == '<' && at + 1 < html.size() &&
        (std::isalpha(static_cast<unsigned char>(html[at + 1])) != 0 || html[at + 1] == '/')) {
      std::size_t end = at + 1;
      char quote = 0;
      // A ">" inside a quoted attribute value does not end the tag.
      while (end < html.size() && (quote != 0 || html[end] != '>')) {
        if (quote == 0 && (html[end] == '"' || html[end] == '\'')) {
          quote = html[end];
        } else if (html[end] == quote) {
          quote = 0;
        }
        ++end;
      }
      // No ">" follows, so the "<" is text: it is escaped and scanning goes on with the next
      // character, which keeps the rest.
      if (end == html.size()) {
        content += "&lt;";
        ++at;
        continue;
      }
      content += wellFormedTag(html.substr(at, end + 1 - at), pictureField);
      at = end + 1;
    } else if (html.substr(at).starts_with("&nbsp;")) {
      content += "&#160;";
      at += 6;
    } else if (c == '\r' || c == '\n') {
      content += ' ';
      ++at;
    } else {
      content += c;
      ++at;
    }
  }
  return inPageCodePage(content);
}

// The first line break decides for the whole text; text without one gets "\n".
std::string lineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') {
    return "\r\n";
  }
  return "\n";
}

}  // namespace

// These getters parse the stored text on every call, so they follow any change to the strings.
double FieldStyle::leftMm() const {
  return TFileFunctions::LiczbaZDlugosci(left);
}
double FieldStyle::topMm() const {
  return TFileFunctions::LiczbaZDlugosci(top);
}
double FieldStyle::widthMm() const {
  return TFileFunctions::LiczbaZDlugosci(width);
}
double FieldStyle::heightMm() const {
  return TFileFunctions::LiczbaZDlugosci(height);
}
double FieldStyle::textIndentMm() const {
  return TFileFunctions::LiczbaZDlugosci(textIndent);
}
double FieldStyle::fontSizePt() const {
  return TFileFunctions::LiczbaZDlugosci(fontSize);
}
double FieldStyle::lineHeightPt() const {
  return TFileFunctions::LiczbaZDlugosci(lineHeight);
}

// The order is top, right, bottom, left: width "30mm" and height "8mm" give "rect(0mm 30mm 8mm
// 0mm)".
std::string FieldStyle::clipOfBox() const {
  return "rect(0mm " + width + " " + height + " 0mm)";
}

Status parseTemplatePage(std::string_view text, TemplatePage& page) {
  // Clears what the caller's page held. After a failure it contains the header and the fields read
  // before the faulty block, so it should not be used.
  page = TemplatePage();
  const std::vector<Line> lines = splitLines(text);
  std::size_t first = 0;
  while (first < lines.size() && !isBlockStart(lines[first])) {
    ++first;
  }
  // A page without fields is split after the line with "<BODY", so fields added later land inside
  // the body. Without such a line everything becomes the header and the footer stays empty.
  if (first == lines.size()) {
    std::size_t body = 0;
    while (body < lines.size() && lines[body].text.find("<BODY") == std::string_view::npos) {
      ++body;
    }
    const std::size_t headerEnd = body < lines.size() ? body + 1 : lines.size();
    page.header = joined(lines, 0, headerEnd);
    page.footer = joined(lines, headerEnd, lines.size());
    // A first line without a line end leaves the default of TemplatePage in place.
    if (!lines.empty() && !lines.front().end.empty()) {
      page.lineEnd = std::string(lines.front().end);
    }
    return Status::ok();
  }
  page.header = joined(lines, 0, first);
  if (!lines[first].end.empty()) {
    page.lineEnd = std::string(lines[first].end);
  }

  std::size_t at = first;
  // Index of the first line not yet taken by a block; what lies between it and the next block
  // becomes that field's leading text, and after the last block the footer.
  std::size_t afterLastBlock = first;
  while (at < lines.size()) {
    std::size_t start = at;
    while (start < lines.size() && !isBlockStart(lines[start])) {
      ++start;
    }
    if (start == lines.size()) {
      break;
    }
    std::size_t end = start + 1;
    while (end < lines.size() && !isBlockEnd(lines[end])) {
      ++end;
    }
    if (end == lines.size()) {
      return Status::failure(lineLabel(start) + ": pole nie jest zamknięte wierszem " +
                             std::string(kDivEnd) + ".");
    }
    auto tag = parseStartTag(lines[start].text);
    if (!tag) {
      return Status::failure(lineLabel(start) + ": znacznik pola nie kończy się w tym wierszu.");
    }
    PageField field;
    field.leading = joined(lines, afterLastBlock, start);
    field.openingTail = std::string(tag->second);
    for (const Attribute& attribute : tag->first) {
      applyAttribute(attribute, field);
    }
    // A missing attribute and an empty one both count as "nie", as they do in the writer.
    if (field.wspolne.empty()) {
      field.wspolne = "nie";
    }
    std::size_t contentEnd = end;
    // The "</IMG>" line is dropped because fieldBlock adds it again; kept, it would double with
    // every save. The bounds test makes sure a content line exists.
    if (field.isPicture() && contentEnd > start + 1 &&
        trimmed(lines[contentEnd - 1].text) == kImgEnd) {
      --contentEnd;
    }
    std::string content = joined(lines, start + 1, contentEnd);
    if (contentEnd > start + 1) {
      // Removes the line end of the last content line, which fieldBlock supplies on writing.
      content.resize(content.size() - lines[contentEnd - 1].end.size());
    }
    // For a data field only the select expression is kept: <xsl:value-of select="a/b"/> is stored
    // as a/b. Content in another form or on several lines stays whole.
    if (field.isData() && content.starts_with(kValueOfStart) && content.ends_with(kValueOfEnd) &&
        content.find('\n') == std::string::npos) {
      content = content.substr(kValueOfStart.size(),
                               content.size() - kValueOfStart.size() - kValueOfEnd.size());
    }
    field.content = std::move(content);
    page.fields.push_back(std::move(field));
    afterLastBlock = end + 1;
    at = end + 1;
  }
  page.footer = joined(lines, afterLastBlock, lines.size());
  return Status::ok();
}

Status readTemplatePage(const std::filesystem::path& file, TemplatePage& page) {
  std::string bytes;
  if (!readWholeFile(file, bytes)) {
    return Status::failure("Nie można odczytać strony szablonu " + utf8(file) + ".");
  }
  if (Status parsed = parseTemplatePage(bytes, page); !parsed) {
    return Status::failure("Błędna strona szablonu " + utf8(file) + ". " + parsed.error());
  }
  return Status::ok();
}

std::string fieldOpeningLine(const PageField& field) {
  std::string line;
  line.reserve(512);
  // Escaped once and used four times, so the id in the event handlers matches the attribute.
  const std::string id = attributeText(field.id);
  line += "<DIV source=\"" + attributeText(field.source) + "\" wartosc=\"" +
          attributeText(field.wartosc) + "\" wspolne=\"" +
          (field.wspolne.empty() ? std::string("nie") : attributeText(field.wspolne)) +
          "\" opis=\"" + attributeText(field.opis) + "\" drukTylkoNaGilosz=\"" +
          attributeText(field.drukTylkoNaGilosz) + "\" ";
  line += " contenteditable=\"false\" ";
  line += "id=\"" + id + "\" class=\"" + attributeText(field.className) + "\" ";
  line += "onClick=\"DoClick('" + id + "')\" ";
  line += "onMouseDown=\"DoMouseDown('" + id + "')\" ";
  line += "onDblClick=\"DoDblClick('" + id + "')\" ";
  // The position is fixed and not part of FieldStyle, so it is written here ahead of the table's
  // properties.
  line += "style=\"position:absolute;";
  for (const StyleProperty& property : kStyleProperties) {
    const std::string& value = field.style.*property.member;
    if (property.onlyWhenSet && value.empty()) {
      continue;
    }
    line += property.name;
    line += ':';
    line += attributeText(value);
    line += ';';
  }
  line += "\">";
  return line;
}

// Puts the start tag, the content and each closing tag on lines of their own, which is the layout
// parseTemplatePage looks for.
std::string fieldBlock(const PageField& field, std::string_view lineEnd) {
  std::string block = fieldOpeningLine(field);
  block += field.openingTail;
  block += lineEnd;
  // A data field is written from wartosc; its stored content plays no part, so changing only the
  // content has no effect on the page.
  if (field.isData()) {
    block += kValueOfStart;
    block += attributeText(field.wartosc);
    block += kValueOfEnd;
  } else {
    // The content is markup and goes out unescaped. These two HTML forms are not well-formed XML,
    // so they are replaced; "<BR>" is matched in exactly this spelling.
    block += replacedAll(replacedAll(field.content, "&nbsp;", "&#160;"), "<BR>", "<BR/>");
  }
  block += lineEnd;
  if (field.isPicture()) {
    block += kImgEnd;
    block += lineEnd;
  }
  block += kDivEnd;
  block += lineEnd;
  return block;
}

// The header and each leading text must be empty or end in a line break; otherwise a block would
// not begin its line and would not be recognised on the next reading.
std::string writeTemplatePage(const TemplatePage& page) {
  std::string text = page.header;
  for (const PageField& field : page.fields) {
    text += field.leading;
    text += fieldBlock(field, page.lineEnd);
  }
  text += page.footer;
  return text;
}

Status saveTemplatePage(const std::filesystem::path& file, const TemplatePage& page) {
  return writeFileAtomically(file, writeTemplatePage(page));
}

PageField pageFieldFromShown(const ShownField& shown) {
  PageField field;
  // After this escaping no bare quote, "<" or "&" is left, so attributeText in the writer passes
  // these values through unchanged.
  field.source = literalAttributeText(shown.source);
  field.wartosc = literalAttributeText(shown.wartosc);
  field.wspolne = shown.wspolne.empty() ? std::string("nie") : literalAttributeText(shown.wspolne);
  field.opis = literalAttributeText(shown.opis);
  field.drukTylkoNaGilosz = literalAttributeText(shown.drukTylkoNaGilosz);
  field.id = literalAttributeText(shown.id);
  field.className = literalAttributeText(shown.className);
  for (const StyleProperty& property : kStyleProperties) {
    field.style.*property.member = literalAttributeText(shown.style.*property.member);
  }
  // These two replace the values set by the loop. The quotes must go before escaping, or they
  // would stay in the font name as "&quot;".
  field.style.fontFamily = literalAttributeText(fontFamilyText(shown.style.fontFamily));
  field.style.clip = literalAttributeText(clipText(shown.style.clip));
  // A data field's content stays empty, since fieldBlock builds it from wartosc.
  if (!field.isData()) {
    field.content = wellFormedContent(shown.innerHtml, field.isPicture());
  }
  return field;
}

std::string designedPageText(std::string_view header, std::string_view background,
                             const std::vector<ShownField>& fields, std::string_view footer) {
  const std::string lineEnd = lineEndOf(header);
  std::string text(header);
  if (const std::size_t body = text.find("<BODY"); body != std::string::npos) {
    // Only the tag's first five characters are replaced, so its other attributes remain; the
    // trailing space separates them from the new one. A header without an upper-case "<BODY" gets
    // no background.
    text.replace(body, 5, "<BODY background=\"" + literalAttributeText(background) + "\" ");
  }
  // The first block has to start on a new line to be found when the page is read again.
  if (!text.empty() && text.back() != '\n') {
    text += lineEnd;
  }
  for (const ShownField& shown : fields) {
    text += fieldBlock(pageFieldFromShown(shown), lineEnd);
  }
  text += footer;
  return text;
}

Status saveDesignedPage(const std::filesystem::path& page, const std::filesystem::path& header,
                        const std::filesystem::path& footer, std::string_view background,
                        const std::vector<ShownField>& fields) {
  std::string headerText;
  std::string footerText;
  // Both files are read before anything is written, so a missing header or footer leaves the
  // existing page untouched.
  for (const auto& [file, text] : {std::pair{&header, &headerText}, {&footer, &footerText}}) {
    if (!readWholeFile(*file, *text)) {
      return Status::failure("Nie można odczytać pliku " + utf8(*file) + ".");
    }
  }
  return writeFileAtomically(page, designedPageText(headerText, background, fields, footerText));
}

std::string formatLength(double value, std::string_view unit) {
  if (value == 0.0) {
    value = 0.0;  // no "-0"
  }
  std::array<char, 32> digits{};
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 30.0 with the unit
  // "mm" gives "30mm". The decimal separator is a point in every locale, and 32 characters hold
  // any double at this precision.
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                    std::chars_format::general, 15);
  std::string text(digits.data(), result.ptr);
  text += unit;
  return text;
}

}  // namespace cenzurka
