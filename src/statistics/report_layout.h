#pragma once

#include <filesystem>
#include <string>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;
class TAbsReport;

// wydruki/<layout> under the data root.
std::filesystem::path reportLayoutPath(const std::string& layoutFile);

struct ReportPage {
  Status status = Status::ok();
  bool brakUkladu = false;  // the layout file is missing; `html` is an empty page
  std::string html;
};

// The report as an HTML document made by its layout. A missing layout is told to the user
// ("Brak pliku wydruku. ...") and gives an empty page; a layout that does not work gives a
// failure with the reason.
ReportPage renderReport(const TAbsReport& report, Rozmowa& rozmowa);

}  // namespace cenzurka
