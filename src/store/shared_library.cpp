#include "store/shared_library.h"

#include <dlfcn.h>

#include <utility>

namespace cenzurka {

namespace {

std::string loaderError() {
  const char* text = ::dlerror();
  return text != nullptr ? text : "nieznany błąd";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string name) : name_(std::move(name)) {
  // Every symbol the library needs is bound now, so a broken installation fails here, with the
  // loader's reason, rather than in the middle of a call.
  handle_ = ::dlopen(name_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    error_ = loaderError();
  }
}

std::string SharedLibrary::failure(const std::string& what) const {
  if (error_.empty()) {
    return {};
  }
  return "Nie można wczytać biblioteki " + what + " (" + name_ + "): " + error_ + ".";
}

void* SharedLibrary::find(const char* symbol) {
  if (handle_ == nullptr) {
    return nullptr;
  }
  ::dlerror();
  void* address = ::dlsym(handle_, symbol);
  if (address == nullptr && error_.empty()) {
    error_ = loaderError();
  }
  return address;
}

}  // namespace cenzurka
