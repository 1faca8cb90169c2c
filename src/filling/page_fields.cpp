/*
 * Turns the page's marked div elements into field records and prepares their HTML for storing.
 * collectPageFields settles for each field whether it is read-only, and editableFieldValues relies
 * on that flag to pick what may be written back. Line breaks are brought to one spelling on the
 * way.
 */
#include "filling/page_fields.h"

#include <cctype>

#include "store/line_breaks.h"
#include "templates/page_renderer.h"

namespace cenzurka {

std::vector<PageFieldInfo> collectPageFields(const HtmlDocument& page,
                                             const FillingContext& context) {
  std::vector<PageFieldInfo> fields;
  for (xmlNode* div : page.divs()) {
    // The source attribute is what makes a div a field; an empty one still counts.
    if (!HtmlDocument::hasAttribute(div, "source")) {
      continue;
    }
    PageFieldInfo field;
    field.id = HtmlDocument::attribute(div, "id");
    field.source = HtmlDocument::attribute(div, "source");
    field.wartosc = HtmlDocument::attribute(div, "wartosc");
    field.wspolne = HtmlDocument::attribute(div, "wspolne");
    field.opis = HtmlDocument::attribute(div, "opis");
    field.readOnly = isReadOnlyField(context, field.source, field.wartosc);
    field.innerHtml = normalizeLineBreaks(HtmlDocument::innerHtml(div));
    fields.push_back(std::move(field));
  }
  return fields;
}

std::vector<FieldValue> editableFieldValues(const std::vector<PageFieldInfo>& fields) {
  std::vector<FieldValue> values;
  for (const PageFieldInfo& field : fields) {
    if (!field.readOnly) {
      values.push_back({field.id, field.wartosc, field.innerHtml});
    }
  }
  return values;
}

namespace {

bool isNameStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

}  // namespace

// Each step after "./" must be a plain name: "./uczen/ocena1" passes, while "./uczen//x",
// "./uczen/" and "./1a" fail.
bool isFieldPath(std::string_view path) {
  if (!path.starts_with("./") || path.size() == 2) {
    return false;
  }
  bool atStart = true;
  for (const char c : path.substr(2)) {
    if (c == '/') {
      if (atStart) {
        return false;
      }
      atStart = true;
    } else if (atStart ? isNameStart(c) : isNameChar(c)) {
      atStart = false;
    } else {
      return false;
    }
  }
  // Still being at a start means that the path ended with a slash.
  return !atStart;
}

std::string storedFieldHtml(std::string_view html) {
  // Breaks are unified first, so the trimming meets a single spelling.
  return withoutTrailingBreaks(normalizeLineBreaks(html));
}

std::string normalizeLineBreaks(std::string_view html) {
  std::string result;
  result.reserve(html.size());
  std::size_t at = 0;
  while (at < html.size()) {
    // The bound leaves room for the shortest form, "<br>", with its closing bracket at at + 3.
    const bool isBreak = html[at] == '<' && at + 3 < html.size() &&
                         std::tolower(static_cast<unsigned char>(html[at + 1])) == 'b' &&
                         std::tolower(static_cast<unsigned char>(html[at + 2])) == 'r';
    if (isBreak) {
      // For "<br />" the end moves from 3 over the space to 4, over the slash to 5, finds the
      // bracket, and reading goes on at 6. A tag with attributes fails the last test and is copied
      // unchanged.
      std::size_t end = at + 3;
      while (end < html.size() && html[end] == ' ') {
        ++end;
      }
      if (end < html.size() && html[end] == '/') {
        ++end;
      }
      if (end < html.size() && html[end] == '>') {
        result += "<BR>";
        at = end + 1;
        continue;
      }
    }
    result += html[at];
    ++at;
  }
  return result;
}

}  // namespace cenzurka
