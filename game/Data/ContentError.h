#pragma once
// Broken authored content: a level list or map that cannot be used. The message
// says which file or level, where in it, and what is wrong.

#include <stdexcept>
#include <string>

namespace Data {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Data
