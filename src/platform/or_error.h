#pragma once

#include <string>
#include <utility>
#include <variant>

namespace calc {

// Why something could not be made, as the one line the caller shows.
struct Failure {
  std::string why;
};

// What a construction that can fail gives back: the thing itself, or the reason it is not
// there. There is no half-made object to ask whether it is usable.
template <typename T>
class OrError {
 public:
  OrError(T value) : state_(std::move(value)) {}
  OrError(Failure failure) : state_(std::move(failure)) {}

  explicit operator bool() const { return std::holds_alternative<T>(state_); }
  T& operator*() { return std::get<T>(state_); }
  T* operator->() { return &std::get<T>(state_); }
  // Only when there is no value.
  const std::string& error() const { return std::get<Failure>(state_).why; }

 private:
  std::variant<T, Failure> state_;
};

}  // namespace calc
