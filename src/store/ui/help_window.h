#pragma once

#include <string_view>

class QWidget;

namespace cenzurka {

class Rozmowa;

// Shows a page of pomoc/ under the data root in the program's own help window (one window,
// reused, owned by `owner`'s window); a missing page is reported.
void showHelpPage(QWidget* owner, std::string_view page, Rozmowa& rozmowa);

}  // namespace cenzurka
