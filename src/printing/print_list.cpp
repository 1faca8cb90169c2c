/*
 * Expands ticked rows into a flat list of pages, one entry per page of a student document.
 * buildPrintList checks the templates, collects the entries of each row, may regroup them by page
 * and then checks the total. The result holds either a filled list or a problem, never both.
 */
#include "printing/print_list.h"

#include <algorithm>

#include "templates/wzory_functions.h"

namespace cenzurka {

std::optional<PrintProblem> checkTemplatesAssigned(const std::vector<PrintRow>& rows,
                                                   PrintKind kind) {
  // No rows at all counts as nothing missing; buildPrintList catches that case through its empty
  // list.
  const bool missing =
      std::any_of(rows.begin(), rows.end(), [](const PrintRow& row) { return row.wzor.empty(); });
  if (!missing)
    return std::nullopt;
  if (kind == PrintKind::Certificate) {
    return PrintProblem{
        "Nie można wydrukować świadectw zaznaczonym uczniom, ponieważ nie "
        "wszystkim z nich przypisano wzór!",
        "Brak przypisanego wzoru."};
  }
  return PrintProblem{
      "Nie można wydrukować arkuszy ocen zaznaczonym uczniom, ponieważ nie "
      "wszystkim z nich przypisano arkusz!",
      "Brak przypisanego arkusza."};
}

std::vector<TListaDoDruku> rowEntries(const PrintRow& row, PrintKind kind,
                                      const PrintOptions& options) {
  const int a = options.odStrony;
  const int b = options.doStrony;
  std::vector<TListaDoDruku> entries;
  if (b < a)
    return entries;
  const int pages = TWzoryFunctions::LiczbaStronWzoru(row.wzor);
  // The last page goes first because it shares a sheet with page 1: four pages printed as 1 to 4
  // come out as 4, 1, 2, 3. The check on `pages` keeps a template with no pages from producing an
  // entry for page 0.
  if (kind == PrintKind::Sheet && options.a3 && b - a + 1 >= pages && pages > 0) {
    entries.push_back({row.wzor, row.plik, pages, 1});
    for (int page = a; page <= pages - 1; ++page)
      entries.push_back({row.wzor, row.plik, page, 0});
    return entries;
  }
  // The range is cut to the template's length, so pages 1 to 4 of a two-page template give two
  // entries and a range starting beyond it gives none.
  for (int page = a; page <= std::min(b, pages); ++page) {
    entries.push_back({row.wzor, row.plik, page, 0});
  }
  return entries;
}

PrintListResult buildPrintList(const std::vector<PrintRow>& rows, PrintKind kind,
                               const PrintOptions& options) {
  PrintListResult result;
  if (auto problem = checkTemplatesAssigned(rows, kind)) {
    result.problem = std::move(problem);
    return result;
  }
  const int a = options.odStrony;
  const int b = options.doStrony;
  std::vector<TListaDoDruku>& lista = result.lista;
  for (const PrintRow& row : rows) {
    const std::vector<TListaDoDruku> entries = rowEntries(row, kind, options);
    lista.insert(lista.end(), entries.begin(), entries.end());
  }
  // Two students with pages 1 and 2 change from A1, A2, B1, B2 to A1, B1, A2, B2. Within a page
  // the row order is kept, and each entry keeps its flag.
  if (options.drukujWedlugStron) {
    std::vector<TListaDoDruku> byPages;
    for (int page = a; page <= b; ++page) {
      std::copy_if(lista.begin(), lista.end(), std::back_inserter(byPages),
                   [page](const TListaDoDruku& entry) { return entry.strona == page; });
    }
    lista = std::move(byPages);
  }
  if (lista.empty()) {
    result.problem = PrintProblem{
        "Należy zaznaczyć przynajmniej jednego ucznia do wydruku. Być może zaznaczono zakres "
        "stron do wydruku niemożliwy do wydrukowania dla zaznaczonych uczniów.",
        "Nie wybrano uczniów lub błędny zakres stron."};
  } else if (static_cast<int>(lista.size()) > kMaxPrintEntries) {
    result.problem = PrintProblem{"Zaznaczono zbyt wielu uczniów do jednorazowego wydruku",
                                  "Zbyt wielu uczniów."};
  }
  if (result.problem)
    lista.clear();
  return result;
}

}  // namespace cenzurka
