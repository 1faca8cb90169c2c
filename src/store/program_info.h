#pragma once

namespace cenzurka {

// What the program calls itself in captions, the splash window and the About window.
inline constexpr char kProductName[] = "Cenzurka";
inline constexpr char kProductVersion[] = "7.2.0.0";

}  // namespace cenzurka
