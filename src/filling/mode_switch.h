#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "filling/term_transfer.h"

namespace cenzurka {

class Rozmowa;

// The student row a switch between certificate and sheet starts from.
struct SwitchRow {
  std::filesystem::path studentFile;
  bool locked = false;
  std::string certificateTemplate;  // `wzor`
  std::string sheetTemplate;        // `wzorArkusza`
};

// The row of a student file; a file that cannot be read gives no templates.
SwitchRow readSwitchRow(const std::filesystem::path& studentFile);

enum class SwitchStart {
  Stop,                   // a template is missing: the message was shown
  SwitchWithoutTransfer,  // the other mode has a template but this one none
  Continue,               // leave the page, then planTransfer
};

// Steps before the page is left: the other mode's template must exist.
SwitchStart startModeSwitch(const SwitchRow& row, bool sheetMode, Rozmowa& rozmowa);

// What follows once the page has been left.
struct TransferPlan {
  bool offerTransfer = false;  // false: switch without transfer
  // The question of TFoKomunikatImpOceny (caption "Pytanie", "&Tak"/"&Nie"); on "&Tak" open
  // TFoWyborSemRoku with the two labels and the direction; cancelled: stop without switching.
  std::string question;
  std::string secondLabel;
  TransferDirection direction = TransferDirection::CertificateToSheet;
};

inline constexpr std::string_view kKomunikatImpOcenyCaption = "Pytanie";

// A sheet template that does not fit the certificate (swiadparam.ini) shows "Nie można przepisać
// ocen ucznia ..." and switches without transfer; sheet to certificate is offered only when the
// sheet holds data and the certificate is not locked; certificate to sheet always, asking about
// grades or only subject names.
TransferPlan planTransfer(const SwitchRow& row, bool sheetMode, Rozmowa& rozmowa);

// A transfer made without switching (the command line): the checks of a switch from the mode
// the grades leave, with its messages, and the transfer needs both templates. False when a
// check failed; nothing is written then.
bool transferAllowed(const SwitchRow& row, TransferDirection direction, Rozmowa& rozmowa);

// Whether the certificate holds grades (`ocena1`..`ocena40`, religion, behaviour or a descriptive
// field) and whether any sheet column does.
bool certificateHoldsGrades(const std::filesystem::path& studentFile);
bool sheetHoldsData(const std::filesystem::path& studentFile);

}  // namespace cenzurka
