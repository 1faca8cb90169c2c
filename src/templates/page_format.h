#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// The style of one field. Each value is the text between "name:" and ";" as the page holds it,
// units included ("12.5mm", "11pt").
struct FieldStyle {
  std::string left;
  std::string top;
  std::string width;
  std::string height;
  std::string fontFamily;
  std::string fontSize;
  std::string textAlign;
  std::string textIndent;
  std::string lineHeight;  // written only when not empty
  std::string textDecoration;
  std::string fontWeight;
  std::string fontStyle;
  std::string border;  // written only when not empty
  std::string clip;

  // Numbers of the lengths, units dropped; an empty or unreadable value gives 0.
  double leftMm() const;
  double topMm() const;
  double widthMm() const;
  double heightMm() const;
  double textIndentMm() const;
  double fontSizePt() const;
  double lineHeightPt() const;

  // The clipping rectangle of a box of this width and height: "rect(0mm W H 0mm)".
  std::string clipOfBox() const;
};

// One field block of a template page. Attribute values are kept as the page holds them
// (XML-escaped, in the page's own encoding).
struct PageField {
  std::string source;  // "xml": data field, "xsl": fixed field
  std::string wartosc;
  std::string wspolne = "nie";  // "nie" when the page has none or an empty one
  std::string opis;
  std::string drukTylkoNaGilosz;
  std::string id;
  std::string className;  // the `class` attribute
  FieldStyle style;
  // Data field: the path its <xsl:value-of select="..."/> line reads. Fixed field: its inner
  // HTML on one line; a picture's "</IMG>" line is not part of it.
  std::string content;
  // Text that stood between the previous block and this one (none in a page the designer
  // wrote); kept so that rewriting a page loses nothing.
  std::string leading;
  // Text after the ">" that ends the opening line (the duplicate marker has a space there).
  std::string openingTail;

  bool isData() const { return source == "xml"; }
  bool isPicture() const { return wartosc == "picture"; }
};

// A template page split into its three pieces. `header` and `footer` are the page's bytes
// unchanged (line ends included); field blocks are written with `lineEnd`.
struct TemplatePage {
  std::string header;
  std::vector<PageField> fields;
  std::string footer;
  std::string lineEnd = "\r\n";
};

// Splits a page's text. The header is every line before the first line starting with "<DIV "
// (in a page without fields: up to and including the first line containing "<BODY"); a field
// block runs from its "<DIV " line to the next line reading "</DIV>"; the footer starts after
// the last block. Fails only when a block has no "</DIV>" line.
Status parseTemplatePage(std::string_view text, TemplatePage& page);
// The same for a page file; errors name the file.
Status readTemplatePage(const std::filesystem::path& file, TemplatePage& page);

// The opening line of a field block, without its line end and `openingTail`.
std::string fieldOpeningLine(const PageField& field);
// Opening line, content line(s) and "</DIV>", each followed by `lineEnd`. A fixed field's
// "&nbsp;" become "&#160;" and its "<BR>" become "<BR/>".
std::string fieldBlock(const PageField& field, std::string_view lineEnd);
// Header, every block (with its leading text) and footer.
std::string writeTemplatePage(const TemplatePage& page);
Status saveTemplatePage(const std::filesystem::path& file, const TemplatePage& page);

// A field as the designer reads it back from the shown page: UTF-8 text as the browser gives it
// (attribute values unescaped, style values as the browser serializes them, inner HTML with
// lower-case tag names and "&nbsp;").
struct ShownField {
  std::string source;
  std::string wartosc;
  std::string wspolne;
  std::string opis;
  std::string drukTylkoNaGilosz;
  std::string id;
  std::string className;
  FieldStyle style;
  std::string innerHtml;
};

// The block of a shown field in a Windows-1250 page: attribute values escaped, characters the
// code page lacks as character references, font names without the browser's quotes, the clip
// rectangle without its commas, and a fixed field's inner HTML made well-formed (upper-case tag
// names, "<BR/>", "&#160;").
PageField pageFieldFromShown(const ShownField& shown);

// The text of a page the designer saves: `header` with "<BODY" in its first line containing it
// replaced by "<BODY background=\"…\" ", one block per field in the order given, then `footer`.
// Blocks use the header's line end.
std::string designedPageText(std::string_view header, std::string_view background,
                             const std::vector<ShownField>& fields, std::string_view footer);
// The same from the header and footer files, written atomically over `page`; a page that
// cannot be written keeps its old content and the error names it.
Status saveDesignedPage(const std::filesystem::path& page, const std::filesystem::path& header,
                        const std::filesystem::path& footer, std::string_view background,
                        const std::vector<ShownField>& fields);

// A length in general number format (up to 15 significant digits, "." as separator) followed
// by its unit: formatLength(12.5, "mm") is "12.5mm".
std::string formatLength(double value, std::string_view unit);

}  // namespace cenzurka
