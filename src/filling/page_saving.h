#pragma once

#include <string_view>
#include <vector>

#include "filling/filling_context.h"
#include "filling/page_fields.h"

namespace cenzurka {

class Rozmowa;
class TXMLParser;

// How a save was started. After the question ("&Zapisz", leaving a page) quotes become "&quot;"
// and "&apos;" and the markers "^" and "*" are removed; without it values are written as given.
enum class SaveMode {
  AskFirst,
  // Closing the program: the question also offers "Anuluj", which keeps the program open.
  AskFirstOrStay,
  // The program ends without a chance to ask (the desktop session ends, a termination signal):
  // written as after the answer Yes.
  AsAnsweredYes,
  WithoutQuestion
};

enum class SaveOutcome {
  Saved,
  Declined,      // the user answered No
  Stayed,        // the user answered "Anuluj" to the closing question
  NothingShown,  // no page shown: nothing to save
  Failed,        // shown through the conversation port
};

inline constexpr std::string_view kSaveQuestion = "Czy chcesz zapisać bieżące zmiany?";
inline constexpr std::string_view kSaveQuestionCaption = "Czy zapisać zmiany";

// Writes the page back into the student document: every editable field of `fields` whose value is
// in `values` (matched by id), last to first, through TXMLParser; the automatic promotion (unit
// flag AutoPromocja, certificate template not descriptive, certificate not locked); saves the
// file and remembers the values. With AskFirst (AskFirstOrStay), asks "Czy chcesz zapisać bieżące
// zmiany?" first with Tak/Nie (Tak/Nie/Anuluj).
// A locked certificate shown in certificate mode writes no field. `pageShown` false (no page, or
// the browser on "about:blank") does nothing.
SaveOutcome savePage(const FillingContext& context, bool pageShown,
                     const std::vector<PageFieldInfo>& fields,
                     const std::vector<FieldValue>& values, SaveMode mode, Rozmowa& rozmowa);

// Leaving a page (another student, page, class or unit, a mode switch, a bulk run, closing the
// view) saves with the question when it is shown, modified and the view is editable.
bool saveNeededOnLeave(const FillingContext& context, bool pageShown, bool modified);

// A value as written after the question: quotes as entity texts, "^" and "*" removed.
std::string valueAfterQuestion(std::string_view html);

// The promotion evidence of one saved field: a failing grade outside religion, or "nie" in the
// promotion ending; grade paths of the gradebook ("_ocena", "ocena_") do not count.
bool failsPromotion(std::string_view fieldPath, std::string_view value);

// Sets the promotion endings ("-"/"ę" promoted, "nie"/"i" not) when the unit promotes
// automatically, the document has a certificate template that is not descriptive and the
// certificate is not locked. True when it wrote them.
bool applyAutomaticPromotion(TXMLParser& document, std::string_view unit, bool failed);

}  // namespace cenzurka
