/*
 * Turns a rendered template page into what the filling view shows and moves field values between
 * the page and the shared ini files. processPage drives the work: it edits the page's field DIVs
 * in the DOM, collects the fields from the edited DOM, remembers their values, pulls shared ones
 * into empty fields, saves the document when something changed and last builds the script calls.
 * The sharing functions know nothing of the DOM: they work on field and value lists matched by id,
 * and processPage carries their result back into the page. savePage calls rememberValues too, once
 * the document is on disk.
 */
#include "filling/page_processing.h"

#include <libxml/tree.h>

#include <utility>

#include "store/rozmowa.h"
#include "filling/page_saving.h"
#include "filling/text_edits.h"
#include "filling/we_rule.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/typography.h"
#include "templates/page_renderer.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

// libxml2 takes its strings as unsigned char. The cast changes only the pointer type, so the text
// must already be UTF-8 and end with a null.
const xmlChar* xml(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

// The hidden input that tells the page script (and the page's own checks) the student's gender.
void appendGenderInput(xmlNode* body, bool girl) {
  xmlNode* input = xmlNewDocNode(body->doc, nullptr, xml("input"), nullptr);
  xmlNewProp(input, xml("type"), xml("hidden"));
  xmlNewProp(input, xml("value"), xml(girl ? "K" : "M"));
  xmlNewProp(input, xml("id"), xml("jakaPlec"));
  // From here the tree owns the node, so nothing in this function frees it.
  xmlAddChild(body, input);
}

// What the page's template does on a double click happens on a single click while filling.
void moveDoubleClickToClick(xmlNode* div) {
  // Read before the attribute is removed, because the removal would lose the handler.
  const std::string handler = HtmlDocument::attribute(div, "onDblClick");
  HtmlDocument::removeAttribute(div, "onDblClick");
  // A field without a double-click handler also loses its own click handler, so it ends up
  // reacting to neither.
  if (handler.empty()) {
    HtmlDocument::removeAttribute(div, "onClick");
  } else {
    HtmlDocument::setAttribute(div, "onClick", handler);
  }
}

// Counts UTF-8 characters by leaving out continuation bytes (binary 10xxxxxx). "ą" is the bytes C4
// 85, of which only C4 counts, so the result is 1.
std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++count;
    }
  }
  return count;
}

bool isSharedKind(std::string_view wspolne) {
  return wspolne == kWspolneJednostka || wspolne == kWspolneKlasa;
}

// The first value with the field's id, or null when the list has none, as for a read-only field in
// a list of editable values. The pointer leads into the vector and lasts only until the vector is
// resized.
FieldValue* valueOf(std::vector<FieldValue>& values, const PageFieldInfo& field) {
  for (FieldValue& value : values) {
    if (value.id == field.id) {
      return &value;
    }
  }
  return nullptr;
}

const FieldValue* valueOf(const std::vector<FieldValue>& values, const PageFieldInfo& field) {
  for (const FieldValue& value : values) {
    if (value.id == field.id) {
      return &value;
    }
  }
  return nullptr;
}

// A JavaScript string literal's content: the value can hold anything the user typed.
std::string javaScriptEscaped(std::string_view text) {
  // The result is meant for a literal in single quotes, so double quotes pass unchanged. Example:
  // a'b<c becomes a\'b\x3Cc.
  std::string escaped;
  escaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case '\'':
        escaped += "\\'";
        break;
      case '\n':
        escaped += "\\n";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '<':
        escaped += "\\x3C";  // never "</script>" when the call ends up inside a page
        break;
      default:
        // U+2028 and U+2029 end a line inside a JavaScript literal.
        if (text.substr(i, 3) == "\xE2\x80\xA8" || text.substr(i, 3) == "\xE2\x80\xA9") {
          escaped += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
          // Both characters take three bytes and differ in the last one. Two are skipped here, and
          // the loop's own step skips the third.
          i += 2;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

// Shows the failure and hands it back, so a caller can report and return in one statement.
Status shown(Status failed, Rozmowa& rozmowa) {
  rozmowa.message(failed.error(), "Błąd", Icon::Error);
  return failed;
}

}  // namespace

std::string applyPeselRule(std::string_view innerHtml, bool sheetTemplate) {
  // Spaces go first, so a number already shown in boxes is shown in boxes again.
  const std::string digits = withoutCharacters(innerHtml, " ");
  // Counted in characters, not bytes. Text of any other length is returned without spaces, on a
  // record sheet too.
  if (!sheetTemplate || characterCount(digits) != 11) {
    return digits;
  }
  std::string spaced;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    spaced += digits[i];
    // A space may follow only the last byte of a character, or a multi-byte letter would be torn
    // apart. The last character gets one too, so 11 digits become 22 characters.
    const bool lastByte =
        i + 1 == digits.size() || (static_cast<unsigned char>(digits[i + 1]) & 0xC0) != 0x80;
    if (lastByte) {
      spaced += ' ';
    }
  }
  return spaced;
}

std::string fieldHtmlForView(std::string_view innerHtml) {
  // Stored markup arrives in the page as escaped text, so a line break is looked for as an
  // entity-coded "<BR>", in the upper-case form that storage uses.
  std::string html = replacedAll(innerHtml, "&lt;BR&gt;", "<BR>");
  html = replacedAll(html, "&amp;nbsp;", "&#160;");
  html = replacedAll(html, "&amp;#160;", " ");
  return typographyForView(html);
}

bool pullSharedValues(const FillingContext& context, const std::vector<PageFieldInfo>& fields,
                      std::vector<FieldValue>& values) {
  if (!context.editable()) {
    return false;
  }
  const IniFile unitIni(unitCommonIniPath(context.unit));
  const IniFile classIni(classCommonIniPath(context.unit, context.klasa));
  bool filled = false;
  for (const PageFieldInfo& field : fields) {
    if (field.readOnly || !field.isData() || !isSharedKind(field.wspolne)) {
      continue;
    }
    FieldValue* value = valueOf(values, field);
    // Only an empty value is filled, so text the user has entered is not overwritten.
    if (value == nullptr || !value->innerHtml.empty()) {
      continue;
    }
    const IniFile& ini = field.wspolne == kWspolneJednostka ? unitIni : classIni;
    value->innerHtml = ini.read(kWspolne, field.wartosc);
    // A key that reads as empty leaves the field empty and does not count as filled.
    filled = filled || !value->innerHtml.empty();
  }
  return filled;
}

// Changes `values` alone: the page and the common.ini files stay as they are, and the caller has
// to put the emptied values into the page.
bool clearSharedFields(const std::vector<PageFieldInfo>& fields, std::vector<FieldValue>& values) {
  bool cleared = false;
  for (const PageFieldInfo& field : fields) {
    if (field.readOnly || !isSharedKind(field.wspolne)) {
      continue;
    }
    FieldValue* value = valueOf(values, field);
    if (value != nullptr && !value->innerHtml.empty()) {
      value->innerHtml.clear();
      cleared = true;
    }
  }
  return cleared;
}

Status rememberValues(const FillingContext& context, const std::vector<PageFieldInfo>& fields,
                      const std::vector<FieldValue>& values) {
  if (!context.editable()) {
    return Status::ok();
  }
  // Values are sorted into three batches first, so each ini file is written with a single call.
  SharedValues recent;
  SharedValues unit;
  SharedValues klasa;
  for (const PageFieldInfo& field : fields) {
    if (!field.isData() || field.wartosc.empty()) {
      continue;
    }
    // A read-only field has no value from the page, so its processed HTML is used. An editable
    // field missing from `values` falls back to the same.
    const FieldValue* value = field.readOnly ? nullptr : valueOf(values, field);
    std::string html = value != nullptr ? storedFieldHtml(value->innerHtml) : field.innerHtml;
    // Skipping empty values keeps an emptied field from replacing a remembered value with nothing.
    if (html.empty()) {
      continue;
    }
    // A field whose `wspolne` is none of the three known words is remembered nowhere.
    if (field.wspolne == "nie") {
      recent.emplace_back(field.wartosc, std::move(html));
    } else if (field.wspolne == kWspolneJednostka) {
      unit.emplace_back(field.wartosc, std::move(html));
    } else if (field.wspolne == kWspolneKlasa) {
      klasa.emplace_back(field.wartosc, std::move(html));
    }
  }
  if (!recent.empty()) {
    // The first failed write ends the run, so the files after it are not written.
    if (Status written = writeSharedValues(recentIniPath(), recent); !written) {
      return written;
    }
  }
  // The path of a common.ini is built from the unit's name, and for a class from both names, so
  // without them there is no file to write.
  if (!unit.empty() && !context.unit.empty()) {
    if (Status written = writeSharedValues(unitCommonIniPath(context.unit), unit, true); !written) {
      return written;
    }
  }
  if (!klasa.empty() && !context.unit.empty() && !context.klasa.empty()) {
    return writeSharedValues(classCommonIniPath(context.unit, context.klasa), klasa, true);
  }
  return Status::ok();
}

std::string recentValueCall(std::string_view fieldPath, std::string_view value) {
  return "WypelnijTabliceRecent('" + javaScriptEscaped(fieldPath) + "','" +
         javaScriptEscaped(value) + "')";
}

std::vector<std::string> recentValueCalls() {
  std::vector<std::string> calls;
  for (const auto& [path, value] : readSharedValues(recentIniPath())) {
    calls.push_back(recentValueCall(path, value));
  }
  return calls;
}

Status processPage(const FillingContext& context, int pageNumber, RenderedPage& page,
                   Rozmowa& rozmowa, ProcessedPage& processed) {
  // Reset first, so that a return on failure cannot leave the fields or calls of an earlier page
  // in the result.
  processed = ProcessedPage{};
  HtmlDocument& dom = page.dom;
  if (xmlNode* body = dom.body()) {
    HtmlDocument::setAttribute(body, "background", "");
    HtmlDocument::setAttribute(body, "onSelectStart", "");
    if (context.hasStudent()) {
      appendGenderInput(body, isGirlName(context.displayName()));
    }
  }

  const bool sheetTemplate = TWzoryFunctions::CzyArkuszWzoru(context.currentTemplate());
  bool placeAligned = false;
  const std::vector<xmlNode*> divs = dom.divs();
  for (auto it = divs.rbegin(); it != divs.rend(); ++it) {
    xmlNode* div = *it;
    if (!HtmlDocument::hasAttribute(div, "source")) {
      continue;
    }
    moveDoubleClickToClick(div);
    const std::string source = HtmlDocument::attribute(div, "source");
    const std::string id = HtmlDocument::attribute(div, "id");
    // Kept for the comparison below: a field whose text comes out the same is not parsed and
    // rebuilt.
    const std::string original = HtmlDocument::innerHtml(div);
    std::string html = original;
    const bool readOnly = isReadOnlyField(context, source, HtmlDocument::attribute(div, "wartosc"));
    if (readOnly) {
      // Has to follow moveDoubleClickToClick, which may just have given this field a click
      // handler.
      HtmlDocument::removeAttribute(div, "onClick");
      HtmlDocument::setAttribute(div, "class", kNieedytowalny);
    } else if (id == kMiejscowoscUrodzeniaId || id == kMiejscowoscSzkolyId) {
      WeRuleResult we = applyWeRule(html);
      html = std::move(we.text);
      // Text that already begins with "e " is aligned as well. Either case sets placeAligned,
      // which later leads to the save.
      if (we.prefixed || html.starts_with("e ")) {
        HtmlDocument::setStyleProperty(div, "text-align", "left");
        placeAligned = true;
      }
    }
    // Outside the read-only branch, so the number gets its spaces whether or not it can be edited.
    if (id == kPeselId) {
      html = applyPeselRule(html, sheetTemplate);
    }
    // A fixed field keeps its text as the template has it (asterisks of footnotes included).
    if (source != "xsl") {
      html = fieldHtmlForView(html);
    }
    if (html != original) {
      if (Status set = dom.setInnerHtml(div, html); !set) {
        return shown(set, rozmowa);
      }
    }
  }

  // Collected after the loop, so the list holds the processed text and the final attributes.
  processed.fields = collectPageFields(dom, context);
  bool changed = placeAligned;
  if (context.editable()) {
    // Remembering comes before pulling: a value on this page can reach common.ini first and then
    // fill an empty field with the same key. A failure is shown, but the page is still prepared.
    if (Status remembered =
            rememberValues(context, processed.fields, editableFieldValues(processed.fields));
        !remembered) {
      rozmowa.message(remembered.error(), "Zapis pliku", Icon::Error);
    }
    std::vector<FieldValue> values = editableFieldValues(processed.fields);
    if (pullSharedValues(context, processed.fields, values)) {
      for (PageFieldInfo& field : processed.fields) {
        const FieldValue* value = valueOf(std::as_const(values), field);
        if (value == nullptr || value->innerHtml == field.innerHtml) {
          continue;
        }
        if (xmlNode* div = dom.elementById(field.id)) {
          if (Status set = dom.setInnerHtml(div, value->innerHtml); !set) {
            return shown(set, rozmowa);
          }
          // Read back from the DOM rather than copied from the value, so the list holds the HTML
          // as the page itself gives it.
          field.innerHtml = normalizeLineBreaks(HtmlDocument::innerHtml(div));
        }
      }
      changed = true;
    }
  }
  if (changed) {
    const SaveOutcome outcome =
        savePage(context, true, processed.fields, editableFieldValues(processed.fields),
                 SaveMode::WithoutQuestion, rozmowa);
    // savePage has already shown its own message, so this failure is returned without a second
    // one.
    if (outcome == SaveOutcome::Failed) {
      return Status::failure("Nie można zapisać pliku ucznia " +
                             utf8(context.studentFile.filename()) + ".");
    }
    processed.saved = outcome == SaveOutcome::Saved;
  }

  // Read after remembering and saving, so the values just taken from this page are among those
  // offered.
  processed.scriptCalls = recentValueCalls();
  if (pageNumber == 1 && !context.sheetMode && context.hasStudent() &&
      TWzoryFunctions::FormatWzoru(TWzoryFunctions::WzorUcznia(context.studentFile)) == "A3") {
    processed.scriptCalls.emplace_back(kScrollToRightHalfCall);
  }
  return Status::ok();
}

}  // namespace cenzurka
