#pragma once

namespace cenzurka {

class TMainForm;

// Plugs every work area and dialog of the program into the main window's commands (see
// TMainForm::registerFrame and registerDialog). A command not registered here stays disabled.
void registerProgramWindows(TMainForm& form);

}  // namespace cenzurka
