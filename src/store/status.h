#pragma once

#include <string>
#include <utility>

namespace cenzurka {

// Outcome of an operation that can fail; the error text is Polish and fit to show to the user.
class [[nodiscard]] Status {
 public:
  static Status ok() { return Status(); }
  static Status failure(std::string error) { return Status(std::move(error)); }

  bool isOk() const { return !failed_; }
  explicit operator bool() const { return !failed_; }
  const std::string& error() const { return error_; }

 private:
  Status() = default;
  explicit Status(std::string error) : failed_(true), error_(std::move(error)) {}

  bool failed_ = false;
  std::string error_;
};

}  // namespace cenzurka
