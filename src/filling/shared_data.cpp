/*
 * Keeps the field values that students of a unit or class have in common and copies them into
 * student documents. The values sit in one ini file per unit or per class; the kind chooses both
 * that file and the marker sought in template pages. For editing, sharedEditorRows loads the rows,
 * confirmSharedRows stores them, and then either refreshSharedFields updates the shown student or
 * applySharedToAll goes through the documents of a class or unit. Erasing empties the class file
 * first and then runs the same applying pass, so the blanks overwrite what students had.
 */
#include "filling/shared_data.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <map>
#include <memory>

#include "store/rozmowa.h"
#include "filling/page_processing.h"
#include "filling/page_saving.h"
#include "filling/text_edits.h"
#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/durable_batch.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/settings.h"
#include "store/typography.h"
#include "store/xml_parser.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

constexpr std::string_view kNoSharedCaption = "Brak danych wspólnych.";
constexpr std::string_view kWait = "Proszę czekać";
constexpr std::string_view kWaitClass = "Proszę czekać. Aktualna klasa: ";
constexpr std::string_view kWriteCaption = "Zapis pliku";

// The same name is compared with a field's wspolne on the shown page and put into the XPath query
// over template files, so the editor and the applying pass select fields by one marker.
std::string_view kindName(SharedKind kind) {
  return kind == SharedKind::Jednostka ? kWspolneJednostka : kWspolneKlasa;
}

std::filesystem::path valuesFile(std::string_view unit, std::string_view klasa, SharedKind kind) {
  return kind == SharedKind::Jednostka ? unitCommonIniPath(unit) : classCommonIniPath(unit, klasa);
}

// libxml2 objects need its own release functions; these deleters let unique_ptr call them on each
// early return. In sharedPathsOfPage the document is declared before the context and the result,
// so it is destroyed last, after the objects that point into it.
struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
struct XPathContextFree {
  void operator()(xmlXPathContext* context) const { xmlXPathFreeContext(context); }
};
struct XmlCharFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
struct XPathObjectFree {
  void operator()(xmlXPathObject* object) const { xmlXPathFreeObject(object); }
};

// Paths of the fields of a template page shared in `kind`. The page is a Windows-1250 file
// that names its encoding; it is read as its UTF-8 text.
Status sharedPathsOfPage(const std::filesystem::path& pageFile, SharedKind kind,
                         std::vector<std::string>& paths) {
  std::string bytes;
  if (!readWholeFile(pageFile, bytes)) {
    return Status::failure("Nie można odczytać strony szablonu " + utf8(pageFile.filename()) + ".");
  }
  // After the conversion the bytes are UTF-8, so the encoding named inside the page has to change
  // with them; otherwise the declaration would contradict the text handed to the parser.
  const std::string text = replacedAll(cp1250ToUtf8(bytes), "windows-1250", "utf-8");
  // The options forbid network access and silence libxml2's own messages, so a null document is
  // what signals a malformed page here.
  std::unique_ptr<xmlDoc, XmlDocFree> doc(
      xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  if (!doc) {
    return Status::failure("Strona szablonu " + utf8(pageFile.filename()) +
                           " nie jest poprawnym plikiem XML.");
  }
  std::unique_ptr<xmlXPathContext, XPathContextFree> context(xmlXPathNewContext(doc.get()));
  const std::string query = "//DIV[@wspolne='" + std::string(kindName(kind)) + "']";
  std::unique_ptr<xmlXPathObject, XPathObjectFree> found(
      xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(query.c_str()), context.get()));
  // A null node set means that no DIV carries the marker. That is a normal page without shared
  // fields, so it succeeds with no paths.
  if (!found || found->nodesetval == nullptr) {
    return Status::ok();
  }
  for (int i = 0; i < found->nodesetval->nodeNr; ++i) {
    xmlNode* div = found->nodesetval->nodeTab[i];
    std::unique_ptr<xmlChar, XmlCharFree> wartosc(
        xmlGetProp(div, reinterpret_cast<const xmlChar*>("wartosc")));
    // xmlGetProp gives null when the attribute is missing, otherwise a copy that the caller must
    // free. Values that isFieldPath rejects are left out, so they never reach writeField.
    if (wartosc && isFieldPath(reinterpret_cast<const char*>(wartosc.get()))) {
      paths.emplace_back(reinterpret_cast<const char*>(wartosc.get()));
    }
  }
  return Status::ok();
}

// Shared field paths of each page file, found once per run.
class PageCache {
 public:
  explicit PageCache(SharedKind kind) : kind_(kind) {}

  // A page is parsed when its path is first asked for. A page that fails keeps its empty list in
  // the map, so it is not tried again and its error is recorded once, however many students use
  // it. The returned reference stays valid while further pages are added, because std::map does
  // not move its entries.
  const std::vector<std::string>& paths(const std::filesystem::path& pageFile) {
    const auto [entry, inserted] = pages_.try_emplace(pageFile.native());
    if (inserted) {
      // Counted before the outcome is known, so pages that failed are included.
      ++parsed_;
      if (Status read = sharedPathsOfPage(pageFile, kind_, entry->second); !read) {
        failures_.push_back(read.error());
      }
    }
    return entry->second;
  }

  int parsed() const { return parsed_; }
  const std::vector<std::string>& failures() const { return failures_; }

 private:
  SharedKind kind_;
  std::map<std::filesystem::path::string_type, std::vector<std::string>> pages_;
  std::vector<std::string> failures_;
  int parsed_ = 0;
};

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += (text.empty() ? "" : "\n") + line;
  }
  return text;
}

}  // namespace

std::string_view sharedEditorCaption(SharedKind kind) {
  return kind == SharedKind::Jednostka ? "Edycja danych wspólnych dla jednostki"
                                       : "Edycja danych wspólnych dla klasy";
}

std::vector<SharedRow> sharedEditorRows(const FillingContext& context,
                                        const std::vector<PageFieldInfo>& fields, SharedKind kind,
                                        Rozmowa& rozmowa) {
  std::vector<SharedRow> rows;
  const IniFile ini(valuesFile(context.unit, context.klasa, kind));
  // Walking backwards matters together with the stable sort below: fields with equal descriptions
  // stay in last-field-first order.
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
    if (field->wspolne != kindName(kind)) {
      continue;
    }
    const std::string stored = ini.read(kWspolne, field->wartosc);
    rows.push_back({field->opis, field->wartosc,
                    typographyForSharedEditor(replacedAll(stored, "<BR>", "||"))});
  }
  if (rows.empty()) {
    rozmowa.message(context.sheetMode
                        ? "W aktualnie wyświetlanym wzorze arkusza ocen nie ma danych wspólnych."
                        : "W aktualnie wyświetlanym wzorze świadectwa nie ma danych wspólnych.",
                    std::string(kNoSharedCaption), Icon::Information);
    return rows;
  }
  std::stable_sort(rows.begin(), rows.end(), [](const SharedRow& a, const SharedRow& b) {
    return lessPolish(a.opis, b.opis);
  });
  return rows;
}

std::string sharedCellAfterKey(std::string_view cell) {
  return TConversionFunctions::typedDayMonthToWords(cell);
}

// Line breaks are restored first, then quotes are encoded, then the two forbidden characters go.
// For example, the cell "5||6*" ends as 5, a break tag and 6.
std::string sharedValueFromCell(std::string_view cell) {
  std::string value = replacedAll(cell, "||", "<BR>");
  value = replacedAll(value, "\"", "&quot;");
  value = replacedAll(value, "'", "&apos;");
  return withoutCharacters(value, "^*");
}

// The cells take their stored form before the file is saved, so after a failed save the caller's
// rows hold that form and not the text as typed.
Status confirmSharedRows(const FillingContext& context, SharedKind kind,
                         std::vector<SharedRow>& rows, Rozmowa& rozmowa) {
  IniFile ini(valuesFile(context.unit, context.klasa, kind));
  for (SharedRow& row : rows) {
    row.value = sharedValueFromCell(row.value);
    ini.write(kWspolne, row.path, row.value);
  }
  Status saved = ini.save();
  if (!saved) {
    rozmowa.message(saved.error(), std::string(kWriteCaption), Icon::Error);
  }
  return saved;
}

std::vector<FieldValue> refreshSharedFields(const FillingContext& context, bool pageShown,
                                            const std::vector<PageFieldInfo>& fields,
                                            std::vector<FieldValue> values, Rozmowa& rozmowa) {
  if (!pageShown || !context.editable()) {
    return values;
  }
  // Clearing must come first, as it would wipe freshly pulled values. The two results are kept in
  // separate variables because joining the calls with || would skip the pull whenever something
  // was cleared.
  const bool cleared = clearSharedFields(fields, values);
  const bool filled = pullSharedValues(context, fields, values);
  if (cleared || filled) {
    savePage(context, pageShown, fields, values, SaveMode::WithoutQuestion, rozmowa);
  }
  return values;
}

// Errors do not stop the pass: page, save and commit failures are collected and shown together at
// the end. The failure returned has therefore already been shown to the user.
Status applySharedToAll(std::string_view unit, std::string_view klasa, SharedKind kind,
                        Rozmowa& rozmowa, ApplyStatistics* statistics) {
  // For a unit the klasa argument is ignored and the classes are listed; for a class the list
  // holds just that one.
  const std::vector<std::string> classes = kind == SharedKind::Jednostka
                                               ? TFileFunctions::ListujKlasy(unit)
                                               : std::vector<std::string>{std::string(klasa)};
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindow(std::string(kWait), 1, 0, 0);
  WaitWindowGuard guard(wait);

  ApplyStatistics counted;
  // One cache serves all classes, because students tend to share templates: thirty students on one
  // four-page template cost four parses, not 120.
  PageCache cache(kind);
  std::vector<std::string> saveFailures;
  // Shared by all the saves and committed once after the last class, so a commit failure concerns
  // the run and not a single student.
  DurableBatch batch;
  for (const std::string& className : classes) {
    const std::vector<std::string> students =
        TFileFunctions::ListujUczniow(unit, className, rozmowa);
    if (students.empty()) {
      continue;
    }
    ++counted.classes;
    // Read once per class. For a unit this is the same file each time, since valuesFile then
    // leaves the class out.
    const IniFile values(valuesFile(unit, className, kind));
    wait.SetWaitMessage(std::string(kWaitClass) + className);
    wait.SetWaitMaxima(static_cast<int>(students.size()), 0);
    wait.ResetWaitProgress();
    for (const std::string& student : students) {
      const std::filesystem::path file = TFileFunctions::SciezkaUcznia(unit, className, student);
      TXMLParser document;
      if (document.load(file)) {
        std::vector<std::filesystem::path> pages;
        const std::string wzor = document.certificateTemplate();
        // The lock covers the certificate alone. A locked student with a sheet template still gets
        // the sheet's shared fields and is saved.
        if (!wzor.empty() && !document.locked()) {
          pages = TWzoryFunctions::SciezkiStron(wzor);
        }
        const std::string wzorArkusza = document.sheetTemplate();
        if (!wzorArkusza.empty()) {
          const std::vector<std::filesystem::path> sheetPages =
              TWzoryFunctions::SciezkiStron(wzorArkusza);
          pages.insert(pages.end(), sheetPages.begin(), sheetPages.end());
        }
        // Empty paths must go before the loop, or the cache would report them as unreadable pages;
        // it also makes the later emptiness test mean that there is a real page to fill.
        std::erase_if(pages, [](const std::filesystem::path& page) { return page.empty(); });
        for (const std::filesystem::path& page : pages) {
          // A path found on several pages is written again with the same value, so page order does
          // not affect the result.
          for (const std::string& path : cache.paths(page)) {
            document.writeField(path, values.read(kWspolne, path));
          }
        }
        // A document with no pages to fill is not rewritten.
        if (!pages.empty()) {
          if (const Status saved = document.save(file, batch); saved) {
            ++counted.documentsSaved;
          } else {
            saveFailures.push_back(saved.error());
          }
        }
      }
      // Stepped for skipped students too, so the steps add up to the maximum set for the class.
      wait.StepWaitProgress();
    }
  }
  if (const Status committed = batch.commit(); !committed) {
    saveFailures.push_back(committed.error());
  }
  counted.pageFilesParsed = cache.parsed();
  // Filled in before failures are examined, so the caller gets the counts of an incomplete run as
  // well.
  if (statistics != nullptr) {
    *statistics = counted;
  }
  if (!cache.failures().empty() || !saveFailures.empty()) {
    std::vector<std::string> problems = cache.failures();
    problems.insert(problems.end(), saveFailures.begin(), saveFailures.end());
    const std::string text =
        "Nie wszystkim uczniom przepisano dane wspólne:\n" + joinedLines(problems);
    rozmowa.message(text, std::string(kWriteCaption), Icon::Warning);
    return Status::failure(text);
  }
  return Status::ok();
}

bool confirmEraseClassSharedData(Rozmowa& rozmowa) {
  return rozmowa.ask(std::string(kEraseQuestion), std::string(kEraseCaption), Icon::Question,
                     Buttons::YesNo) == Answer::Yes;
}

// The file is emptied before any student is touched. If that fails, the documents keep their
// values; if it succeeds, the applying pass finds no values and writes blanks.
Status eraseClassSharedData(std::string_view unit, std::string_view klasa, Rozmowa& rozmowa) {
  if (Status erased = eraseSharedValues(classCommonIniPath(unit, klasa)); !erased) {
    rozmowa.message(erased.error(), std::string(kWriteCaption), Icon::Error);
    return erased;
  }
  return applySharedToAll(unit, klasa, SharedKind::Klasa, rozmowa);
}

}  // namespace cenzurka
