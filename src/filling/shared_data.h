#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "filling/filling_context.h"
#include "filling/page_fields.h"
#include "store/status.h"

namespace cenzurka {

class Rozmowa;

enum class SharedKind { Jednostka, Klasa };

// Caption of the editor: "Edycja danych wspólnych dla jednostki" / "... dla klasy".
std::string_view sharedEditorCaption(SharedKind kind);

// One row of the shared-data editor.
struct SharedRow {
  std::string opis;   // "Nazwa pola"
  std::string path;   // hidden
  std::string value;  // "Wartość", one line: line breaks as "||"
};

// The editor's rows for `kind`: one per field of the shown page shared that way (last field
// first), sorted by description, each with its value from the unit's or class's common.ini in
// the editor's form ("||" for line breaks, the editor's typography). None: shows "W aktualnie
// wyświetlanym wzorze ... nie ma danych wspólnych." and gives an empty list.
std::vector<SharedRow> sharedEditorRows(const FillingContext& context,
                                        const std::vector<PageFieldInfo>& fields, SharedKind kind,
                                        Rozmowa& rozmowa);

// A value cell after each key: a typed day and month ("12 05", "5 03") turned into words.
std::string sharedCellAfterKey(std::string_view cell);

// The stored form of a cell: "||" back to "<BR>", quotes as "&quot;" and "&apos;", "^" and "*"
// removed.
std::string sharedValueFromCell(std::string_view cell);

// "&Zatwierdź" (and the first half of "&Zatwierdź i zastosuj dla wszystkich uczniów"): each row's
// value in its stored form goes back into its cell and into common.ini; common.ini that cannot be
// written fails the whole confirmation (shown through `rozmowa`); the editor then stays open.
Status confirmSharedRows(const FillingContext& context, SharedKind kind,
                         std::vector<SharedRow>& rows, Rozmowa& rozmowa);

// After "&Zatwierdź" alone: the shown page's shared fields are emptied and filled again from both
// common.ini files, and the shown student is saved without asking when a field changed. Gives the
// new values of the editable fields, for the frame to put into the page.
std::vector<FieldValue> refreshSharedFields(const FillingContext& context, bool pageShown,
                                            const std::vector<PageFieldInfo>& fields,
                                            std::vector<FieldValue> values, Rozmowa& rozmowa);

struct ApplyStatistics {
  int classes = 0;
  int documentsSaved = 0;
  int pageFilesParsed = 0;  // each page file at most once per run
};

// Applies the shared values to every student of the class (Klasa) or of every class of the unit
// (Jednostka), behind the wait window: each document's shared fields on all pages of its
// certificate template (unless the certificate is locked) and of its sheet template get the
// value from the unit's common.ini (Jednostka) or from that class's common.ini (Klasa); a key
// missing there writes empty text. The frame leaves the page and blanks the view before, and shows
// the current student again after.
Status applySharedToAll(std::string_view unit, std::string_view klasa, SharedKind kind,
                        Rozmowa& rozmowa, ApplyStatistics* statistics = nullptr);

inline constexpr std::string_view kEraseQuestion =
    "Czy chcesz wymazać wszystkie wspólne dane klasy?";
inline constexpr std::string_view kEraseCaption = "Wymaż wspólne dane";

// "Wymaż wspólne dane": the question. On Yes the frame leaves the page, then calls
// eraseClassSharedData and shows the student again.
bool confirmEraseClassSharedData(Rozmowa& rozmowa);
// Erases the class's shared values and applies the (now empty) values to all its students.
Status eraseClassSharedData(std::string_view unit, std::string_view klasa, Rozmowa& rozmowa);

}  // namespace cenzurka
