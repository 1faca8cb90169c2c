#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filling/filling_context.h"
#include "filling/page_fields.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;
struct RenderedPage;

// Calls into the page script that the filling view makes.
inline constexpr std::string_view kDeselectAllCall = "OdznaczWszystkie(false)";  // before saving
inline constexpr std::string_view kScrollToRightHalfCall = "window.scrollBy(60000,0)";

// Class of the fields the page script never lets the user type into.
inline constexpr std::string_view kNieedytowalny = "nieedytowalny";
inline constexpr std::string_view kPeselId = "pesel_1";

struct ProcessedPage {
  std::vector<PageFieldInfo> fields;  // document order
  // To run in the page window once it has loaded, in this order: the recent values
  // ("WypelnijTabliceRecent(...)") and, for the first page of an A3 certificate, the scroll to
  // its right half.
  std::vector<std::string> scriptCalls;
  // Processing changed fields of the document (the "we" rule, shared values pulled into empty
  // fields) and saved them.
  bool saved = false;
};

// Prepares a rendered page of the filling view before it is shown: the scanned form's background
// is dropped and text can be selected; the hidden gender input "jakaPlec" (which tells the page
// script it is being filled) is added for a selected student; double clicks become clicks;
// read-only fields get the class "nieedytowalny" and no click; the PESEL rule; the "we" rule on
// the two place fields (left-aligned); stored line breaks and non-breaking spaces become real
// ones and the typography of the view is applied; then values are remembered (recent.ini, and
// common.ini where a shared key is still empty), empty shared fields are filled from the unit's
// and class's common.ini, and the recent values are offered. When the "we" rule or the shared
// values changed a field, the document is saved without asking, once, after every field has been
// processed. `pageNumber` is the page of the current template shown. Changes `page.dom` in
// place: show page.dom.serialize(). A failure is shown through `rozmowa` and returned; the page
// can still be shown.
Status processPage(const FillingContext& context, int pageNumber, RenderedPage& page,
                   Rozmowa& rozmowa, ProcessedPage& processed);

// The PESEL rule: on a record sheet an 11-character number is shown with a space after each
// character (the form prints it in boxes); everywhere else every space is removed.
std::string applyPeselRule(std::string_view innerHtml, bool sheetTemplate);

// The display fix-ups of a field's content: stored "<BR>" become real line breaks, stored
// non-breaking spaces real ones, then the view's typography.
std::string fieldHtmlForView(std::string_view innerHtml);

// Fills the empty editable fields shared with the unit or the class (in `values`) from the
// common.ini of the unit or of the class. True when any field became non-empty.
bool pullSharedValues(const FillingContext& context, const std::vector<PageFieldInfo>& fields,
                      std::vector<FieldValue>& values);
// Empties the non-empty editable fields shared with the unit or the class. True when any was
// emptied (the page is then modified).
bool clearSharedFields(const std::vector<PageFieldInfo>& fields, std::vector<FieldValue>& values);

// Values remembered for the fields of this page: for a field not shared, recent.ini always; for
// a shared one, the unit's or class's common.ini only where the key has no value yet. `values`
// are the editable fields' contents; read-only fields keep their processed content. Only when
// the view is editable.
Status rememberValues(const FillingContext& context, const std::vector<PageFieldInfo>& fields,
                      const std::vector<FieldValue>& values);

// "WypelnijTabliceRecent('path','value')" for every value of recent.ini, in file order, with
// both arguments escaped as JavaScript string literals.
std::vector<std::string> recentValueCalls();
std::string recentValueCall(std::string_view fieldPath, std::string_view value);

}  // namespace cenzurka
