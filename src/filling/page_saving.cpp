/*
 * Writes a page's values into the student's XML file and works out the promotion endings from the
 * grades. savePage loads the file afresh each time and replaces only the fields of this page, so
 * the content of other pages stays. Promotion is set after the fields are written, because
 * certificateFails reads the grades from the document in memory. The file changes only at the
 * final save, so an earlier return leaves it as it was.
 */
#include "filling/page_saving.h"

#include <array>

#include "filling/page_processing.h"
#include "filling/text_edits.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

constexpr std::string_view kWriteCaption = "Zapis pliku";

// Grade words that fail a student. The browser gave the feminine form with "ą" as a character
// reference; ours gives the letter itself.
constexpr std::array<std::string_view, 5> kFailingValues = {"niedostateczny", "niedostateczn&#261;",
                                                            "niedostateczną", "nieklasyfikowana",
                                                            "nieklasyfikowany"};

const FieldValue* valueOf(const std::vector<FieldValue>& values, const PageFieldInfo& field) {
  for (const FieldValue& value : values) {
    if (value.id == field.id) {
      return &value;
    }
  }
  return nullptr;
}

// The certificate's own grades decide, whichever page was saved: a page without grades must not
// promote a student whose grades on another page fail.
bool certificateFails(const TXMLParser& document) {
  xmlNode* uczen = TXMLParser::childByName(document.root(), "uczen");
  xmlNode* oceny = TXMLParser::childByName(uczen, "oceny");
  if (oceny == nullptr) {
    return false;
  }
  for (xmlNode* child = oceny->children; child != nullptr; child = child->next) {
    // Text nodes, such as the white space between elements, carry no grade.
    if (child->type != XML_ELEMENT_NODE) {
      continue;
    }
    // The name is joined to the same prefix a page field would have, so failsPromotion can apply
    // its path tests to both.
    const std::string path =
        std::string(pola::kOceny) + "/" + reinterpret_cast<const char*>(child->name);
    if (failsPromotion(path, TXMLParser::textOfElement(child))) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool saveNeededOnLeave(const FillingContext& context, bool pageShown, bool modified) {
  return pageShown && modified && context.editable();
}

// Example: "a"* becomes &quot;a&quot;, with the marker gone.
std::string valueAfterQuestion(std::string_view html) {
  std::string value = replacedAll(html, "\"", "&quot;");
  value = replacedAll(value, "'", "&apos;");
  return withoutCharacters(value, "^*");
}

bool failsPromotion(std::string_view fieldPath, std::string_view value) {
  // This test comes first because it overrides the rest: a path with "_ocena" returns false even
  // for "niedostateczny".
  if (fieldPath.find("_ocena") != std::string_view::npos ||
      fieldPath.find("ocena_") != std::string_view::npos) {
    return false;
  }
  if (fieldPath.find("kreskalubnie") != std::string_view::npos && value == "nie") {
    return true;
  }
  if (fieldPath.find("religia") != std::string_view::npos) {
    return false;
  }
  // The whole value must match, so a failing word with other text around it does not count.
  for (const std::string_view failing : kFailingValues) {
    if (value == failing) {
      return true;
    }
  }
  return false;
}

bool applyAutomaticPromotion(TXMLParser& document, std::string_view unit, bool failed) {
  const std::string wzor = document.certificateTemplate();
  if (wzor.empty() || document.locked() || !TFileFunctions::AutoPromocjaJednostki(unit) ||
      TWzoryFunctions::CzyOpisowyWzoru(wzor)) {
    return false;
  }
  // Both endings are written for a promoted student too, so a "nie" left from an earlier save
  // gives way to "-".
  document.writeField(pola::kKreskalubnie, failed ? "nie" : "-");
  document.writeField(pola::kIlube, failed ? "i" : "ę");
  return true;
}

SaveOutcome savePage(const FillingContext& context, bool pageShown,
                     const std::vector<PageFieldInfo>& fields,
                     const std::vector<FieldValue>& values, SaveMode mode, Rozmowa& rozmowa) {
  if (!pageShown || !context.hasStudent()) {
    return SaveOutcome::NothingShown;
  }
  // The other two modes go straight to writing.
  if (mode == SaveMode::AskFirst || mode == SaveMode::AskFirstOrStay) {
    const Answer answer =
        rozmowa.ask(std::string(kSaveQuestion), std::string(kSaveQuestionCaption), Icon::Question,
                    mode == SaveMode::AskFirst ? Buttons::YesNo : Buttons::YesNoCancel);
    // Tested before the check for Yes, which would otherwise turn a cancelled close into Declined.
    if (answer == Answer::Cancel) {
      return SaveOutcome::Stayed;
    }
    if (answer != Answer::Yes) {
      return SaveOutcome::Declined;
    }
  }
  TXMLParser document;
  if (!document.load(context.studentFile)) {
    rozmowa.message("Nie można odczytać pliku ucznia " + utf8(context.studentFile.filename()) +
                        ". Zmian nie zapisano.",
                    std::string(kWriteCaption), Icon::Error);
    return SaveOutcome::Failed;
  }
  bool pageFails = false;
  if (context.editable()) {
    // Going backwards, when two fields share a path the first one on the page is written last, and
    // its value stays.
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
      if (field->readOnly || !field->isData() || !isFieldPath(field->wartosc)) {
        continue;
      }
      const FieldValue* value = valueOf(values, *field);
      if (value == nullptr) {
        continue;
      }
      std::string html = storedFieldHtml(value->innerHtml);
      // AsAnsweredYes passes here as well, so its quotes and markers are treated as after the
      // question.
      if (mode != SaveMode::WithoutQuestion) {
        html = valueAfterQuestion(html);
      }
      document.writeField(field->wartosc, html);
      // Only a "nie" in the promotion ending counts as evidence from the page. Without this the
      // user's own "nie" could be replaced by "-" below when no grade fails.
      if (field->wartosc.find("kreskalubnie") != std::string::npos &&
          failsPromotion(field->wartosc, html)) {
        pageFails = true;
      }
    }
  }
  applyAutomaticPromotion(document, context.unit, pageFails || certificateFails(document));
  if (const Status saved = document.save(context.studentFile); !saved) {
    rozmowa.message(saved.error(), std::string(kWriteCaption), Icon::Error);
    return SaveOutcome::Failed;
  }
  // The document is already on disk, so a failure to remember values is shown but the outcome
  // remains Saved.
  if (const Status remembered = rememberValues(context, fields, values); !remembered) {
    rozmowa.message(remembered.error(), std::string(kWriteCaption), Icon::Error);
  }
  return SaveOutcome::Saved;
}

}  // namespace cenzurka
