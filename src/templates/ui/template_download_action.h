#pragma once

class QWidget;

namespace cenzurka {

class MainWindowServices;

// ActPobierzWzory: the template download with the main window closed to input meanwhile and the
// busy cursor; the wait window's "Anuluj" stays usable. Always true: the main window then shows
// the units.
bool runTemplateDownload(MainWindowServices& services, QWidget* parent);

}  // namespace cenzurka
