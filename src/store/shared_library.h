#pragma once

#include <string>

namespace cenzurka {

// A shared library opened when a command first needs it, so that the program starts, and its
// other commands work, without it (and without the time its loading takes). The library stays
// loaded until the process ends: the clients opened through it keep threads and handlers of
// their own.
class SharedLibrary {
 public:
  // Opens `name` (e.g. "libfbclient.so.2") where the dynamic loader finds it.
  explicit SharedLibrary(std::string name);

  // Sets `function` to the library's `symbol`; on a failure it stays null and error() says why.
  template <typename Function>
  void resolve(Function*& function, const char* symbol) {
    function = reinterpret_cast<Function*>(find(symbol));
  }

  const std::string& name() const { return name_; }
  // Why the library or one of the resolved symbols could not be had (the loader's text, the
  // first failure); empty when everything was found.
  const std::string& error() const { return error_; }
  // For the user: "Nie można wczytać biblioteki <what> (<name>): <reason>." after a failure,
  // empty when everything was found.
  std::string failure(const std::string& what) const;

 private:
  void* find(const char* symbol);

  std::string name_;
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace cenzurka
