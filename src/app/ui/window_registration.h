#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace cenzurka {

class MainWindowServices;
class TAbsFrame;

// Work areas the navigation commands switch to.
enum class FrameKind {
  Jednostki,      // Tfrmjednostki, ActJednostki
  Klasy,          // TFrmKlasy, ActKlasy
  Uczniowie,      // TFrmUczniowie, ActUczniowie
  Wypelnianie,    // TFrmWypelnianie, ActWypelnianie
  Wydruki,        // TFrmWydruki, ActWydruki
  Zestawienia,    // TFrmZestawienia, ActZestawienia
  Projektowanie,  // TFrmProjektowanie, ActProjektowanie
};

// Commands of the main window that open a dialog or run an operation; named as their commands.
enum class DialogCommand {
  Odmiana,            // ActOdmiana: TFoPodajOdmianeHurt
  Archiwizacja,       // ActArchiwizacja: backup and restore
  ImportDyskietka,    // ActImportDyskietka: class import; OK -> AfterImport
  EksportDyskietka,   // ActEksportDyskietka: export precondition first; OK -> RefreshCurrentFrame
  EksportSOU,         // ActEksportSOU: as EksportDyskietka, SOU mode
  EksportEdu,         // ActEksportEdu: as EksportDyskietka, EDU mode
  ImportSOU,          // ActImportSOU: then AfterImport
  ImportHermes,       // ActImportHermes: then AfterImport
  ImportEdu,          // ActImportEdu: then AfterImport
  ImportQNT,          // actImportQNT: then AfterImport
  ImportNabor,        // actImportNabor: then AfterImport
  ImportRuvadurovuv,  // ActImportRuvadurovuv: OK -> AfterImport
  ImportCenzurka5,    // ActImportCenzurka5: OK -> AfterImport
  ImportDziennik,     // actImportDziennik: OK -> restart message, the program ends
  PobierzWzory,       // ActPobierzWzory: template download
  Promocja,           // ActPromocja: promotion precondition first; then RefreshCurrentFrame
  ZmienHaslo,         // ActZmienHaslo: TFoZmienHaslo
  SerwerWzorow,       // ActSerwerWzorow: TFoUstawieniaPobierania, the template download server
};

// Makes a new work area; the main window takes it over and puts it into its client panel. A
// work area that cannot be made throws; the client panel then stays empty.
using FrameFactory = std::function<std::unique_ptr<TAbsFrame>(MainWindowServices&)>;

// Runs a command's dialog (modal over `parent`) or operation; true when it ended with OK. What
// the main window does before (preconditions) and after (reload, switch) is its own business.
using DialogRunner = std::function<bool(MainWindowServices&, QWidget* parent)>;

}  // namespace cenzurka
