/*
 * Joins the pages of many student documents into one HTML file for printing. buildPrintDocument
 * checks the rows, drives the wait window and shows messages; writePrintDocument walks the print
 * list and entryBody binds, renders and corrects a single page. The slot counter and the batch of
 * bindings live for the whole list. Since the counter carries the position on paper from one entry
 * to the next, entries have to be handled in list order.
 */
#include "printing/print_job.h"

#include <libxml/tree.h>

#include <system_error>

#include "printing/field_corrections.h"
#include "printing/print_layout.h"
#include "store/atomic_file.h"
#include "store/durable_batch.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "templates/page_renderer.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

// The charset named here has to agree with the utf8ToCp1250 conversion done on writing. The script
// path climbs three folders from the document to the data root, so it depends on the depth of
// printDocumentPath.
const char* const kPrintDocumentHead =
    "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
    "charset=windows-1250\"></META><SCRIPT language=\"JavaScript\" "
    "src=\"../../../szablony/funkcjeWlasciwosci.js\"></SCRIPT></HEAD><BODY marginheight=\"0\" "
    "marginwidth=\"0\" topmargin=\"0\" leftmargin=\"0\">";
const char* const kPrintDocumentTail = "</BODY></HTML>";

std::filesystem::path printDocumentPath() {
  return underDataRoot("projektowanie/projektowanie/projektowanie/wydruk.html");
}

namespace {

// Bound, rendered and corrected: the BODY of one entry as it goes into the print document.
Status entryBody(const std::vector<TListaDoDruku>& lista, std::size_t index,
                 const PrintJobSettings& settings, PageRenderer& renderer, SlotCounter& slots,
                 DurableBatch& bindings, std::string& body) {
  const TListaDoDruku& entry = lista[index];
  std::string bound;
  if (!TFileFunctions::PodepnijStrone(entry.plik, entry.wzor, entry.strona, bindings, bound)) {
    return Status::failure("Nie można podpiąć strony " + std::to_string(entry.strona) + " wzoru „" +
                           entry.wzor + "” do pliku " + utf8(entry.plik) + ".");
  }
  RenderedPage page;
  if (Status rendered = renderer.render(entry.plik, bound, page); !rendered)
    return rendered;

  FieldCorrectionContext context;
  context.options = settings.options;
  context.font = settings.font;
  context.column = settings.column;
  context.kind = settings.kind;
  context.sheetTemplate = TWzoryFunctions::CzyArkuszWzoru(entry.wzor);
  context.layout = choosePrintLayout(
      settings.options, TWzoryFunctions::FormatWzoru(entry.wzor), settings.kind, entry.parowanie,
      TWzoryFunctions::CzyStronaZKodemDruku(entry.wzor, entry.strona));
  // The first entry counts as its own predecessor and the last as its own successor. For files A,
  // A, B the second entry has fileChanged false and previousIsNext false, and the third has
  // fileChanged true. A list of one entry gets fileChanged false and previousIsNext true.
  const std::filesystem::path& previous = index == 0 ? lista[0].plik : lista[index - 1].plik;
  const std::filesystem::path& next = index + 1 < lista.size() ? lista[index + 1].plik : entry.plik;
  context.place.index = static_cast<int>(index);
  context.place.page = entry.strona;
  context.place.fileChanged = entry.plik != previous;
  context.place.previousIsNext = previous == next;
  // Taken from the options and not from the template: a two-page template printed with pages 1 to
  // 4 still has a range of 4.
  context.place.range = settings.options.doStrony - settings.options.odStrony + 1;

  // begin may step to a new slot before the fields are moved, and end steps on after them, so the
  // correction must stay between the two calls.
  slots.begin(context.layout, context.place);
  if (Status corrected = correctFields(page.dom, context, slots); !corrected)
    return corrected;
  slots.end(context.layout, context.place);
  xmlNode* bodyElement = page.dom.body();
  // A page without a BODY adds nothing to the document, though its slot has already been counted.
  body = bodyElement != nullptr ? HtmlDocument::innerHtml(bodyElement) : std::string();
  return Status::ok();
}

}  // namespace

Status writePrintDocument(const std::vector<TListaDoDruku>& lista, const PrintJobSettings& settings,
                          WaitWindow& wait) {
  const std::filesystem::path target = printDocumentPath();
  std::error_code error;
  std::filesystem::remove(target, error);
  std::filesystem::create_directories(target.parent_path(), error);

  PageRenderer renderer;
  SlotCounter slots(paperSize(settings.options));
  // Each file keeps the last page it was bound to, as after binding it page by page.
  DurableBatch bindings;
  std::string document = kPrintDocumentHead;
  for (std::size_t index = 0; index < lista.size(); ++index) {
    std::string body;
    if (Status made = entryBody(lista, index, settings, renderer, slots, bindings, body); !made) {
      // Bindings of the entries done so far are still committed. The commit's own result is
      // dropped so that the first error is the one reported.
      static_cast<void>(bindings.commit());
      return made;
    }
    document += body;
    wait.StepWaitProgress();
  }
  // Committed before the document is written, so a failed commit ends the job without a print
  // document.
  if (Status bound = bindings.commit(); !bound) {
    return bound;
  }
  document += kPrintDocumentTail;
  if (Status written = writeFileAtomically(target, utf8ToCp1250(document)); !written) {
    return written;
  }
  return Status::ok();
}

bool buildPrintDocument(const std::vector<PrintRow>& rows, const PrintJobSettings& settings,
                        Rozmowa& rozmowa) {
  // Runs before the old document is removed, so a row without a template stops the job with the
  // earlier file still in place.
  if (auto problem = checkTemplatesAssigned(rows, settings.kind)) {
    rozmowa.message(problem->text, problem->caption, Icon::Warning);
    return false;
  }
  WaitWindow& wait = rozmowa.waitWindow();
  Status made = Status::ok();
  {
    // The inner block ends the guard before the error message below appears. The early returns
    // inside it close the window by hand, because their messages come up while the guard is still
    // in scope.
    WaitWindowGuard guard(wait);
    wait.ShowWaitWindow("Przygotowywanie wydruku", 1, 0, 0);
    std::error_code error;
    std::filesystem::remove(printDocumentPath(), error);
    if (Status setup = TFileFunctions::UstawStronyIE("0"); !setup) {
      wait.CloseWaitWindow();
      rozmowa.message(setup.error(), "Błąd tworzenia wydruku", Icon::Error);
      return false;
    }
    PrintListResult list = buildPrintList(rows, settings.kind, settings.options);
    if (list.problem) {
      wait.CloseWaitWindow();
      rozmowa.message(list.problem->text, list.problem->caption, Icon::Warning);
      return false;
    }
    // One unit per entry, matching the single progress step writePrintDocument makes for each.
    wait.SetWaitMaxima(static_cast<int>(list.lista.size()), 0);
    wait.ResetWaitProgress();
    made = writePrintDocument(list.lista, settings, wait);
  }
  if (!made) {
    rozmowa.message(made.error(), "Błąd tworzenia wydruku", Icon::Error);
    return false;
  }
  return true;
}

}  // namespace cenzurka
