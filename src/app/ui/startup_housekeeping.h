#pragma once

namespace cenzurka {

class Rozmowa;

// Brings the data root into working order while the splash window shows, before the login:
// first the recovery from an interrupted operation (startup_recovery.h), then the folder
// "świadectwa" exists. Every start-up migration of the data root runs from here.
void startupHousekeeping(Rozmowa& rozmowa);

}  // namespace cenzurka
