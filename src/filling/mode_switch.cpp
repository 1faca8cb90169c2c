/*
 * Decides whether the view may switch between certificate and sheet, and whether grades can be
 * carried over. A switch reads the row with readSwitchRow, calls startModeSwitch before the page
 * is left and planTransfer afterwards; transferAllowed makes the checks without a view.
 * Throughout, sheetMode is the mode being left, not the one being entered. The student file is
 * only read here, and refusals are explained by messages.
 */
#include "filling/mode_switch.h"

#include <algorithm>
#include <string>
#include <vector>

#include "filling/grade_content.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "templates/swiadparam.h"

namespace cenzurka {

namespace {

constexpr int kSheetColumns = 12;

void tellNoSheetTemplate(Rozmowa& rozmowa) {
  rozmowa.message("Uczeń nie ma przypisanego wzoru arkusza.", "Brak wzoru arkusza.",
                  Icon::Information);
}

void tellNoCertificateTemplate(Rozmowa& rozmowa) {
  rozmowa.message("Uczeń nie ma przypisanego wzoru świadectwa.", "Brak wzoru świadectwa.",
                  Icon::Information);
}

// Grades move only between a certificate and a sheet that swiadparam.ini lists for it.
bool sheetFitsCertificate(const SwitchRow& row, bool sheetMode, Rozmowa& rozmowa) {
  const std::vector<std::string> fitting = sheetsFittingCertificate(row.certificateTemplate);
  if (std::find(fitting.begin(), fitting.end(), row.sheetTemplate) != fitting.end()) {
    return true;
  }
  rozmowa.message(sheetMode ? "Nie można przepisać ocen ucznia na świadectwo, ponieważ wybrano "
                              "typ arkusza niezgodny ze wzorem świadectwa."
                            : "Nie można przepisać ocen ucznia na arkusz, ponieważ wybrano typ "
                              "arkusza niezgodny ze wzorem świadectwa.",
                  "Przypisano nieodpowiedni typ arkusza", Icon::Information);
  return false;
}

}  // namespace

// The row is a snapshot: later changes to the file do not reach its templates or lock.
SwitchRow readSwitchRow(const std::filesystem::path& studentFile) {
  TXMLParser document;
  if (!document.load(studentFile)) {
    return {studentFile, false, {}, {}};
  }
  return {studentFile, document.locked(), document.certificateTemplate(), document.sheetTemplate()};
}

bool certificateHoldsGrades(const std::filesystem::path& studentFile) {
  TXMLParser document;
  return document.load(studentFile) && holdsGrades(document, std::string(pola::kOceny) + "/");
}

bool sheetHoldsData(const std::filesystem::path& studentFile) {
  TXMLParser document;
  if (!document.load(studentFile)) {
    return false;
  }
  for (int column = 1; column <= kSheetColumns; ++column) {
    // The empty field name gives the path of the column itself, which holdsGrades completes with
    // each field name.
    if (holdsGrades(document, pola::sheetColumn(column, ""))) {
      return true;
    }
  }
  return false;
}

// The target's template decides whether to stop, the present one whether to transfer. Leaving the
// certificate with only a sheet template gives SwitchWithoutTransfer; with only a certificate
// template it gives Stop.
SwitchStart startModeSwitch(const SwitchRow& row, bool sheetMode, Rozmowa& rozmowa) {
  if (row.studentFile.empty()) {
    return SwitchStart::Stop;
  }
  if (!sheetMode) {
    if (row.sheetTemplate.empty()) {
      tellNoSheetTemplate(rozmowa);
      return SwitchStart::Stop;
    }
    return row.certificateTemplate.empty() ? SwitchStart::SwitchWithoutTransfer
                                           : SwitchStart::Continue;
  }
  if (row.certificateTemplate.empty()) {
    tellNoCertificateTemplate(rozmowa);
    return SwitchStart::Stop;
  }
  return row.sheetTemplate.empty() ? SwitchStart::SwitchWithoutTransfer : SwitchStart::Continue;
}

TransferPlan planTransfer(const SwitchRow& row, bool sheetMode, Rozmowa& rozmowa) {
  TransferPlan plan;
  if (!sheetFitsCertificate(row, sheetMode, rozmowa)) {
    return plan;
  }
  if (sheetMode) {
    // The lock comes from the row but the sheet is read from the file now, so entries saved while
    // leaving the page count.
    if (row.locked || !sheetHoldsData(row.studentFile)) {
      return plan;
    }
    plan.offerTransfer = true;
    plan.question = "Czy przepisać dane i oceny ucznia na świadectwo?";
    plan.secondLabel = kTermSecondLabelFrom;
    plan.direction = TransferDirection::SheetToCertificate;
    return plan;
  }
  // The lock is not tested in this direction, because the record sheet stays editable on a
  // finished certificate.
  plan.offerTransfer = true;
  plan.question = certificateHoldsGrades(row.studentFile)
                      ? "Czy przepisać dane i oceny ze świadectwa na arkusz?"
                      : "Czy przepisać nazwy przedmiotów ze świadectwa na arkusz?";
  plan.secondLabel = kTermSecondLabelTo;
  plan.direction = TransferDirection::CertificateToSheet;
  return plan;
}

bool transferAllowed(const SwitchRow& row, TransferDirection direction, Rozmowa& rozmowa) {
  // Grades leaving the sheet correspond to a switch made while the sheet is shown, so this value
  // stands for sheetMode in both checks.
  const bool fromSheet = direction == TransferDirection::SheetToCertificate;
  switch (startModeSwitch(row, fromSheet, rozmowa)) {
    case SwitchStart::Stop:
      return false;
    case SwitchStart::SwitchWithoutTransfer:
      // The view only switches here; a transfer has no side to take the grades from or to.
      if (fromSheet) {
        // startModeSwitch shows no message for this outcome, so it is given here. The missing
        // template is on the side the grades leave, as the target's was already found.
        tellNoSheetTemplate(rozmowa);
      } else {
        tellNoCertificateTemplate(rozmowa);
      }
      return false;
    case SwitchStart::Continue:
      break;
  }
  return sheetFitsCertificate(row, fromSheet, rozmowa);
}

}  // namespace cenzurka
