/*
 * Prepares a parsed form page for printing by rewriting the styles and contents of its elements.
 * correctFields collects the elements, hides each span, moves each div to its slot and by the
 * offsets of the options, then passes it to correctDataField when its source is "xml" and to
 * correctFixedField otherwise. Positions and widths have to be in millimetres, and a div without
 * them fails the whole call, with the divs handled before it already changed. The corrections
 * build on the current values, so a second run over the same page would shift and widen its fields
 * again.
 */
#include "printing/field_corrections.h"

#include <libxml/tree.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

#include "printing/print_typography.h"
#include "templates/page_format.h"

namespace cenzurka {

namespace {

constexpr std::array<std::string_view, 4> kSignatureCaptions = {
    "imię (imiona) i nazwisko", "(miejscowość)", "(pieczęć i podpis dyrektora)",
    "okręgowej komisji egzaminacyjnej"};

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool isElement(const xmlNode* node, std::string_view name) {
  if (node->type != XML_ELEMENT_NODE)
    return false;
  const std::string_view own(reinterpret_cast<const char*>(node->name));
  if (own.size() != name.size())
    return false;
  for (std::size_t i = 0; i < own.size(); ++i) {
    if ((own[i] | 0x20) != (name[i] | 0x20))
      return false;
  }
  return true;
}

void collectElements(xmlNode* node, std::vector<xmlNode*>& elements) {
  for (; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE)
      continue;
    elements.push_back(node);
    collectElements(node->children, elements);
  }
}

// A style length in millimetres: "12.5mm" or "12.5"; nothing else.
bool readMillimetres(std::string value, double& number) {
  if (value.size() >= 2 && value.compare(value.size() - 2, 2, "mm") == 0) {
    value.resize(value.size() - 2);
  }
  const char* first = value.data();
  const char* last = value.data() + value.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole text has to be used up: "12.5px" stops at "p" and is refused, though number has
  // already been set to 12.5.
  return error == std::errc() && end == last && !value.empty();
}

void hide(xmlNode* element) {
  HtmlDocument::setStyleProperty(element, "visibility", "hidden");
}

// The rectangle is built from the current width and height, so call this after a change of width:
// 44mm by 6mm gives rect(0mm 44mm 6mm 0mm).
void setClip(xmlNode* element) {
  HtmlDocument::setStyleProperty(element, "clip",
                                 "rect(0mm " + HtmlDocument::styleProperty(element, "width") + " " +
                                     HtmlDocument::styleProperty(element, "height") + " 0mm)");
}

std::string visibleText(const xmlNode* element) {
  xmlChar* content = xmlNodeGetContent(element);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

bool blank(std::string_view html) {
  return html.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The search resumes after each match, so inserted text is not scanned again. An empty `from`
// would never advance, so it must not be passed.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start);
  return out;
}

// On a record sheet the number goes into boxes, one character each; elsewhere it is one word.
std::string printedPesel(const std::string& html, bool sheet) {
  if (!sheet)
    return replacedAll(html, " ", "");
  if (html.empty() || contains(html, " "))
    return html;
  std::string spaced;
  for (std::size_t i = 0; i < html.size(); ++i) {
    spaced += html[i];
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so the space goes only after its last
    // byte: "123" becomes "1 2 3 ".
    const bool lastByte =
        i + 1 == html.size() || (static_cast<unsigned char>(html[i + 1]) & 0xC0) != 0x80;
    if (lastByte)
      spaced += ' ';
  }
  return spaced;
}

void correctFixedField(xmlNode* div, const FieldCorrectionContext& context, double x,
                       double width) {
  const std::string id = HtmlDocument::attribute(div, "id");
  const std::string wartosc = HtmlDocument::attribute(div, "wartosc");
  const bool certificate = context.kind == PrintKind::Certificate;
  if (wartosc != "text") {
    if (certificate && contains(id, "pieczec") && context.options.nieDrukujKropek)
      hide(div);
    return;
  }
  if (contains(id, "kropki")) {
    if (context.options.kropkiJasniejsze) {
      HtmlDocument::setStyleProperty(div, "color", "#777777");
    }
    if (certificate && context.options.nieDrukujKropek)
      hide(div);
    return;
  }
  if (contains(id, "ramka_zdjecia") || contains(id, "tabela_arkusz"))
    return;
  const std::string align = HtmlDocument::styleProperty(div, "text-align");
  if (align == "justify")
    return;
  // Print fonts run wider than the screen's: the box grows, its right or centre edge stays.
  if (align == "right" || align == "center") {
    // With left 100 and width 40, a right-aligned box moves to 96 and grows to 44, so its right
    // edge stays at 140; a centred one moves to 98 and stays centred on 120.
    x -= (align == "right" ? 0.1 : 0.05) * width;
    HtmlDocument::setStyleProperty(div, "left", formatLength(x, "mm"));
  }
  HtmlDocument::setStyleProperty(div, "width", formatLength(width + 0.1 * width, "mm"));
  setClip(div);
  if (certificate && context.options.nieDrukujPodpisow) {
    const std::string text = visibleText(div);
    for (std::string_view caption : kSignatureCaptions) {
      if (contains(text, caption)) {
        hide(div);
        break;
      }
    }
  }
}

// A length of the style in millimetres from "pt", "px" or "mm".
bool readFontSize(const std::string& value, double& millimetres) {
  static constexpr struct {
    std::string_view unit;
    double millimetres;
  } kUnits[] = {{"pt", 25.4 / 72.0}, {"px", 25.4 / 96.0}, {"mm", 1.0}};
  for (const auto& unit : kUnits) {
    if (value.size() > unit.unit.size() &&
        value.compare(value.size() - unit.unit.size(), unit.unit.size(), unit.unit) == 0) {
      double number = 0;
      const char* first = value.data();
      const char* last = value.data() + value.size() - unit.unit.size();
      const auto [end, error] = std::from_chars(first, last, number);
      // dashesToFill divides by this size, so zero and negative values are refused here.
      if (error != std::errc() || end != last || number <= 0)
        return false;
      millimetres = number * unit.millimetres;
      return true;
    }
  }
  return false;
}

}  // namespace

std::size_t dashesToFill(double widthMm, double heightMm, const std::string& fontSize) {
  double em = 0;
  if (!readFontSize(fontSize, em) || widthMm <= 0 || heightMm <= 0)
    return dashLine().size();
  // Chromium lays out every character of an overflowing box, which makes the PDF slow; the box
  // only ever shows what fits. A dash is never narrower than a quarter em and a line never lower
  // than 0.9 em in the fonts of the forms, so this many always fill the box as the full line does.
  const double perLine = std::ceil(widthMm / (0.25 * em)) + 2;
  const double lines = std::ceil(heightMm / (0.9 * em)) + 2;
  return static_cast<std::size_t>(
      std::min(perLine * lines, static_cast<double>(dashLine().size())));
}

namespace {

Status correctDataField(HtmlDocument& page, xmlNode* div, const FieldCorrectionContext& context,
                        double width) {
  const std::string id = HtmlDocument::attribute(div, "id");
  const std::string wartosc = HtmlDocument::attribute(div, "wartosc");
  if (HtmlDocument::styleProperty(div, "text-align") == "justify") {
    HtmlDocument::setStyleProperty(div, "width", formatLength(width + 1.0, "mm"));
    setClip(div);
  }
  double height = 0;
  const std::string dashes =
      readMillimetres(HtmlDocument::styleProperty(div, "height"), height)
          ? std::string(
                dashesToFill(width + 1.0, height, HtmlDocument::styleProperty(div, "font-size")),
                '-')
          : dashLine();
  std::string html = HtmlDocument::innerHtml(div);
  // Line breaks and hard spaces can arrive as escaped text in the data; here they are turned back
  // into markup before the content is set again.
  html = replacedAll(html, "&lt;BR&gt;", "<BR>");
  html = replacedAll(html, "&amp;nbsp;", "&#160;");
  html = printTypography(html);
  // With column 2, only fields whose wartosc contains "semestr2" stay visible on pages other than
  // 1; the rest are hidden and get neither dashes nor the chosen font.
  if (context.column > 0 && context.place.page != 1 &&
      !contains(wartosc, "semestr" + std::to_string(context.column))) {
    hide(div);
    return page.setInnerHtml(div, html);
  }
  // Has to run before the dashes are appended, or the spacing would split them and their line
  // break tag too.
  if (id == "pesel_1")
    html = printedPesel(html, context.sheetTemplate);
  if (!contains(wartosc, "arkusz_ocen") &&
      (id == "indywidualnyprogram_1" || id == "szczegolneosiagniecia_1")) {
    html += dashes;
  }
  // A wartosc with "arkusz_ocen" gets dashes only if it also contains "semestr"; fields of
  // "praktyki" and ids starting with "przedmiotrozszerzony" get none in this step.
  const bool dashed = id.rfind("przedmiotrozszerzony", 0) != 0 && !contains(wartosc, "praktyki") &&
                      !(contains(wartosc, "arkusz_ocen") && !contains(wartosc, "semestr"));
  if (dashed) {
    // Text already in the field keeps its lines, and the dashes fill the box from the next one. An
    // empty field is filled from the top, except a semester field while kreskujPuste is off, which
    // stays empty.
    if (!blank(html)) {
      if (context.place.index == 0 && context.options.odStrony == 1 && contains(id, "opisowe")) {
        html += dashes;
      }
      html += "<BR>" + dashes;
    } else if (!contains(wartosc, "semestr") || context.options.kreskujPuste) {
      html = dashes;
    }
    // The dashes are counted to overrun the box, so the surplus has to be cut off.
    HtmlDocument::setStyleProperty(div, "overflow", "hidden");
  }
  if ((id == "miejscowoscurodzenia_1" || id == "miejscowoscszkoly_1") && html.rfind("e ", 0) == 0) {
    HtmlDocument::setStyleProperty(div, "text-align", "left");
  }
  if (context.font.enabled) {
    HtmlDocument::setStyleProperty(div, "font-family", context.font.czcionka);
    if (context.font.bold)
      HtmlDocument::setStyleProperty(div, "font-weight", "bold");
    if (context.font.italic)
      HtmlDocument::setStyleProperty(div, "font-style", "italic");
  }
  return page.setInnerHtml(div, html);
}

}  // namespace

// Built once on first use and kept until the program ends, so the reference stays valid; its
// length also caps dashesToFill.
const std::string& dashLine() {
  static const std::string line(3000, '-');
  return line;
}

Status correctFields(HtmlDocument& page, const FieldCorrectionContext& context,
                     const SlotCounter& slots) {
  std::vector<xmlNode*> elements;
  if (page)
    collectElements(xmlDocGetRootElement(page.get()), elements);
  // Backwards, so that nested elements are corrected before the div around them. correctDataField
  // then reads their corrected form and replaces the content; the other way round, the list could
  // still hold nodes no longer on the page.
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    xmlNode* element = *it;
    if (isElement(element, "span")) {
      hide(element);
      HtmlDocument::setStyleProperty(element, "height", "0px");
      continue;
    }
    if (!isElement(element, "div"))
      continue;
    const std::string id = HtmlDocument::attribute(element, "id");
    double x = 0;
    double y = 0;
    double width = 0;
    if (!readMillimetres(HtmlDocument::styleProperty(element, "top"), y) ||
        !readMillimetres(HtmlDocument::styleProperty(element, "left"), x) ||
        !readMillimetres(HtmlDocument::styleProperty(element, "width"), width)) {
      return Status::failure("Nie można ustawić pola " + id +
                             " na wydruku: jego położenie na stronie wzoru nie jest liczbą.");
    }
    // The slot move sees the template's own coordinates, and the offsets of the options come on
    // top.
    slots.move(context.layout, context.place, x, y);
    x += context.options.przesuniecieLeft;
    y += context.options.przesuniecieTop;
    HtmlDocument::setStyleProperty(element, "top", formatLength(y, "mm"));
    HtmlDocument::setStyleProperty(element, "left", formatLength(x, "mm"));
    if (!context.options.drukujGilosz &&
        HtmlDocument::attribute(element, "drukTylkoNaGilosz") == "tak") {
      hide(element);
    }
    if (HtmlDocument::attribute(element, "source") != "xml") {
      correctFixedField(element, context, x, width);
    } else if (Status corrected = correctDataField(page, element, context, width); !corrected) {
      return corrected;
    }
  }
  return Status::ok();
}

}  // namespace cenzurka
