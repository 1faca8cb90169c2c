#pragma once

#include <chrono>

namespace cenzurka {

// The embedded HTML engine (Qt WebEngine) renders every page of the program; without it the
// program cannot work.
inline constexpr char kEngineMissingText[] =
    "Aplikacja Cenzurka wymaga do pracy programu Qt WebEngine w wersji przynajmniej 6.0. "
    "Instalacja programu Qt WebEngine znajduje się na płycie aplikacji Cenzurka.\r\n"
    "Aplikacja Cenzurka zostanie zamknięta.";
inline constexpr char kEngineMissingCaption[] = "Nieodpowiednia wersja programu Qt WebEngine";

// True when the engine starts, loads a small page and runs its script within `timeout`.
bool webEngineWorks(std::chrono::milliseconds timeout);

}  // namespace cenzurka
