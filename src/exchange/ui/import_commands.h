#pragma once

#include <functional>

#include "exchange/ui/class_import_dialog.h"

class QWidget;

namespace cenzurka {

class MainWindowServices;

// The main window's import commands; true when the import ended with its success message.
bool runClassImport(MainWindowServices& services, QWidget* parent,
                    const ImportFileChooser& chooser);
bool runEduImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser);
bool runHermesImport(MainWindowServices& services, QWidget* parent,
                     const ImportFileChooser& chooser);
bool runNaborImport(MainWindowServices& services, QWidget* parent,
                    const ImportFileChooser& chooser);
// After a SOU or QNT import that went through, `endProgram` ends the program, as the import's
// last message says.
bool runSouImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser,
                  const std::function<void()>& endProgram);
bool runQntImport(MainWindowServices& services, QWidget* parent, const ImportFileChooser& chooser,
                  const std::function<void()>& endProgram);

}  // namespace cenzurka
