/*
 * Writes one template name into the files of the ticked rows and counts how each file ended. The
 * main function passes each ticked row to a helper that loads the document, sets the template and
 * saves it through a shared batch, which is committed once after the last row. Failures are
 * collected as text and shown in a single message at the end.
 */
#include "registry/bulk_assignment.h"

#include "store/durable_batch.h"
#include "store/rozmowa.h"
#include "store/paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace {

enum class Written { Yes, Locked, Failed };

Written writeTemplate(const std::filesystem::path& file, BulkTemplate kind,
                      std::string_view templateName, DurableBatch& batch) {
  TXMLParser document;
  if (!document.load(file)) {
    return Written::Failed;
  }
  // The lock is checked for certificate templates only; a sheet template is written into a locked
  // document too.
  if (kind == BulkTemplate::Certificate) {
    if (document.locked()) {
      return Written::Locked;
    }
    document.setCertificateTemplate(templateName);
  } else {
    document.setSheetTemplate(templateName);
  }
  return document.save(file, batch) ? Written::Yes : Written::Failed;
}

}  // namespace

BulkAssignmentResult assignBulk(const std::vector<StudentRow>& rows, BulkTemplate kind,
                                std::string_view templateName, Rozmowa& rozmowa) {
  BulkAssignmentResult result;
  if (templateName.empty()) {
    return result;
  }
  std::string failedNames;
  {
    // The block ends before the message below, so the wait window is closed and the batch
    // destroyed by the time the user has to answer.
    DurableBatch batch;
    WaitWindow& wait = rozmowa.waitWindow();
    wait.ShowWaitWindow("Proszę czekać", 1, static_cast<int>(rows.size()) - 1, 0);
    const WaitWindowGuard closeWait(wait);
    for (const StudentRow& row : rows) {
      // Stepped before the tick check, so unticked rows advance the progress too.
      wait.StepWaitProgress();
      if (!row.zaznaczony) {
        continue;
      }
      switch (writeTemplate(row.file, kind, templateName, batch)) {
        case Written::Yes:
          ++result.written;
          break;
        case Written::Locked:
          ++result.skippedLocked;
          break;
        case Written::Failed:
          ++result.failed;
          failedNames += "\n" + row.klasa + ": " + row.nazwiskoImie;
          break;
      }
    }
    // A failed commit adds one to the failures, however many files the batch held, and its error
    // text joins the list of names.
    if (const Status committed = batch.commit(); !committed) {
      ++result.failed;
      failedNames += "\n" + committed.error();
    }
  }
  if (result.failed > 0) {
    rozmowa.message("Nie udało się zapisać wzoru w plikach uczniów:" + failedNames,
                    "Błąd dostępu do pliku", Icon::Warning);
  }
  return result;
}

}  // namespace cenzurka
