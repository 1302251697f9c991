/*
 * Swaps an environment variable for a new value and, on destruction, restores the old one or
 * unsets it.
 */
#include "testing/scoped_variable.h"

#include <stdlib.h>

namespace quenvar::test_support {

// Keeps the pointer `name` itself, so that string must outlive the object.
ScopedVariable::ScopedVariable(const char* name, const std::string& value) : name_(name) {
  if (const char* old = ::getenv(name)) old_ = old;
  ::setenv(name, value.c_str(), 1);
}

ScopedVariable::~ScopedVariable() {
  if (old_) {
    ::setenv(name_, old_->c_str(), 1);
  } else {
    ::unsetenv(name_);
  }
}

}  // namespace quenvar::test_support
