#pragma once

#include "exchange/ui/class_import_dialog.h"

class QWidget;

namespace cenzurka {

class MainWindowServices;

// The main window's database imports, each a wizard over its own TDMImport; `chooser` is the
// browse button's file dialog. True when the import ran (the main window then reloads or, after
// the gradebook, asks for a restart).
bool runImportCenzurka5(MainWindowServices& services, QWidget* parent,
                        const ImportFileChooser& chooser);
bool runImportDziennik(MainWindowServices& services, QWidget* parent,
                       const ImportFileChooser& chooser);
bool runImportSekret(MainWindowServices& services, QWidget* parent,
                     const ImportFileChooser& chooser);

}  // namespace cenzurka
