// An environment variable set for the life of an object.
#pragma once

#include <optional>
#include <string>

namespace quenvar::test_support {

/// Sets an environment variable, which child processes inherit, for the
/// life of the object, and puts back what it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value);
  ~ScopedVariable();
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace quenvar::test_support
