#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/database_import.h"
#include "exchange/edu_import.h"
#include "filling/declension.h"

namespace cenzurka {

class Rozmowa;
class WyborJednostki;

// The database that the gradebook and the school-office applications share, and what both of
// their imports do with it.
enum class ImportKrv { Dziennik, Sekretariat };

inline constexpr std::string_view kDziennik2Caption = "Import danych i ocen z Dziennika KRV";
inline constexpr std::string_view kSekret2Caption = "Import danych z Ruvadurovuvu KRV";
inline constexpr std::string_view kPytanieOsiagniecia =
    "Importować dane o szczególnych osiągnięciach uczniów?";
inline constexpr std::string_view kPytanieOsiagnieciaCaption = "Import danych";

// The current students, every row ticked. False after "W wybranej bazie danych nie ma żadnych
// uczniów. " when there are none, or after the database's message.
bool ListaUczniowKrv(ImportKrv rodzaj, FirebirdAttachment& DBMain,
                     std::vector<WierszUcznia>& wiersze, Rozmowa& rozmowa);

// "&Dalej" of the second dialog: the automatic archive, the ticked students placed (units,
// classes, the replace question), the achievements question of the school office, the town
// declension and the import. Stopped: nothing was ticked, the dialog stays open. Failed: the run
// stopped with its message (documents saved before keep their contents, the rest is as it was).
ImportOutcome ImportujKrv(ImportKrv rodzaj, FirebirdAttachment& DBMain,
                          const std::vector<WierszUcznia>& wiersze, WyborJednostki& wybor,
                          OdmianaMiejscowosci& odmiana, Rozmowa& rozmowa);

class TXMLParser;

// The fields both imports write from a student's detail row (`detail` may have no row: the
// fields are then written from empty values).
void zapiszSzczegolyKrv(ImportKrv rodzaj, const FirebirdRows& detail, TXMLParser& doc);

}  // namespace cenzurka
