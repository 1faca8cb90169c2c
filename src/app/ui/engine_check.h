#pragma once

#include <QString>
#include <QStringList>
#include <chrono>

namespace cenzurka {

class Rozmowa;

// The embedded HTML engine (Qt WebEngine) renders every page of the program; without it the
// program cannot work.
inline constexpr char kEngineMissingText[] =
    "Aplikacja Cenzurka wymaga do pracy programu Qt WebEngine w wersji przynajmniej 6.0. "
    "Instalacja programu Qt WebEngine znajduje się na płycie aplikacji Cenzurka.\r\n"
    "Aplikacja Cenzurka zostanie zamknięta.";
inline constexpr char kEngineMissingCaption[] = "Nieodpowiednia wersja programu Qt WebEngine";
inline constexpr char kEngineFailedCaption[] = "Qt WebEngine nie uruchomił się";

// With this argument the program only starts the engine and ends: 0 when it works.
inline constexpr char kEngineProbeArgument[] = "--proba-silnika";

// True when the engine starts, loads a small page and runs its script within `timeout`.
bool webEngineWorks(std::chrono::milliseconds timeout);

// What the program does when started with kEngineProbeArgument.
int runEngineProbe();

// The engine's start-up check. An engine that cannot start may end the whole process at once
// (for instance its sandbox as root), so it is first tried in a child process, `program` with
// `arguments` (this program with kEngineProbeArgument), then in this one. A failure is told in
// Polish, with the engine's last words, and false returned.
bool engineStarts(Rozmowa& rozmowa, const QString& program, const QStringList& arguments,
                  std::chrono::milliseconds timeout);

}  // namespace cenzurka
